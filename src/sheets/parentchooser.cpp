/*
 * Finds the sheets a dosing sheet can be issued under and offers them as a table model.
 * ParentChooser::find sets up a paged query and starts it on the ParentRows it owns; the model
 * then turns fetched values into display text. The order of the selected columns, the enum below
 * and the seek settings depend on each other and must be changed together.
 */
#include "sheets/parentchooser.h"

#include "core/dates.h"
#include "db/dialect.h"
#include "db/sql.h"

namespace rv::sheets {

namespace {
// Held by position: gydid, dh, rq, sh, khmc.
enum { Key, Number, Date, Colour, Customer, Columns };
} // namespace

int ParentRows::columnCount(const QModelIndex &parent) const
{
    // The key is fetched but not shown, so the grid has one column fewer than the query: 5 - 1 =
    // 4. A valid parent has no columns because the table is flat.
    return parent.isValid() ? 0 : Columns - 1;
}

QVariant ParentRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // Skips the hidden key: grid column 0 reads position 1, the number, and grid column 1 reads
    // position 2, the date.
    const int at = index.column() + 1;
    const QVariant v = value(index.row(), at);
    return at == Date ? storedDateText(v) : v.toString();
}

QVariant ParentRows::headerData(int section, Qt::Orientation o, int role) const
{
    static const QStringList captions{QStringLiteral("工艺单号"), QStringLiteral("日期"), QStringLiteral("色号"),
                                      QStringLiteral("客户名称")};
    if (o == Qt::Horizontal && role == Qt::DisplayRole)
        return captions.value(section);
    return FetchModel::headerData(section, o, role);
}

ParentChooser::ParentChooser()
    : m_rows(std::make_unique<ParentRows>())
{
}

bool ParentChooser::find(QSqlDatabase db, const Dialect &dialect, const QString &typed, QString *error)
{
    // Clearing comes before the check for empty text, so an empty search leaves no old candidates
    // behind and still counts as success.
    m_rows->clear();
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return true;
    PagedStatement st;
    st.columns = QStringLiteral("g.gydid, g.dh, g.rq, g.sh, k.khmc");
    // The inner joins also act as filters: a sheet whose formula or customer record is missing is
    // not offered, although no column of p is selected.
    st.from = QStringLiteral("FROM gydxxb g INNER JOIN pfxxb p ON p.pfid = g.pfid "
                             "INNER JOIN khxxb k ON k.khid = g.khid WHERE g.djlb IN (0, 2) AND ")
        + dialect.likeClause(QStringLiteral("g.dh"), QStringLiteral("dh"));
    st.params = {{QStringLiteral("dh"), Dialect::likeContains(text)}};
    st.order = QStringLiteral("g.gydid");
    // Each further page starts after a key already read, so order, seek and seekAt must all name
    // gydid. Another sort order would make pages skip or repeat sheets.
    st.seek = QStringLiteral("g.gydid > :pageafter");
    st.seekAt = Key;
    return m_rows->start(db, dialect, st, error);
}

qint64 ParentChooser::key(int row) const
{
    return m_rows->value(row, Key).toLongLong();
}

QString ParentChooser::number(int row) const
{
    return m_rows->value(row, Number).toString();
}

bool ParentChooser::numberOf(QSqlDatabase db, qint64 gydid, QString *dh, bool *found, QString *error)
{
    QVariantMap row;
    bool have = false;
    // The return value tells only whether the query ran. A sheet that is gone gives true with
    // *found false and an empty *dh; after a failed query neither output is touched.
    if (!sql::firstRow(db, QStringLiteral("SELECT dh FROM gydxxb WHERE gydid = :gydid"),
                       {{QStringLiteral("gydid"), gydid}}, &row, &have, error))
        return false;
    *found = have;
    *dh = have ? row.value(QStringLiteral("dh")).toString() : QString();
    return true;
}

} // namespace rv::sheets
