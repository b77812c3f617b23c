#pragma once
// Rows of a statement read as a grid shows them: the statement in a fixed
// order, read page by page into rows held by position. Each page is a
// statement of its own, so nothing stays open on the connection between
// pages. Counts and sums run over the whole statement in SQL; print and
// export stream it to its end.
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <vector>

namespace rv {

class Dialect;

struct PagedStatement {
    QString columns;    // the select list
    QString from;       // FROM ... WHERE ..., without ORDER BY
    QString order;      // the ORDER BY list; ends on a unique key, so pages never overlap
    QVariantMap params; // the values bound to from
    // Where the next page starts: the condition for the rows after the last
    // one read, whose key (selected at seekAt) is bound as :pageafter; from
    // must end in its WHERE conditions. A page then costs its own rows only,
    // and rows that other workstations add or take away before it neither
    // repeat nor go missing. Without it pages are read by position.
    QString seek;
    int seekAt = 0;
    // When seek looks the last row up by its key: FROM ... WHERE that row,
    // by :pageafter. Once the row is gone, the next page starts after the
    // last row read that is still there (by position when none is).
    QString anchor;

    bool isEmpty() const { return from.isEmpty(); }
    // SELECT columns from, without order.
    QString select() const;
};

// Runs "SELECT aggregates" over the statement's from: one row of counts and
// sums into *row (by position). false with the driver's text.
bool aggregateRow(QSqlDatabase db, const PagedStatement &st, const QString &aggregates, QList<QVariant> *row,
                  QString *error = nullptr);

// Reads the statement in its order to its end, one row at a time; each
// returning false stops. false with the driver's text when it failed.
bool streamRows(QSqlDatabase db, const Dialect &dialect, const PagedStatement &st,
                const std::function<bool(const QSqlQuery &)> &each, QString *error = nullptr);

// Rows held by position in a byte store: each row's values packed one
// after the other (text as UTF-8; a text met again in the same column and
// block as its distance back), a small part of what a list of variants per
// row takes. A row is decoded when it is asked for.
class PackedRows {
public:
    using Row = QList<QVariant>;
    int size() const { return int(m_places.size()); }
    bool isEmpty() const { return m_places.empty(); }
    void clear();
    void append(const Row &row);
    void append(const PackedRows &rows);
    Row at(int row) const;
    QVariant value(int row, int position) const;
    int columnsAt(int row) const;
    // Replaces one value; the row is packed again at the end of the store.
    void setValue(int row, int position, const QVariant &v);
    void removeAt(int row);
private:
    // The store is kept in blocks, so that it grows without copying what it
    // holds: a row's place is its block (high half) and its offset there.
    const char *place(int row) const;
    void put(int row, const Row &values);

    std::vector<QByteArray> m_blocks;
    // In chunks: growing never copies what it holds, nor holds it twice.
    std::deque<quint64> m_places;
    // Per column, where each text remembered stands in the last block: a
    // text met again there is held once.
    struct Texts {
        QHash<QByteArray, qint64> places;
        int asked = 0; // lookups once full, and how many found a text
        int found = 0;
        // Full, and hardly ever met again (a number on every row).
        bool givenUp() const { return asked >= 1024 && found * 8 < asked; }
    };
    std::vector<Texts> m_texts;
};

class FetchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = QList<QVariant>;
    explicit FetchModel(QObject *parent = nullptr);

    // Starts over on st: the rows held go and the first page is read. false
    // with the driver's text when the statement failed; no rows then.
    bool start(QSqlDatabase db, const Dialect &dialect, PagedStatement st, QString *error = nullptr);
    // No statement, no rows.
    void clear();
    // Rows read elsewhere, all of them: nothing more to fetch.
    void setRows(QList<Row> rows);
    const PagedStatement &statement() const { return m_st; }
    // Rows of the first page, and the least that a later page reads.
    void setPageRows(int rows) { m_pageRows = qMax(1, rows); }

    int fetched() const { return int(m_rows.size()); }
    bool atEnd() const { return m_atEnd; }
    Row rowAt(int row) const { return m_rows.at(row); }
    // Every row held, decoded.
    QList<Row> heldRows() const;
    // The value at a position of the row as kept; null outside the rows held.
    QVariant value(int row, int position) const;
    void setValue(int row, int position, const QVariant &v);
    // Removes a held row whose database row is gone; later pages read on
    // from one row earlier.
    void removeRowAt(int row);
    // Reads on until row is held (true) or the statement ends (false).
    bool fetchTo(int row);
    // Reads the rest in one statement.
    void fetchAll();

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

protected:
    // The row kept for the statement's current row: by default its values
    // in statement order.
    virtual Row rowOf(const QSqlQuery &q) const;

private:
    // The key the next page starts after; none to read by position.
    QVariant seekKey() const;
    // Reads up to rows rows (all when rows < 0) and appends them.
    bool readPage(int rows, QString *error);
    bool readPage(int rows, QString *error, PackedRows *into);
    // Reads a page and inserts its rows after those held.
    void appendPage(int rows);

    QSqlDatabase m_db;
    const Dialect *m_dialect = nullptr;
    PagedStatement m_st;
    PackedRows m_rows;
    qint64 m_skip = 0; // rows of the statement before the next page
    std::deque<QVariant> m_after; // with a seek: the keys of the last rows read
    bool m_atEnd = true;
    int m_pageRows = 256;
};

// The busy cursor and a status text while a long statement runs; the window
// is painted first, so that it shows before its rows.
class BusyScope {
public:
    explicit BusyScope(QWidget *window, const QString &text = QStringLiteral("正在查找数据,请稍候...."));
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

} // namespace rv
