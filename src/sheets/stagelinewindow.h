#pragma once
// The stage-line editor of the sheet editors: adds materials to the lines of
// one stage, removes lines, shows each edited line's production amount, and
// on confirmation replaces the caller's lines of that stage.
#include "sheets/stageline.h"

#include <QDialog>

class QComboBox;
class QStandardItemModel;

namespace rv {
class inputtext;
class mygrid;
} // namespace rv

namespace rv::sheets {

class StageLineWindow : public QDialog {
    Q_OBJECT
public:
    StageLineWindow(const QString &stageText, StageLines &lines, int kind, const QString &weight,
               QWidget *parent = nullptr);
    // Hides first: a cell editor still open commits while the lines exist.
    ~StageLineWindow() override;

    // Opens the editor modally on the caller's lines of one stage; true when
    // confirmed (the lines are then replaced).
    static bool edit(const QString &stageText, StageLines &lines, int kind = 0, const QString &weight = {},
                     QWidget *parent = nullptr);

    StageLine &logic() { return m_edit; }
    bool materialsRead() const { return m_read; }
    void setFindText(const QString &text);
    // 0 dyes, 1 auxiliaries; ignored without the class choice.
    void setMaterialClass(int cls);
    bool classChoiceShown() const;
    // Materials shown, in list order, as indexes into logic().materials().
    const QList<int> &shownMaterials() const { return m_shown; }
    void addMaterial(int shownRow); // ">" / double-click
    void removeLine(int row);       // "<" / double-click
    mygrid *lineGrid() const { return m_lineGrid; }
    mygrid *materialGrid() const { return m_matGrid; }

public slots:
    void accept() override; // "确定"

private:
    void applyFind();
    void lineDoubleClicked(const QModelIndex &index);

    StageLines &m_caller;
    StageLine m_edit;
    bool m_read = false;
    QList<int> m_shown;
    QStandardItemModel *m_matModel;
    StageLineModel *m_lineModel;
    mygrid *m_matGrid;
    mygrid *m_lineGrid;
    inputtext *m_find;
    QComboBox *m_class;
};

} // namespace rv::sheets
