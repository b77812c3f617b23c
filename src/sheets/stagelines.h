#pragma once
// The stage-line editor of the sheet editors: adds materials to the lines of
// one stage, removes lines, computes each edited line's production amount,
// and on confirmation replaces the caller's lines of that stage.
#include "core/decimal.h"
#include "sheets/sheetmodel.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QSqlDatabase>
#include <QVariantMap>

class QComboBox;
class QStandardItemModel;

namespace rv {
class inputtext;
class mygrid;
} // namespace rv

namespace rv::sheets {

class StageLineEdit {
public:
    enum class MaterialClass { Dye = 0, Auxiliary = 1 };

    // flb_gyd starts with the eight edited fields of every caller line.
    StageLineEdit(const QString &stageText, const StageLines &callerLines, const QString &weight, int kind = 0);

    QString stageText() const { return m_stage; }
    int kind() const { return m_kind; }
    QString weight() const { return m_weight; }
    // Titles of the follow-up editor: dyes and auxiliaries, with a class choice.
    bool offersDyes() const;

    // flxxb_gyd: every material by number when dyes are offered, else the auxiliaries.
    bool readMaterials(QSqlDatabase db, QString *error = nullptr);
    const QList<QVariantMap> &materials() const { return m_materials; }
    // Indexes of the materials whose bh1, bh, mc, joined, contain the trimmed
    // text (case-blind), of the class when dyes are offered.
    QList<int> findMaterials(const QString &text, MaterialClass cls) const;

    // Appends the material as a new line; false when a line holds it already.
    bool add(int material);
    void remove(int line);
    // Basic amount and factor as typed; the line's amount is computed again.
    void setBasic(int line, const QString &text);
    void setFactor(int line, const QString &text);
    // b x f x w (x 10 for "其它材料"), two decimals.
    void recompute(int line);

    const StageLines &lines() const { return m_lines; }
    // Replaces every caller line with the edited lines (eight fields only).
    void applyTo(StageLines &caller) const;

    // At most eight characters of digits, blanks, signs and a decimal point.
    static bool basicAccepted(const QString &text);

    // The first line whose basic amount or factor is negative: its line, its
    // column (StageLineModel::Basic or Factor) and the message; line -1 when
    // every line may be taken over.
    struct Refusal {
        int line = -1;
        int column = -1;
        QString message;
    };
    Refusal refusal() const;

private:
    static SheetLine edited(const SheetLine &from);

    QString m_stage;
    QString m_weight;
    int m_kind;
    StageLines m_lines;
    QList<QVariantMap> m_materials;
};

// The line list over the editor's lines: basic amount and factor editable.
class StageLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Model, Name, Unit, Basic, Factor, Amount, ColumnCount };
    explicit StageLineModel(StageLineEdit &edit, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void reset();

private:
    StageLineEdit &m_edit;
};

class gyd_add_yl : public QDialog {
    Q_OBJECT
public:
    gyd_add_yl(const QString &stageText, StageLines &lines, int kind, const QString &weight,
               QWidget *parent = nullptr);
    // Hides first: a cell editor still open commits while the lines exist.
    ~gyd_add_yl() override;

    // Opens the editor modally on the caller's lines of one stage; true when
    // confirmed (the lines are then replaced).
    static bool edit(const QString &stageText, StageLines &lines, int kind = 0, const QString &weight = {},
                     QWidget *parent = nullptr);

    StageLineEdit &logic() { return m_edit; }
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
    StageLineEdit m_edit;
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
