#pragma once
// What the process-sheet list and the follow-up sheet list share: the
// filter row with the date range and the free text, the result grid, the
// detail page of one sheet with its print rows, the buttons and the status
// label.
#include "fenkclass/tfrom.h"
#include "sheets/sheetlist.h"

#include <QAbstractTableModel>
#include <QHash>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rv {
class bottom_jch;
class inputtext;
class listgrid;
class listtext;
class mycommand;
class mygrid;
class mypageframe;
class myeditbox;
class rq;
} // namespace rv

namespace rv::sheets {

// The rows of a list under the eleven captions of its grid, or its single
// column of dosing-sheet numbers; read as the grid shows them, or set whole.
class ListRowsModel : public FetchModel {
    Q_OBJECT
public:
    ListRowsModel(QList<ListColumn> columns, QStringList captions, QObject *parent);
    void setRows(ListRows rows) { FetchModel::setRows(std::move(rows.rows)); }
    // A held row's value; null outside the rows held.
    QVariant value(int row, ListColumn c) const { return FetchModel::value(row, int(c)); }
    // The sheet's key; 0 outside the rows held.
    qint64 key(int row) const { return value(row, ListColumn::Gydid).toLongLong(); }
    // The held row of the sheet with that key; -1 when none.
    int rowOfKey(qint64 gydid) const;
    // The held row (empty outside the rows held).
    ListRow row(int row) const { return row >= 0 && row < fetched() ? rowAt(row) : ListRow(); }
    void setCaption(int column, const QString &caption);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<ListColumn> m_columns;
    QStringList m_captions;
};

// Print rows in one column headed "内容".
class PrintRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(PrintRows rows);
    const PrintRows &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    PrintRows m_rows;
};

// One sheet: its print rows and its read-only detail boxes.
class SheetDetail : public QWidget {
    Q_OBJECT
public:
    SheetDetail(const QString &title, QWidget *parent);
    // The boxes by field: dh, rq, bc, jh, sh, khmc, zl, cpmc, ps, blcf, kdr.
    listtext *box(const QString &field) const { return m_boxes.value(field); }
    myeditbox *remark() const { return m_remark; }
    mygrid *printGrid() const { return m_grid; }
    PrintRowsModel *printRows() const { return m_rows; }
    QLabel *pieceLabel() const { return m_pieceLabel; }

    // The date box without the time of day.
    void setDateOnly(bool on) { m_dateOnly = on; }
    // The row's values in the boxes (empty boxes for an empty row).
    void showRow(const ListRow &row);
    void showPrint(PrintRows rows);

private:
    QHash<QString, listtext *> m_boxes;
    myeditbox *m_remark;
    mygrid *m_grid;
    PrintRowsModel *m_rows;
    QLabel *m_pieceLabel;
    bool m_dateOnly = false;
};

// What differs between the two lists.
struct SheetListSetup {
    QString formName;      // gyd_gl, jld_gl
    QString caption;       // window title and banner
    QString resultPage;    // caption of page 1
    QString detailPage;    // caption of page 2
    QString detailTitle;   // title label of page 2
    QString editorForm;    // gyd_add, jld_add
    QString addRight, deleteRight, modifyRight;
    QString deleteLead;    // first line of the delete question
    bool testBeforeDeleteQuestion = false; // else the connection is tested after the Yes
    QString editorOpen;    // shown when the editor is already open for another sheet
    bool hideDots = false; // page 2 leaves out the "." rows
    bool withTotals = false;
};

class SheetListWindow : public tfrom {
    Q_OBJECT
public:
    SheetListWindow(SheetListSetup setup, QWidget *parent);

    const SheetListSetup &setup() const { return m_setup; }
    mypageframe *pages() const { return m_pages; }
    QCheckBox *dateBox() const { return m_dated; }
    rq *firstDay() const { return m_first; }
    rq *lastDay() const { return m_last; }
    inputtext *textBox() const { return m_text; }
    QPushButton *queryButton() const { return m_query; }
    listgrid *grid() const { return m_grid; }
    ListRowsModel *rowsModel() const { return m_model; }
    SheetDetail *detail() const { return m_detail; }
    QLabel *statusLabel() const { return m_status; }
    bottom_jch *bar() const { return m_bar; }
    mycommand *addButton() const;
    mycommand *deleteButton() const;
    mycommand *modifyButton() const;
    mycommand *printButton() const { return m_print; }
    mycommand *closeButton() const;
    mycommand *refreshButton() const { return m_refresh; }

    // The current row of the result grid, -1 when none; its key (0 when none).
    int currentRow() const;
    qint64 currentKey() const;
    // The current row's values by column name (gydid, dh, djlb, ...); empty when none.
    QVariantMap currentSheet() const;

    // "查询": runs the query with the controls as they stand.
    void runQuery();
    QSize sizeHint() const override { return {1000, 680}; }

protected:
    bool loadStep() override;
    void initStep() override;

    // The filter of the controls; derived lists add theirs.
    virtual ListFilter filter() const;
    // Called when a page becomes current (index 0 is the results).
    virtual void pageShown(int index);
    // Room for the filter controls of a derived list, before "查询".
    QBoxLayout *filterRow() const { return m_filterRow; }
    // Room for buttons beside "刷新数据".
    QBoxLayout *extraButtons() const { return m_extraButtons; }
    SheetList &logic() { return m_logic; }
    // The piece-count caption: "件数" when the settings row's a3 is 1.
    QString pieceCaption() const;

    // Runs the query and makes the sheet with the key current (none when it
    // is not listed any more), reading on to its row; a page of the sheet
    // other than the results is shown again.
    void requery(qint64 key);
    void shownStep() override;
    bool granted(const QString &right) const;
    static void warn(const QString &text);

private:
    void showDetail();
    void add();
    void modify();
    void remove();
    void print();
    void refresh();
    void makeCurrent(int row);

    SheetListSetup m_setup;
    SheetList m_logic;
    int m_a3 = 0;
    ListFilter m_ran;  // the filter of the rows shown
    int m_found = 0;   // the rows it found
    mypageframe *m_pages;
    QCheckBox *m_dated;
    rq *m_first, *m_last;
    inputtext *m_text;
    QPushButton *m_query;
    listgrid *m_grid;
    ListRowsModel *m_model;
    SheetDetail *m_detail;
    QLabel *m_status;
    bottom_jch *m_bar;
    mycommand *m_print;
    mycommand *m_refresh;
    QBoxLayout *m_filterRow;
    QBoxLayout *m_extraButtons;
};

} // namespace rv::sheets
