#pragma once
// The outbound list (chgl): process sheets with the weight still to ship, or
// the rows of outbound sheets; the kept query, the ticks, the closing-state
// changes by hand, the deletion of an outbound sheet and the export rows.
#include "core/decimal.h"
#include "core/outcome.h"
#include "fenkclass/fetchmodel.h"
#include "fenkclass/listfields.h"
#include "report/workbook.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QVariantMap>

namespace rv::outbound {

enum class QueryMode { BySheet, ByOutbound };
enum class ClosingFilter { Open, Closed, All };

// What "查询" runs; kept and run again by every refresh.
struct OutboundQuery {
    QueryMode mode = QueryMode::BySheet;
    ClosingFilter filter = ClosingFilter::Open;
    bool bySheetDate = false;
    QDate sheetFrom, sheetTo;
    bool byOutboundDate = true;
    QDate outboundFrom, outboundTo;
    QString customer; // trimmed when run; matched literally inside the name
};

// The buttons and the tick column after a query.
struct ListButtons {
    QString makeCaption;
    bool makeEnabled = false;
    bool closingEnabled = false;
    bool deleteEnabled = false;
    bool printEnabled = false;
    bool tickShown = false;
};
ListButtons buttonsAfter(const OutboundQuery &query);

// One row of the list. By sheet: gydrq, gydh, khmc, cpmc, zl, ja, gydid,
// khid, khbh, ychsl (empty when nothing was shipped) and nch (the number of
// shipments). By outbound sheet: the chmxb columns (chrq, chdh, cpmc, chsl,
// gydid, yhid, mdate), khmc, gydh, ja, khid, khbh.
struct ListRow {
    bool ticked = false;
    QVariantMap values;
    Decimal zl, ychsl, kysl, chsl;

    QString text(const QString &field) const { return values.value(field).toString(); }
};

// A change of a closing state by hand: the question whose Yes sets the
// sheet's state to newState.
struct ClosingChange {
    QString question;
    QString newState;
};
// Refused when the state may not change; else the change in *change.
Outcome closingChange(const QString &gydh, const Decimal &kysl, const QString &ja, ClosingChange *change);

// The rows handed to the outbound editor.
struct EditorLine {
    qint64 gydid = 0;
    QString gydh, khmc, cpmc, ja;
    Decimal kysl, chsl;
    QString chdh;
    QDate chrq;
};

// The rows are read as the grid shows them (by sheet in key order); the
// count comes from SQL, the export streams the statement.
class OutboundList : public FetchModel {
    Q_OBJECT
public:
    explicit OutboundList(QObject *parent = nullptr);

    // Runs the query and keeps it; the ticks go. False when it failed (the
    // list is then empty).
    bool run(const OutboundQuery &query, QString *error = nullptr);
    // Runs the kept query again.
    bool refresh(QString *error = nullptr);
    bool hasRun() const { return m_hasRun; }
    const OutboundQuery &keptQuery() const { return m_query; }
    QueryMode mode() const { return m_query.mode; }
    // The rows held so far, and one of them.
    QList<ListRow> rows() const;
    ListRow row(int r) const;
    // Every row the query found, held or not.
    int found() const { return m_found; }
    void setTicked(int r, bool on);
    // "共找到 " + the number of rows + "条记录!", "准备就绪" before the first query.
    QString countText() const;

    // The ticked rows for a new outbound sheet in *out, each shipping what is
    // still to ship and closing its sheet. Refused (and *out empty) when the
    // ticks carry more than one customer name or none is ticked.
    Outcome newSheetLines(QList<EditorLine> *out) const;
    // The listed rows of the outbound sheet chdh (trimmed), reading on while
    // its rows go on past those held.
    QList<EditorLine> sheetLines(const QString &chdh);

    // The name of the customer khid; empty when there is none.
    static QString customerName(int khid);
    // Sets a process sheet's closing state; the result is not reported.
    static bool setClosing(const QString &gydh, const QString &ja, QString *error = nullptr);
    // Reopens every process sheet of the outbound sheet and deletes its rows,
    // in one transaction.
    // Done or failed, with the message that says so.
    static Outcome deleteOutbound(const QString &chdh);

    // The export of the rows in list order: titles and cells of the kept mode.
    QStringList exportTitles() const;
    // Every row of the kept query, read through to its end.
    QList<QList<report::WorkbookCell>> exportRows() const;
    // "按工艺单" or "按出库单" and the time as yyyymmddhhmmss.
    QString exportName(const QDateTime &now) const;
    // " To Excel": rows beyond what a workbook holds are said before a file
    // is asked for; then the file, the workbook on the sheet sheetName, and
    // the file opened. The outcome says what went wrong or how many texts
    // were cut; empty when the workbook was written whole.
    Outcome exportWorkbook(const QString &sheetName, const QDateTime &now) const;

    // The fields of the kept mode (see outboundlist.cpp).
    ListFields columns() const;
    // The grid column of the ticks.
    int tickColumn() const;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

protected:
    Row rowOf(const QSqlQuery &q) const override;

private:
    // forCount: the same rows without the columns' joins, for COUNT(*).
    PagedStatement statement(bool forCount = false) const;
    // The fields an export holds, in its order.
    QList<int> exportFields() const;
    // A field's place in a held row.
    int position(const QString &name) const;
    // A held row's value by field name.
    QVariant field(const Row &row, const QString &name) const;
    ListRow listRow(const Row &row) const;

    OutboundQuery m_query;
    bool m_hasRun = false;
    int m_found = 0;
};

} // namespace rv::outbound
