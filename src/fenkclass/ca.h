#pragma once
// The data adapter: a working copy of one table's rows, edited freely and then
// stored back or discarded as a whole. It holds no per-table code: it learns
// the columns from the table and takes one of them as the key.
//
// The copy reads the table as a grid shows it: the first page when it is
// filled, further pages as the grid asks for them (canFetchMore/fetchMore).
// Rows read are held packed by position; only rows with a pending change,
// and rows appended, are held whole.
#include "fenkclass/fetchmodel.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include <map>

namespace rv {

class ca : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowState { Clean, Added, Changed, Deleted };

    explicit ca(QObject *parent = nullptr);

    // Working-copy name, table and condition; set them, then call setup().
    // The condition may end in an ORDER BY; the copy reads in that order,
    // then by the key.
    QString alias;
    QString tableName;
    QString whereby;

    // The set-up step: builds the statement, and once per adapter the key
    // column, the updatable columns and the column mapping.
    void setup();
    void my_new();

    QString selectCmd() const { return m_select; }
    // What the copy reads page by page: the condition, ordered as the
    // condition says and then by the key, so that pages never overlap.
    const PagedStatement &pagedStatement() const { return m_paged; }
    QString keyColumn() const { return m_key; }
    QStringList updatableColumns() const { return m_columns; }
    // Each working-copy column paired with its table column ("table.column").
    QStringList columnMapping() const;
    // Rows of the first page, and the least that a later page reads.
    void setPageRows(int rows);

    // Replaces the working copy and its pending changes by the table's first
    // page of rows.
    bool fill(QString *error = nullptr);
    // Reads the rest of the table's rows into the working copy, in one step.
    void fetchAll();
    // Whether every row of the table is read.
    bool atEnd() const { return !canFetchMore(); }
    // Sends every pending change in working-copy order, after reading the
    // rest of the rows (a stored change would move the pages still to be
    // read); stops at the first refusal (earlier changes stay stored, the
    // refused one and later stay pending). An added row is inserted without
    // its key and gets the key the database gave it; an update or delete
    // that finds no row is a refusal.
    bool storeAll(QString *error = nullptr);
    // Drops every pending change: the working copy is again as it was filled.
    void discardAll();
    bool hasPending() const;

    // Rows read or added that are not deleted, in working-copy order.
    int rows() const;
    QVariant value(int row, const QString &column) const;
    bool setValue(int row, const QString &column, const QVariant &v);
    QVariantMap rowValues(int row) const;
    // The row's values as filled or as last stored; empty for a row added
    // and not stored.
    QVariantMap filledValues(int row) const;
    // Appends a row after every row of the table, which is read to its end
    // first (unset columns: empty text, 0 for the key); returns its row.
    int appendRow(const QVariantMap &values = {});
    void deleteRow(int row);
    // Takes a row out of the working copy without a pending change (the row
    // was deleted in the database by a statement of its own).
    void forgetRow(int row);
    RowState state(int row) const;
    int columnIndex(const QString &column) const;

    // Model for grids: the visible rows and the table's columns.
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    // Column captions for grids; the column name stays what searches use.
    void setCaption(const QString &column, const QString &caption);
    static constexpr int ColumnNameRole = Qt::UserRole + 1;

private:
    struct Row {
        QVariantList filled;  // values as filled (or as last stored)
        QVariantList current; // values now
        RowState state = RowState::Clean;
    };
    // A row of the working copy by its place: the rows read come first, by
    // position, then the rows appended. -1 for none.
    int place(int visibleRow) const;
    int readRows() const { return m_read->fetched(); }
    // The whole row at a place, made for a read row on its first change.
    Row &editable(int at);
    const Row *whole(int at) const;
    QVariant cell(int at, int column) const;
    // Values by column name.
    QVariantMap named(const QVariantList &values) const;
    // Takes a read row out; the pending changes after it move up one place.
    void dropRead(int at);
    bool storeRow(Row &r, QString *error);
    QVariant keyValue(const Row &r) const;
    PagedStatement paged() const;

    QString m_select;
    PagedStatement m_paged;
    QString m_key;
    QStringList m_columns;
    QList<QMetaType> m_types;
    FetchModel *m_read;            // the table's rows as read or last stored
    std::map<int, Row> m_pending;  // read rows with a pending change, by position
    int m_deleted = 0;             // of these, the rows deleted
    QList<Row> m_added;            // rows appended after the table's rows
    QMap<QString, QString> m_captions;
    bool m_built = false;
};

} // namespace rv
