// Every statement form of the three dialects, as the text each engine gets.
#include "db/dialect.h"

#include <QTest>

using namespace rv;

namespace {

// The lenient number of the column scyl on SQL Server, cut into lines: a
// plain digit text casts straight, anything else is read by the long form.
const char *const kSqlServerNum =
    "CASE WHEN (CAST(scyl AS nvarchar(4000)) COLLATE Latin1_General_BIN LIKE N'[0-9]%' AND CAST(scyl AS "
    "nvarchar(4000)) COLLATE Latin1_General_BIN NOT LIKE N'%[^0-9.]%' AND CAST(scyl AS nvarchar(4000)) NOT "
    "LIKE N'%.%.%' AND CAST(scyl AS nvarchar(4000)) NOT LIKE N'%.') THEN COALESCE(TRY_CAST(CAST(scyl AS "
    "nvarchar(4000)) AS decimal(38, 10)), 0) ELSE "
    "COALESCE(CASE WHEN LEFT(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + "
    "NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 1) = "
    "N'-' THEN -1 ELSE 1 END * TRY_CAST(N'0' + LEFT(CASE WHEN LEFT(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') THEN SUBSTRING(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE SUBSTRING(CAST(scyl AS nvarchar(4000)), "
    "PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE "
    "Latin1_General_BIN), 4000) END, (PATINDEX(N'%[^0-9]%', (CASE WHEN LEFT(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') THEN SUBSTRING(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE SUBSTRING(CAST(scyl AS nvarchar(4000)), "
    "PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE "
    "Latin1_General_BIN), 4000) END + N'x') COLLATE Latin1_General_BIN) - 1)) + N'.' + LEFT(CASE WHEN "
    "SUBSTRING(CASE WHEN LEFT(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + "
    "NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 1) "
    "IN (N'+', N'-') THEN SUBSTRING(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + "
    "NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 2, "
    "4000) ELSE SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000) END, "
    "(PATINDEX(N'%[^0-9]%', (CASE WHEN LEFT(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + "
    "NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), "
    "4000), 1) IN (N'+', N'-') THEN SUBSTRING(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + "
    "NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), "
    "4000), 2, 4000) ELSE SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + "
    "NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000) END + "
    "N'x') COLLATE Latin1_General_BIN) - 1) + 1, 1) = N'.' THEN SUBSTRING(CASE WHEN "
    "LEFT(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', "
    "(CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') THEN "
    "SUBSTRING(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE "
    "SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', "
    "(CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000) END, (PATINDEX(N'%[^0-9]%', "
    "(CASE WHEN LEFT(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') "
    "THEN SUBSTRING(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE "
    "SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', "
    "(CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000) END + N'x') COLLATE "
    "Latin1_General_BIN) - 1) + 2, 4000) ELSE N'' END, PATINDEX(N'%[^0-9]%', (CASE WHEN SUBSTRING(CASE "
    "WHEN LEFT(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') "
    "THEN SUBSTRING(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE "
    "SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', "
    "(CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000) END, (PATINDEX(N'%[^0-9]%', "
    "(CASE WHEN LEFT(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') "
    "THEN SUBSTRING(SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + "
    "N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE "
    "SUBSTRING(CAST(scyl AS nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', "
    "(CAST(scyl AS nvarchar(4000)) + N'x') COLLATE Latin1_General_BIN), 4000) END + N'x') COLLATE "
    "Latin1_General_BIN) - 1) + 1, 1) = N'.' THEN SUBSTRING(CASE WHEN LEFT(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') THEN SUBSTRING(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE SUBSTRING(CAST(scyl AS nvarchar(4000)), "
    "PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE "
    "Latin1_General_BIN), 4000) END, (PATINDEX(N'%[^0-9]%', (CASE WHEN LEFT(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 1) IN (N'+', N'-') THEN SUBSTRING(SUBSTRING(CAST(scyl AS "
    "nvarchar(4000)), PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + "
    "N'x') COLLATE Latin1_General_BIN), 4000), 2, 4000) ELSE SUBSTRING(CAST(scyl AS nvarchar(4000)), "
    "PATINDEX(N'%[^ ' + NCHAR(9) + NCHAR(12288) + N']%', (CAST(scyl AS nvarchar(4000)) + N'x') COLLATE "
    "Latin1_General_BIN), 4000) END + N'x') COLLATE Latin1_General_BIN) - 1) + 2, 4000) ELSE N'' END + "
    "N'x') COLLATE Latin1_General_BIN) - 1) + N'0' AS decimal(38, 10)), 0) END";

// One statement form under test: a label and the call that asks a dialect for its text. A form
// carries no expected value; those stand in the three arrays of forms_data(), tied to it only by
// position.
struct Form {
    // Becomes the second half of the row tag, after the engine, as in "sqlite page", so it has to
    // tell this form apart from the others when a test fails.
    const char *name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing. A
    // lambda with a capture would not compile here, so fixed arguments such as column names are
    // written inside each body.
    QString (*text)(const Dialect &);
};

// The order is a contract: the index of an entry here is its index in the sqlServer, postgreSql
// and sqlite arrays. "ping" is 0 and "lenient number" is 4, so element 4 of each array holds that
// engine's number expression. A new form goes in at the same position in all four places.
const Form kForms[] = {
    {"ping", [](const Dialect &d) { return d.pingSql(); }},
    {"server time", [](const Dialect &d) { return d.nowExpr(); }},
    {"begin", [](const Dialect &d) { return d.beginSql(); }},
    {"rollback", [](const Dialect &d) { return d.rollbackSql(); }},
    {"lenient number", [](const Dialect &d) { return d.numExpr(QStringLiteral("scyl")); }},
    {"counter draw", [](const Dialect &d) { return d.counterDrawSql(QStringLiteral("gydbh")); }},
    {"key read-back", [](const Dialect &d) {
         // The arguments are table, column list, value list and key column. The new key comes back
         // as a result row in each engine: PostgreSQL and SQLite add RETURNING blid to the INSERT,
         // while SQL Server runs a second SELECT on SCOPE_IDENTITY(), with SET NOCOUNT ON ahead of
         // it so that the INSERT's row count does not come first.
         return d.insertKeySql(QStringLiteral("blcfb"), QStringLiteral("blcf"), QStringLiteral(":v0"),
                               QStringLiteral("blid"));
     }},
    {"key read-back, defaults", [](const Dialect &d) {
         // With no columns and no values the statement has to switch to DEFAULT VALUES, since an
         // empty "() VALUES ()" is not accepted by these engines. The key column is still named,
         // and its capitals are expected back unchanged.
         return d.insertKeySql(QStringLiteral("msg"), QString(), QString(), QStringLiteral("ID"));
     }},
    {"like", [](const Dialect &d) { return d.likeClause(QStringLiteral("cpmc"), QStringLiteral("p")); }},
    {"page", [](const Dialect &d) { return d.pageSql(QStringLiteral("SELECT a FROM t"), QStringLiteral("a"), true); }},
    {"page to the end",
     [](const Dialect &d) { return d.pageSql(QStringLiteral("SELECT a FROM t"), QStringLiteral("a"), false); }},
    {"yhdl", [](const Dialect &d) { return d.yhdlSql(); }},
    {"x_yhver", [](const Dialect &d) { return d.xYhverSql(); }},
    {"create database", [](const Dialect &d) { return d.createDatabaseSql(QStringLiteral("works")); }},
    {"administrative database", [](const Dialect &d) { return d.adminDatabase(); }},
    {"schema folder", [](const Dialect &d) { return d.schemaFolder(); }},
    {"name", [](const Dialect &d) { return d.name(); }},
    {"joined text", [](const Dialect &d) { return d.joinedText({QStringLiteral("g.dh"), QStringLiteral("p.sh")}); }},
};

} // namespace

