#pragma once
// The formula chooser of the sheet editors: every formula with its customer,
// filtered by quick find; returns the chosen colour number.
#include "fenkclass/tfrom.h"
#include "sheets/formulachooser.h"

class QStandardItemModel;

namespace rv {
class listgrid;
class inputtext;
} // namespace rv

namespace rv::sheets {

class FormulaChooserWindow : public tfrom {
    Q_OBJECT
public:
    explicit FormulaChooserWindow(QWidget *parent = nullptr);

    // Opens the chooser modally: the chosen colour number (text, empty when
    // chosen from an empty list), or the number 0 when cancelled or not opened.
    static QVariant choose(bool *opened = nullptr);

    void setFindText(const QString &text);
    QString findText() const;
    int rowCount() const;
    void chooseCurrent(); // "选择"
    void cancel();        // "取消"
    void clearFind();     // "清除"

protected:
    bool loadStep() override;
    void initStep() override;
    void destroyStep() override;

private:
    void applyFind();

    FormulaChooser m_choice;
    QList<int> m_shown;
    QStandardItemModel *m_model;
    listgrid *m_grid;
    inputtext *m_find;
};

} // namespace rv::sheets
