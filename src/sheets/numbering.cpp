/*
 * Builds the number of a new document from today's date and a counter, or for a dosing sheet from
 * its parent's number and the parent's own counter. getdh supplies the session's connection and
 * date to drawNumber, which picks the counter by kind. Each draw changes the database, so it
 * belongs in the transaction that saves the document.
 */
#include "sheets/numbering.h"

#include "db/counter.h"
#include "db/dialect.h"
#include "db/session.h"
#include "db/sql.h"

namespace rv::sheets {

namespace {

// Returns false so that a caller can set the reason and leave in one statement; error may be null.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool nextDosing(QSqlDatabase db, const QString &parent, QString *value, QString *error)
{
    if (parent.isEmpty())
        return fail(error, QStringLiteral("no parent sheet"));
    const QVariantMap p = {{QStringLiteral("dh"), parent}};
    int affected = 0;
    // Increments first and reads back afterwards, so the number read includes this draw. With
    // jlddh at 2, the row goes to 3 and the sheet becomes parent-3.
    if (!sql::run(db, QStringLiteral("UPDATE gydxxb SET jlddh = jlddh + 1 WHERE dh = :dh"), p, &affected, error))
        return false;
    // No row means the parent is gone; more than one means dh is not unique. Both are refused,
    // under the same message.
    if (affected != 1)
        return fail(error, QStringLiteral("parent sheet %1 not found").arg(parent));
    QVariantMap row;
    bool found = false;
    if (!sql::firstRow(db, QStringLiteral("SELECT jlddh FROM gydxxb WHERE dh = :dh"), p, &row, &found, error))
        return false;
    bool ok = false;
    const qlonglong n = row.value(QStringLiteral("jlddh")).toLongLong(&ok);
    // A null jlddh stays null after + 1, so it gives no usable number and is refused here too.
    if (!found || !ok || n < 1)
        return fail(error, QStringLiteral("parent sheet %1 not found").arg(parent));
    *value = QString::number(n);
    return true;
}

} // namespace

QString drawNumber(QSqlDatabase db, const Dialect &dialect, int kind, const QVariant &parent, const QDate &today,
                   QString *error)
{
    const QString d = today.toString(QStringLiteral("yyyyMMdd"));
    QString c;
    // With the counter text 12, a process sheet gets yyyyMMdd012, a repair sheet 0yyyyMMdd012, an
    // auxiliary one 1yyyyMMdd012 and an outbound one CKyyyyMMdd012. The differing fronts keep
    // kinds apart that count separately.
    switch (kind) {
    case int(DocKind::Process):
        return drawCounter(db, dialect, QStringLiteral("gydbh"), &c, error) ? d + u'0' + c : QString();
    case int(DocKind::Repair):
        return drawCounter(db, dialect, QStringLiteral("jxdbh"), &c, error) ? u'0' + d + u'0' + c : QString();
    case int(DocKind::Auxiliary):
        return drawCounter(db, dialect, QStringLiteral("fzdbh"), &c, error) ? u'1' + d + u'0' + c : QString();
    case int(DocKind::Outbound):
        return drawCounter(db, dialect, QStringLiteral("chdbh"), &c, error) ? QStringLiteral("CK") + d + u'0' + c
                                                                            : QString();
    case int(DocKind::Dosing): {
        // A parent passed as a number becomes empty text, which nextDosing refuses before it
        // touches the database.
        const QString p = parent.typeId() == QMetaType::QString ? parent.toString().trimmed() : QString();
        return nextDosing(db, p, &c, error) ? p + u'-' + c : QString();
    }
    default:
        fail(error, QStringLiteral("no such document kind: %1").arg(kind));
        return {};
    }
}

QString getdh(int kind, const QVariant &parent, QString *error)
{
    Session &s = session();
    return drawNumber(s.db(), s.sqlDialect(), kind, parent, QDate::currentDate(), error);
}

} // namespace rv::sheets