// Two data-driven tests that need no database connection: they compare texts and flags only. Qt
// Test pairs a slot with the one of the same name plus "_data", runs the data slot first, and then
// calls the test once for each row it added, so renaming one of a pair means renaming the other.
class TstDialectSql : public QObject {
    Q_OBJECT
private slots:
    void forms_data()
    {
        // The engine travels as an int, which Qt's meta-type system knows without registration;
        // forms() casts it back to DbKind.
        QTest::addColumn<int>("kind");
        // An index into kForms rather than the function itself, so the row stays a simple value
        // and the test looks the call up again.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");
        // Adds one row. The tag is built printf-style from engine and form name, and the three
        // values must be streamed in the order and with the types of the columns above, or Qt Test
        // stops on the mismatch.
        const auto row = [](DbKind kind, const char *engine, int form, const QString &expected) {
            QTest::addRow("%s %s", engine, kForms[form].name) << int(kind) << form << expected;
        };
        // In the long number form the sign is split off and the digits are rebuilt between zeros:
        // "-3.5kg" becomes -1 times "03.50", and ".5" becomes "0.50", so an empty part still
        // casts. The counter draw takes only 1 to 18 digits, because 999999999999999999 plus 1
        // still fits a bigint; the 19-digit result no longer passes the condition, so the next
        // draw updates no row. Passing through a number also drops leading zeros: "0099" is
        // followed by "100".
        const QString sqlServer[] = {
            "SELECT 1",
            "GETDATE()",
            "BEGIN TRANSACTION",
            "ROLLBACK",
            QString::fromLatin1(kSqlServerNum),
            "UPDATE dnbhb SET gydbh = CAST(CAST(gydbh AS bigint) + 1 AS varchar(20)) WHERE "
            "(LEN(LTRIM(RTRIM(gydbh))) BETWEEN 1 AND 18 AND LTRIM(RTRIM(gydbh)) COLLATE Latin1_General_BIN "
            "NOT LIKE '%[^0-9]%')",
            "SET NOCOUNT ON; INSERT INTO blcfb (blcf) VALUES (:v0); SELECT CAST(SCOPE_IDENTITY() AS bigint) AS blid",
            "SET NOCOUNT ON; INSERT INTO msg DEFAULT VALUES; SELECT CAST(SCOPE_IDENTITY() AS bigint) AS ID",
            "cpmc LIKE :p ESCAPE '\\'",
            "SELECT a FROM t ORDER BY a OFFSET :pageskip ROWS FETCH NEXT :pagerows ROWS ONLY",
            "SELECT a FROM t ORDER BY a OFFSET :pageskip ROWS",
            "EXEC yhdl :yhbh --password",
            "EXEC x_yhver :lip, :nip, :hname, :yhmc, :ver, :flag",
            "CREATE DATABASE [works]",
            "master",
            "sqlserver",
            "sql server",
            "(COALESCE(g.dh, '') + COALESCE(p.sh, ''))",
        };
        // The number form tries a strict pattern first, then takes the longest leading number:
        // "12abc" gives 12, "5." gives 5, and "abc" or NULL gives 0 through COALESCE. The
        // backslashes before t and u3000 are doubled so that they reach the server and are read by
        // its regular expression engine, not by the C++ compiler. The casts in the x_yhver call
        // give each parameter a definite type for finding the function.
        const QString postgreSql[] = {
            "SELECT 1",
            "LOCALTIMESTAMP(0)",
            "BEGIN",
            "ROLLBACK",
            "CASE WHEN CAST(scyl AS text) ~ '^[0-9]+([.][0-9]+)?$' THEN CAST(CAST(scyl AS text) AS numeric) "
            "ELSE COALESCE(CAST(substring(CAST(scyl AS text) from "
            "'^[ \\t\\u3000]*([-+]?([0-9]+([.][0-9]*)?|[.][0-9]+))') AS numeric), 0) END",
            "UPDATE dnbhb SET gydbh = CAST(CAST(gydbh AS bigint) + 1 AS varchar) WHERE (TRIM(gydbh) ~ '^[0-9]{1,18}$')",
            "INSERT INTO blcfb (blcf) VALUES (:v0) RETURNING blid",
            "INSERT INTO msg DEFAULT VALUES RETURNING ID",
            "cpmc LIKE :p ESCAPE '\\'",
            "SELECT a FROM t ORDER BY a LIMIT :pagerows OFFSET :pageskip",
            "SELECT a FROM t ORDER BY a OFFSET :pageskip",
            "SELECT * FROM yhdl(:yhbh) --password",
            "SELECT x_yhver(CAST(:lip AS varchar), CAST(:nip AS varchar), CAST(:hname AS varchar), "
            "CAST(:yhmc AS varchar), CAST(:ver AS varchar), CAST(:flag AS integer))",
            "CREATE DATABASE \"works\"",
            "postgres",
            "postgresql",
            "postgresql",
            "(COALESCE(g.dh, '') || COALESCE(p.sh, ''))",
        };
        // SQLite's own cast is more generous than the other two engines, so the number form reins
        // it in. It would read "1e3" as 1000, hence the text is cut before the "e" and gives 1; it
        // would skip a leading line break, hence characters 10 to 13 give 0. LIMIT -1 means no
        // limit and is there because SQLite takes no OFFSET without a LIMIT. BEGIN IMMEDIATE takes
        // the write lock at once instead of at the first write. The ON CONFLICT (hname) upsert
        // needs a unique index on hname.
        const QString sqlite[] = {
            "SELECT 1",
            "datetime('now', 'localtime')",
            "BEGIN IMMEDIATE",
            "ROLLBACK",
            "CASE WHEN CAST(scyl AS TEXT) GLOB '[0-9]*' AND CAST(scyl AS TEXT) NOT GLOB '*[^0-9.]*' AND "
            "CAST(scyl AS TEXT) NOT GLOB '*.*.*' AND CAST(scyl AS TEXT) NOT GLOB '*.' THEN CAST(CAST(scyl AS TEXT) "
            "AS NUMERIC) ELSE "
            "COALESCE(CASE WHEN unicode(LTRIM(CAST(scyl AS TEXT), ' ' || char(9) || char(12288))) IN (10, 11, 12, 13) "
            "THEN 0 ELSE CAST(CASE WHEN instr(lower(LTRIM(CAST(scyl AS TEXT), ' ' || char(9) || char(12288))), 'e') > 0 "
            "THEN substr(LTRIM(CAST(scyl AS TEXT), ' ' || char(9) || char(12288)), 1, "
            "instr(lower(LTRIM(CAST(scyl AS TEXT), ' ' || char(9) || char(12288))), 'e') - 1) "
            "ELSE LTRIM(CAST(scyl AS TEXT), ' ' || char(9) || char(12288)) END AS NUMERIC) END, 0) END",
            "UPDATE dnbhb SET gydbh = CAST(CAST(gydbh AS INTEGER) + 1 AS TEXT) WHERE "
            "(length(TRIM(gydbh)) BETWEEN 1 AND 18 AND TRIM(gydbh) NOT GLOB '*[^0-9]*')",
            "INSERT INTO blcfb (blcf) VALUES (:v0) RETURNING blid",
            "INSERT INTO msg DEFAULT VALUES RETURNING ID",
            "cpmc LIKE :p ESCAPE '\\'",
            "SELECT a FROM t ORDER BY a LIMIT :pagerows OFFSET :pageskip",
            "SELECT a FROM t ORDER BY a LIMIT -1 OFFSET :pageskip",
            "SELECT yhxxb.*, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime') AS dlsj FROM yhxxb "
            "WHERE yhbh = :yhbh --password",
            "INSERT INTO yhvar (lip, nip, hname, yhmc, ver, flag, sj) VALUES (:lip, :nip, :hname, :yhmc, :ver, :flag, "
            "datetime('now', 'localtime')) ON CONFLICT (hname) DO UPDATE SET lip = excluded.lip, nip = excluded.nip, "
            "yhmc = excluded.yhmc, ver = excluded.ver, flag = excluded.flag, sj = excluded.sj",
            "",
            "",
            "sqlite",
            "sqlite",
            "(COALESCE(g.dh, '') || COALESCE(p.sh, ''))",
        };
        // Adjacent string literals join silently, so a forgotten comma would merge two
        // expectations and shift all that follow. The shorter array then fails to compile here.
        // Only lengths are checked: two swapped entries still compile and show up as failing rows.
        static_assert(std::size(sqlServer) == std::size(kForms) && std::size(postgreSql) == std::size(kForms)
                      && std::size(sqlite) == std::size(kForms));
        // Each form yields three rows, one per engine, so 18 forms make 54 separate results and a
        // failure in one does not hide the others.
        for (int f = 0; f < int(std::size(kForms)); ++f) {
            row(DbKind::SqlServer, "sql server", f, sqlServer[f]);
            row(DbKind::PostgreSql, "postgresql", f, postgreSql[f]);
            row(DbKind::Sqlite, "sqlite", f, sqlite[f]);
        }
    }
    // Runs once per row of forms_data().
    void forms()
    {
        // QFETCH finds a column by the variable's name, so name and type must match the addColumn
        // calls.
        QFETCH(int, kind);
        QFETCH(int, form);
        QFETCH(QString, expected);
        // The comparison is exact, down to spaces and letter case, so a harmless reformatting of a
        // statement in a dialect also has to be made in the expected text.
        QCOMPARE(kForms[form].text(Dialect::of(DbKind(kind))), expected);
    }

