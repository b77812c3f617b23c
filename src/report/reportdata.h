#pragma once
// What a report runs over: one result set of rows, named side result sets
// (of which the first row is read, e.g. the company row) and program values.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class QSqlQuery;
class QJsonObject;

namespace rv::report {

class ResultSet {
public:
    ResultSet() = default;
    explicit ResultSet(const QStringList &columns) { setColumns(columns); }

    // Reads every remaining row of an executed query.
    static ResultSet fromQuery(QSqlQuery &query);
    // {"fields": [...], "rows": [[...], ...]} or a single row {"a": 1, ...}.
    static ResultSet fromJson(const QJsonObject &obj);

    const QStringList &columns() const { return m_columns; }
    void setColumns(const QStringList &columns);
    int columnIndex(const QString &name) const; // case-insensitive, -1 when missing
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    void addRow(const QVariantList &values);
    void addRow(const QVariantMap &values); // by column name; unknown names are ignored
    const QVariantList &row(int r) const { return m_rows.at(r); }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &column) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // lower-cased name -> column
    QList<QVariantList> m_rows;
};

struct ReportData {
    ResultSet rows;
    QHash<QString, ResultSet> sets; // key lower-cased by setSet()
    QVariantMap values;             // program values such as l_bt
    QDateTime printTime = QDateTime::currentDateTime();

    void setSet(const QString &name, const ResultSet &set) { sets.insert(name.toLower(), set); }
    const ResultSet *set(const QString &name) const;

    // The "sample" block of a layout file: {"fields", "rows", "sets", "values"}.
    static ReportData fromJson(const QJsonObject &obj);
};

} // namespace rv::report
