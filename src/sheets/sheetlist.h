#pragma once
// The sheet lists: the query of process and follow-up sheets, the sums of the
// status label, the rows of the detail pages and the deletion of one sheet.
#include "core/decimal.h"
#include "fenkclass/fetchmodel.h"
#include "fenkclass/listfields.h"
#include "sheets/printrows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <iterator>

namespace rv {
class Dialect;
struct Session;
} // namespace rv

namespace rv::sheets {

// The columns of a list row: the statement's select list in this order,
// and the result grid's columns (those with a caption).
inline constexpr ListField kListFields[] = {
    {.name = "gydid", .select = "g.gydid"},
    {.name = "pfid", .select = "g.pfid"},
    {.name = "khid", .select = "g.khid"},
    {.name = "rq", .select = "g.rq", .caption = "日期", .width = 140},
    {.name = "dh", .select = "g.dh", .caption = "单号", .width = 120},
    {.name = "sh", .select = "p.sh", .caption = "色号", .width = 80},
    {.name = "khmc", .select = "k.khmc", .caption = "客户名称", .width = 150},
    {.name = "zl", .select = "g.zl", .caption = "重量", .width = 60},
    {.name = "cpmc", .select = "g.cpmc", .caption = "品名", .width = 90},
    {.name = "ps", .select = "g.ps", .caption = "匹数", .width = 50},
    {.name = "blcf", .select = "p.blcf", .caption = "布料成份", .width = 90},
    {.name = "cpys", .select = "p.cpys", .caption = "成品颜色", .width = 80},
    {.name = "bc", .select = "g.bc", .caption = "班次", .width = 50},
    {.name = "jh", .select = "g.jh", .caption = "机号", .width = 60},
    {.name = "bz", .select = "g.bz"},
    {.name = "kdr", .select = "g.kdr"},
    {.name = "djlb", .select = "g.djlb"},
};
// The columns the code names, at their places in the row.
enum class ListColumn {
    Gydid = fieldAt(kListFields, "gydid"),
    Rq = fieldAt(kListFields, "rq"),
    Dh = fieldAt(kListFields, "dh"),
    Sh = fieldAt(kListFields, "sh"),
    Khmc = fieldAt(kListFields, "khmc"),
    Zl = fieldAt(kListFields, "zl"),
    Ps = fieldAt(kListFields, "ps"),
    Blcf = fieldAt(kListFields, "blcf"),
    Cpys = fieldAt(kListFields, "cpys"),
    Bz = fieldAt(kListFields, "bz"),
    Djlb = fieldAt(kListFields, "djlb"),
    Count = int(std::size(kListFields))
};
// The names of the columns, in their order.
const QStringList &listColumnNames();

using ListRow = QList<QVariant>;
// The row of the sheet with that key among rows; -1 when none.
int rowOfKey(const QList<ListRow> &rows, qint64 gydid);
struct ListRows {
    QList<ListRow> rows;
    int size() const { return int(rows.size()); }
    QVariant value(int row, ListColumn c) const;
    // The sheet's key; 0 outside the rows.
    qint64 key(int row) const;
    // The row of the sheet with that key; -1 when none.
    int rowOfKey(qint64 gydid) const;
    void removeAt(int row) { rows.removeAt(row); }
};

// djlb of a follow-up list that shows every follow-up kind (djlb above 0).
constexpr int kEveryFollowUp = -1;

struct ListFilter {
    int kind = 0;         // djlb, or kEveryFollowUp
    bool dated = true;    // the date range applies
    QDate first, last;    // the last day counts whole, up to and with the next midnight
    QString text;         // contained in number, colour, customer, product, finished colour, shift
    QString machine;      // contained in the machine number
    QString parent;       // dosing sheets issued under this number: parent "-" ...
};

// The date bounds of a range: the first day and the day after the last, each
// at 00:00:00. Bind them through Dialect::timeParam.
QDateTime rangeStart(const QDate &first);
QDateTime rangeEnd(const QDate &last);

// Piece counts and weights of the rows, each read leniently as a number.
struct ListTotals {
    Decimal pieces, weight;
};

class SheetList {
public:
    SheetList(QSqlDatabase db, const Dialect &dialect);
    explicit SheetList(Session &s);

    // The statement for a filter and the values to bind to it.
    QString statement(const ListFilter &f, QVariantMap *params) const;
    // The same in pages: ordered by date, then key.
    PagedStatement paged(const ListFilter &f) const;
    // The number of rows of the filter and their piece and weight sums.
    bool totals(const ListFilter &f, int *count, ListTotals *sums, QString *error = nullptr) const;
    // Starts rows on the filter's statement: its first page is read.
    bool open(const ListFilter &f, FetchModel *rows, QString *error = nullptr) const
    {
        return rows->start(m_db, m_dialect, paged(f), error);
    }
    // Whether the sheet gydid is among the rows of the filter.
    bool lists(const ListFilter &f, qint64 gydid) const;
    // Runs it; the rows ordered by date.
    bool query(const ListFilter &f, ListRows *out, QString *error = nullptr) const;
    // Whether the settings row's a3 is 1: piece counts are headed "件数".
    bool piecesAsItems() const;
    // Header and lines of one sheet in one transaction, committed before it
    // counts as done; anything that fails rolls back.
    bool remove(qint64 gydid, QString *error = nullptr) const;

private:
    QSqlDatabase m_db;
    const Dialect &m_dialect;
};

ListTotals totalsOf(const ListRows &rows);

// "准备就绪", the status label before the first query.
QString readyText();
// "查询完成,共找到 N 条记录!"
QString foundText(int count);
// The same with " 件数合计：" pieces " , 重量合计：" weight, each with one decimal.
QString foundText(int count, const ListTotals &totals);

// The rows a detail page shows; without the "." rows when hideDots.
PrintRows shownRows(const PrintRows &rows, bool hideDots);

// Prints the sheet with the layout gyd on the workstation's printer; a key of
// 0 or less prints the layout over an empty print table.
Outcome printListSheet(qint64 gydid);

} // namespace rv::sheets