    // What the dialects say about connecting, and the engine names both ways.
    void engines_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("kind");
        // Whether the word itself names an engine, as opposed to falling back to one.
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("procedures");
        QTest::addColumn<QString>("qtDriver");
        QTest::newRow("sql server") << "sql server" << int(DbKind::SqlServer) << true << false << true << "QODBC";
        QTest::newRow("empty") << "" << int(DbKind::SqlServer) << true << false << true << "QODBC";
        // A word that names no engine still yields the SQL Server dialect, but with known false;
        // that is how an ODBC driver name gives a usable dialect.
        QTest::newRow("odbc driver") << "FreeTDS" << int(DbKind::SqlServer) << false << false << true << "QODBC";
        // The blanks and capitals are deliberate input: the word is matched after trimming and
        // without regard to case.
        QTest::newRow("postgresql") << " PostgreSQL " << int(DbKind::PostgreSql) << true << false << true << "QPSQL";
        QTest::newRow("sqlite") << "sqlite" << int(DbKind::Sqlite) << true << true << false << "QSQLITE";
    }
    void engines()
    {
        QFETCH(QString, word);
        QFETCH(int, kind);
        QFETCH(bool, known);
        QFETCH(bool, file);
        QFETCH(bool, procedures);
        QFETCH(QString, qtDriver);
        // Starts as the opposite of the expected value, so the check below passes only if
        // forName() really writes its out parameter, for known and unknown words alike.
        bool isKnown = !known;
        const auto d = Dialect::forName(word, &isKnown);
        QCOMPARE(int(d->kind()), kind);
        QCOMPARE(isKnown, known);
        QCOMPARE(d->databaseIsFile(), file);
        QCOMPARE(d->hasProcedures(), procedures);
        QCOMPARE(d->qtDriver(), qtDriver);
        // Has no column of its own: the expectation follows from the kind, true for SQL Server and
        // false for the other two.
        QCOMPARE(d->usesOdbcDriverName(), DbKind(kind) == DbKind::SqlServer);
        // The free function must agree with forName() on the same raw word, including the fallback
        // for an unknown one.
        QCOMPARE(kindFromText(word), DbKind(kind));
    }
};

// Supplies a main() with a QCoreApplication, so the test runs without a display. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TstDialectSql)
#include "tst_dialectsql.moc"
