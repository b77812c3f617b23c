#pragma once
// The formula list (pf_gl): every formula by colour number with its customer,
// the current formula's header and lines, find, the editor, delete, print.
#include "fenkclass/tfrom.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rv {
class bottom_jch;
class inputtext;
class listgrid;
class mycommand;
class QuickFindProxy;
} // namespace rv

namespace rv::masterdata {

class FormulaList;
class FormulaRows;

class FormulaListWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit FormulaListWindow(QWidget *parent = nullptr);

    QLineEdit *findBox() const { return m_find; }
    QPushButton *clearButton() const { return m_clear; }
    listgrid *list() const { return m_list; }
    listgrid *lineList() const { return m_lines; }
    QLabel *countLabel() const { return m_count; }
    // Header boxes by field: sh, khbh, khmc, blcf, cpys, bz, wd1 .. sj3.
    inputtext *box(const QString &field) const { return m_boxes.value(field); }
    // Labels of wd1, wd3 and sj3.
    QLabel *label(const QString &field) const { return m_labels.value(field); }
    bottom_jch *bar() const { return m_bar; }
    mycommand *addButton() const;
    mycommand *deleteButton() const;
    mycommand *modifyButton() const;
    mycommand *printButton() const { return m_print; }
    QPushButton *refreshButton() const { return m_refresh; }
    // The list's rows.
    FormulaList *formulas() const { return m_rows; }
    // Key of the current formula; null when none.
    QVariant currentKey() const;
    QSize sizeHint() const override { return {1000, 660}; }

protected:
    void initStep() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reload(const QVariant &current = {}, bool last = false);
    void makeCurrent(int listRow);
    void showCurrent();
    void clearDetail();
    void setCount();
    void applyFind(const QString &text);
    bool granted(const QString &right) const;
    void add();
    void modify();
    void remove();
    void print();
    void refresh();

    QLineEdit *m_find;
    QPushButton *m_clear;
    listgrid *m_list;
    listgrid *m_lines;
    QLabel *m_count;
    QHash<QString, inputtext *> m_boxes;
    QHash<QString, QLabel *> m_labels;
    bottom_jch *m_bar;
    mycommand *m_print;
    QPushButton *m_refresh;
    FormulaList *m_rows;
    FormulaRows *m_lineRows;
    QuickFindProxy *m_proxy;
    bool m_loading = false;
    bool m_detailPending = false;
};

} // namespace rv::masterdata
