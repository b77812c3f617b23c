// The three schema files make one database: the same tables with the same
// columns in the same order, of matching types, widths, nullability and
// defaults; the same keys, unique rules and indexes; the same routines on
// both servers; the same required rows.
#include "db/dialect.h"
#include "support/schemafile.h"

#include <QRegularExpression>
#include <QTest>

#include <array>

using namespace rv;
using namespace rv::test;

namespace {

const DbKind kKinds[] = {DbKind::Sqlite, DbKind::PostgreSql, DbKind::SqlServer};
constexpr int kSqlite = 0, kPostgreSql = 1, kSqlServer = 2;

// One form on each engine, in the order of kKinds.
using Forms = std::array<const char *, 3>;

// A column type as each file writes it, its character width left out.
const Forms kTypes[] = {
    {"integer", "integer", "int"},
    {"integer", "smallint", "smallint"},
    {"text", "varchar", "nvarchar"},
    {"text", "varchar", "varchar"}, // amounts and counters: digits only
    {"text", "timestamp(0) without time zone", "datetime"},
    {"numeric", "decimal(18,4)", "decimal(18,4)"},
};

// A default the engine computes: the server's local time.
const Forms kComputedDefaults[] = {
    {"(datetime('now', 'localtime'))", "LOCALTIMESTAMP(0)", "GETDATE()"},
};

// The default in a form all three share: a computed one by its row above,
// a text without SQL Server's N prefix.
QString sharedDefault(int engine, const SchemaColumn &c)
{
    for (const Forms &f : kComputedDefaults)
        if (c.defaultValue.compare(QLatin1String(f[engine]), Qt::CaseInsensitive) == 0)
            return QStringLiteral("computed ") + QLatin1String(f[kPostgreSql]);
    if (engine == kSqlServer && c.defaultValue.startsWith(QLatin1String("N'")))
        return c.defaultValue.mid(1);
    return c.defaultValue;
}

QString keyText(const QString &kind, const SchemaKey &k)
{
    return QStringLiteral("%1 %2 on %3 (%4)").arg(kind, k.name, k.table, k.columns.join(QStringLiteral(", "))).toLower();
}

// Every primary key, unique rule and index of a file, sorted.
QStringList keysOf(const SchemaFiles &f)
{
    QStringList out;
    for (const SchemaTable &t : f.tables) {
        out << keyText(QStringLiteral("primary key"), SchemaKey{QString(), t.name, t.primaryKey});
        for (const SchemaKey &u : t.uniques)
            out << keyText(QStringLiteral("unique"), u);
    }
    for (const SchemaKey &i : f.indexes)
        out << keyText(i.unique ? QStringLiteral("unique index") : QStringLiteral("index"), i);
    out.sort();
    return out;
}

QStringList lowerNames(const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << n.toLower();
    return out;
}

// Routines of the given kinds, by name.
QStringList routinesOf(const SchemaFiles &f, const QStringList &kinds)
{
    QStringList out;
    for (const QString &r : f.routines)
        if (kinds.contains(r.section(u' ', 0, 0)))
            out << r.section(u' ', 1).toLower();
    out.sort();
    return out;
}

} // namespace

class TstSchemaFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (int e = 0; e < 3; ++e) {
            m_files[e] = readSchemaFiles(kKinds[e]);
            QVERIFY2(m_files[e].error.isEmpty(), qPrintable(m_files[e].error));
        }
        QVERIFY(!m_files[kPostgreSql].tables.isEmpty());
    }

    // The same tables in the same order.
    void tables()
    {
        for (int e : {kSqlite, kSqlServer})
            QCOMPARE(tableNames(e), tableNames(kPostgreSql));
    }

    void columns_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString &t : tableNames(kPostgreSql))
            QTest::newRow(qPrintable(t)) << t;
    }
    // The same columns in the same order; per column matching types, the
    // same width on both servers (SQLite declares none), nullability, key
    // and default.
    void columns()
    {
        QFETCH(QString, table);
        const SchemaTable *t[3];
        for (int e = 0; e < 3; ++e) {
            t[e] = m_files[e].table(table);
            QVERIFY2(t[e], qPrintable(Dialect::of(kKinds[e]).name()));
        }
        for (int e : {kSqlite, kSqlServer})
            QCOMPARE(columnNames(*t[e]), columnNames(*t[kPostgreSql]));
        QStringList faults;
        for (int i = 0; i < t[kPostgreSql]->columns.size(); ++i) {
            const SchemaColumn *c[3] = {&t[0]->columns[i], &t[1]->columns[i], &t[2]->columns[i]};
            const QString name = c[kPostgreSql]->name;
            const bool typed = std::any_of(std::begin(kTypes), std::end(kTypes), [&](const Forms &f) {
                for (int e = 0; e < 3; ++e)
                    if (c[e]->type != QLatin1String(f[e]))
                        return false;
                return true;
            });
            if (!typed)
                faults << QStringLiteral("%1: types %2 / %3 / %4").arg(name, c[0]->type, c[1]->type, c[2]->type);
            if (c[kPostgreSql]->width != c[kSqlServer]->width || (c[kSqlite]->width && c[kSqlite]->width != c[kPostgreSql]->width))
                faults << QStringLiteral("%1: widths %2 / %3 / %4").arg(name).arg(c[0]->width).arg(c[1]->width).arg(c[2]->width);
            for (int e : {kSqlite, kSqlServer}) {
                const QString engine = Dialect::of(kKinds[e]).name();
                if (c[e]->notNull != c[kPostgreSql]->notNull)
                    faults << QStringLiteral("%1: NOT NULL differs on %2").arg(name, engine);
                if (c[e]->primaryKey != c[kPostgreSql]->primaryKey || c[e]->identity != c[kPostgreSql]->identity)
                    faults << QStringLiteral("%1: key differs on %2").arg(name, engine);
                if (sharedDefault(e, *c[e]) != sharedDefault(kPostgreSql, *c[kPostgreSql]))
                    faults << QStringLiteral("%1: default %2 on %3, %4 on postgresql")
                                  .arg(name, c[e]->defaultValue, engine, c[kPostgreSql]->defaultValue);
            }
            // A text default of an nvarchar column is a Unicode literal, of a varchar one not.
            const SchemaColumn &s = *c[kSqlServer];
            if (s.defaultValue.contains(u'\'') && s.defaultValue.startsWith(u'N') != (s.type == QLatin1String("nvarchar")))
                faults << QStringLiteral("%1: default %2 of an %3 column on sql server").arg(name, s.defaultValue, s.type);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The same primary keys, unique rules and indexes: names and columns.
    void keys()
    {
        for (int e : {kSqlite, kSqlServer})
            QCOMPARE(keysOf(m_files[e]), keysOf(m_files[kPostgreSql]));
    }

    // The procedures of SQL Server are functions on PostgreSQL; SQLite has
    // neither, its dialect runs their statements itself. Views and triggers
    // exist on all three.
    void routines()
    {
        const QStringList callable{QStringLiteral("procedure"), QStringLiteral("function")};
        const QStringList other{QStringLiteral("view"), QStringLiteral("trigger")};
        QVERIFY(!routinesOf(m_files[kSqlServer], callable).isEmpty());
        QCOMPARE(routinesOf(m_files[kPostgreSql], callable), routinesOf(m_files[kSqlServer], callable));
        QVERIFY(!Dialect::of(DbKind::Sqlite).hasProcedures());
        QCOMPARE(routinesOf(m_files[kSqlite], callable), QStringList());
        for (int e : {kSqlite, kSqlServer})
            QCOMPARE(routinesOf(m_files[e], other), routinesOf(m_files[kPostgreSql], other));
    }

    // The required rows and ADMIN: the same statements, SQL Server's
    // Unicode literals aside.
    void requiredRows()
    {
        static const QRegularExpression unicodeLiteral(QStringLiteral("(?<![\\w'])N'"));
        QStringList sqlServer;
        for (const QString &s : m_files[kSqlServer].inserts)
            sqlServer << QString(s).replace(unicodeLiteral, QStringLiteral("'"));
        QVERIFY(!m_files[kPostgreSql].inserts.isEmpty());
        QCOMPARE(m_files[kSqlite].inserts, m_files[kPostgreSql].inserts);
        QCOMPARE(sqlServer, m_files[kPostgreSql].inserts);
    }

private:
    QStringList tableNames(int engine) const
    {
        QStringList out;
        for (const SchemaTable &t : m_files[engine].tables)
            out << t.name;
        return lowerNames(out);
    }
    static QStringList columnNames(const SchemaTable &t)
    {
        QStringList out;
        for (const SchemaColumn &c : t.columns)
            out << c.name;
        return lowerNames(out);
    }

    SchemaFiles m_files[3];
};

QTEST_GUILESS_MAIN(TstSchemaFiles)
#include "tst_schemafiles.moc"
