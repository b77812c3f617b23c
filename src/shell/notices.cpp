/*
 * Fetches and claims the notices of one workstation. take() runs next() to read the waiting row
 * with the lowest ID, then markShown() to claim it, and succeeds only when both do. The claim is a
 * conditional UPDATE, so the database decides which running copy shows a notice.
 */
#include "shell/notices.h"
#include "db/dialect.h"
#include "db/sql.h"

namespace rv::shell {

namespace {

// An address not found is the empty text, never NULL, so that it matches the
// empty Nip of the notices for such workstations.
QString addressParam(const QString &s)
{
    return s.isNull() ? QString::fromLatin1("") : s;
}

} // namespace

NoticeBox::NoticeBox(QSqlDatabase db, const Dialect &dialect)
    : m_db(db)
    , m_dialect(dialect)
{
}

bool NoticeBox::next(const QString &lip, const QString &nip, WaitingNotice *out) const
{
    if (lip.trimmed().isEmpty())
        return false;
    QVariantMap row;
    bool found = false;
    const QString q = QStringLiteral("SELECT ID, msg, http FROM msg WHERE ID = "
                                     "(SELECT MIN(ID) FROM msg WHERE Nip = :nip AND Lip = :lip AND bz = 0)");
    if (!sql::firstRow(m_db, q, {{QStringLiteral("nip"), addressParam(nip)}, {QStringLiteral("lip"), lip}},
                       &row, &found)
        || !found)
        return false;
    out->id = row.value(QStringLiteral("id"));
    out->msg = row.value(QStringLiteral("msg")).toString();
    out->http = row.value(QStringLiteral("http")).toString();
    return true;
}

bool NoticeBox::markShown(const QVariant &id) const
{
    int affected = 0;
    const QString q = QStringLiteral("UPDATE msg SET bz = 1, dt2 = %1 WHERE ID = :id AND bz = 0")
                          .arg(m_dialect.nowExpr());
    // If two copies both read notice 7, the first UPDATE changes one row and the second finds bz
    // already 1 and changes none. Checking the count, not just success, keeps the second copy from
    // showing it.
    return sql::run(m_db, q, {{QStringLiteral("id"), id}}, &affected) && affected == 1;
}

bool NoticeBox::take(const QString &lip, const QString &nip, WaitingNotice *out) const
{
    return next(lip, nip, out) && markShown(out->id);
}

} // namespace rv::shell
