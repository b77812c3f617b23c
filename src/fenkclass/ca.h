#pragma once
// The data adapter: a working copy of one table's rows, edited freely and then
// stored back or discarded as a whole. It holds no per-table code: it learns
// the columns from the table and takes one of them as the key.
#include <QAbstractTableModel>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

namespace rv {

class ca : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowState { Clean, Added, Changed, Deleted };

    explicit ca(QObject *parent = nullptr);

    // Working-copy name, table and condition; set them, then call setup().
    QString alias;
    QString tableName;
    QString whereby;

    // The set-up step: builds the statement, and once per adapter the key
    // column, the updatable columns and the column mapping.
    void setup();
    void my_new();

    QString selectCmd() const { return m_select; }
    QString keyColumn() const { return m_key; }
    QStringList updatableColumns() const { return m_columns; }
    // Each working-copy column paired with its table column ("table.column").
    QStringList columnMapping() const;

    // Replaces the working copy and its pending changes by the table's rows.
    bool fill(QString *error = nullptr);
    // Sends every pending change in working-copy order; stops at the first
    // refusal (earlier changes stay stored, the refused one and later stay
    // pending). An added row is inserted without its key and gets the key the
    // database gave it; an update or delete that finds no row is a refusal.
    bool storeAll(QString *error = nullptr);
    // Drops every pending change: the working copy is again as it was filled.
    void discardAll();
    bool hasPending() const;

    // Rows that are not deleted, in working-copy order.
    int rows() const;
    QVariant value(int row, const QString &column) const;
    bool setValue(int row, const QString &column, const QVariant &v);
    QVariantMap rowValues(int row) const;
    // Appends a row (unset columns: empty text, 0 for the key); returns its row.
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
    int internalIndex(int visibleRow) const;
    bool storeRow(Row &r, QString *error);
    QVariant keyValue(const Row &r) const;

    QString m_select;
    QString m_key;
    QStringList m_columns;
    QList<QMetaType> m_types;
    QList<Row> m_rows;
    QMap<QString, QString> m_captions;
    bool m_built = false;
};

} // namespace rv
