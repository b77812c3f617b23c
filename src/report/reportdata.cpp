/*
 * Holds report data as rows with named columns, filled from an SQL query or from JSON. All name
 * lookups go through a lower-cased index, and unknown names or positions give a null value instead
 * of an error, so a report can refer to a column the data lacks. ReportData groups the main rows,
 * further named sets and single values.
 */
#include "report/reportdata.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace rv::report {

// Call this before adding rows, since rows already stored are not rearranged. If two columns
// differ only in case, the name finds the later one; the earlier can still be reached by number.
void ResultSet::setColumns(const QStringList &columns)
{
    m_columns = columns;
    m_index.clear();
    for (int i = 0; i < columns.size(); ++i)
        m_index.insert(columns.at(i).toLower(), i);
}

int ResultSet::columnIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

void ResultSet::addRow(const QVariantList &values)
{
    QVariantList row = values;
    // With three columns, a row of two values gets a null third. Longer rows are not cut.
    while (row.size() < m_columns.size())
        row.append(QVariant());
    m_rows.append(row);
}

// Keys that name no column are dropped, and columns without a key stay null.
void ResultSet::addRow(const QVariantMap &values)
{
    QVariantList row;
    row.resize(m_columns.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int c = columnIndex(it.key());
        if (c >= 0)
            row[c] = it.value();
    }
    m_rows.append(row);
}

// A column of -1, as columnIndex() returns for an unknown name, ends here as a null value.
QVariant ResultSet::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    const QVariantList &r = m_rows.at(row);
    return column < r.size() ? r.at(column) : QVariant();
}

QVariant ResultSet::value(int row, const QString &column) const
{
    return value(row, columnIndex(column));
}

// Expects an executed query that has not been advanced: next() moves on first, so a row it already
// stands on would be left out. The query is used up afterwards.
ResultSet ResultSet::fromQuery(QSqlQuery &query)
{
    ResultSet set;
    const QSqlRecord rec = query.record();
    QStringList cols;
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i);
    set.setColumns(cols);
    while (query.next()) {
        QVariantList row;
        row.reserve(cols.size());
        for (int i = 0; i < cols.size(); ++i)
            row << query.value(i);
        set.m_rows.append(row);
    }
    return set;
}

ResultSet ResultSet::fromJson(const QJsonObject &obj)
{
    ResultSet set;
    if (obj.contains(QLatin1String("fields"))) {
        QStringList cols;
        for (const QJsonValue &v : obj.value(QLatin1String("fields")).toArray())
            cols << v.toString();
        set.setColumns(cols);
        for (const QJsonValue &r : obj.value(QLatin1String("rows")).toArray())
            set.addRow(r.toArray().toVariantList());
    } else {
        // Without "fields" the whole object is a single row with its keys as columns, so even an
        // empty object gives one row.
        set.setColumns(obj.keys());
        set.addRow(obj.toVariantMap());
    }
    return set;
}

// The key is lower-cased before the search, so sets must be stored under lower-case names. The
// pointer refers into the container and should not be kept across changes to it.
const ResultSet *ReportData::set(const QString &name) const
{
    auto it = sets.constFind(name.toLower());
    return it == sets.cend() ? nullptr : &it.value();
}

// Missing "sets" or "values" read as empty objects, so both are optional.
ReportData ReportData::fromJson(const QJsonObject &obj)
{
    ReportData data;
    data.rows = ResultSet::fromJson(obj);
    const QJsonObject sets = obj.value(QLatin1String("sets")).toObject();
    for (auto it = sets.begin(); it != sets.end(); ++it)
        data.setSet(it.key(), ResultSet::fromJson(it.value().toObject()));
    data.values = obj.value(QLatin1String("values")).toObject().toVariantMap();
    return data;
}

} // namespace rv::report
