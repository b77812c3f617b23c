/*
 * Builds the operator side of a test company: rows with chosen rights go into the company
 * database, and one of them becomes the session's operator. logIn chains the two steps,
 * addOperator writing the row and logInAs reading it back through the dialect's login query, so
 * the session holds what the database returned rather than the map passed in. Failures are
 * recorded with QTest::qFail and shown to the caller as -1 or an empty map.
 */
#include "support/companyfixture.h"
#include "core/encrypt.h"
#include "db/dialect.h"

#include <QTest>

namespace rv::test {

const QStringList &operatorRights()
{
    static const QStringList rights{"a1",  "a2", "a3",  "a4",  "a5",  "a6", "a7", "b1", "b11", "b12",
                                    "b13", "b2", "b21", "b22", "b23", "b3", "b31", "b32", "b33", "c1",
                                    "c2",  "c3", "o1",  "o2",  "o3",  "d1"};
    return rights;
}

QVariantMap granting(const QStringList &granted)
{
    QVariantMap values;
    for (const QString &r : granted)
        values.insert(r, 1);
    return values;
}

QVariantMap allRights()
{
    return granting(operatorRights());
}

CompanyFixture::CompanyFixture(DbKind kind, bool connect)
    : company(kind)
    , ws(company, connect)
{
}

qint64 CompanyFixture::addOperator(const QString &code, const QString &name, const QVariantMap &rightValues,
                                   const QString &password)
{
    QVariantMap row{{QStringLiteral("yhbh"), code},
                    {QStringLiteral("yhmc"), name},
                    {QStringLiteral("yhmm"), encrypt(password, true)}};
    for (const QString &r : operatorRights()) {
        const QVariant v = rightValues.value(r, 0);
        // With {"a1": null} given, a1 is bound as a null of type int, while an unnamed a2 falls
        // back to 0; the two stay distinct in the row.
        row.insert(r, v.isNull() ? QVariant(QMetaType::fromType<int>()) : v);
    }
    // The loop above looks up known rights only, so a misspelt key such as "a9" would vanish
    // unnoticed; it fails the test here, before anything is inserted.
    for (auto it = rightValues.cbegin(); it != rightValues.cend(); ++it)
        if (!operatorRights().contains(it.key())) {
            QTest::qFail(qPrintable(QStringLiteral("no right field ") + it.key()), __FILE__, __LINE__);
            return -1;
        }
    QVariant key;
    QString err;
    if (!dialect().insertReturningKey(db(), QStringLiteral("yhxxb"), row, QStringLiteral("yhid"), &key, &err)) {
        QTest::qFail(qPrintable(QStringLiteral("operator ") + code + QStringLiteral(": ") + err), __FILE__, __LINE__);
        return -1;
    }
    return key.toLongLong();
}

QVariantMap CompanyFixture::logIn(const QVariantMap &rightValues, const QString &code, const QString &name)
{
    if (addOperator(code, name, rightValues) < 0)
        return {};
    return logInAs(code);
}

QVariantMap CompanyFixture::logInAs(const QString &code)
{
    QVariantMap row;
    bool found = false;
    QString err;
    // A query that succeeds without finding the code fails the test too, and the session then
    // keeps the operator row it had.
    if (!dialect().yhdl(db(), code, &row, &found, &err) || !found) {
        QTest::qFail(qPrintable(QStringLiteral("login of ") + code + QStringLiteral(": ") + err), __FILE__, __LINE__);
        return {};
    }
    session().yhxxb = row;
    return row;
}

} // namespace rv::test
