// Prints every statement form of the SQL Server dialect, one per piece
// between GO lines, for the T-SQL parser check (scripts/check-tsql.py).
#include "db/dialect.h"

#include <QTextStream>

// Builds a list of SQL Server statements from the dialect with fixed sample names and prints it to
// standard output, with no database opened. Fragments such as the number, digit and like clauses
// are wrapped in a small SELECT, because an expression alone is not a statement a parser could
// take. The last pattern keeps its N'%x%' through arg(), which replaces only the numbered marker
// %1. GO must stand alone on its line: without the newline before it, a statement ending in a --
// comment would swallow it.
int main()
{
    using namespace rv;
    const Dialect &d = Dialect::of(DbKind::SqlServer);
    const QStringList statements{
        d.pingSql(),
        QStringLiteral("SELECT %1 AS t").arg(d.nowExpr()),
        d.beginSql(),
        QStringLiteral("COMMIT"),
        d.rollbackSql(),
        QStringLiteral("SELECT SUM(%1) AS s FROM gydmxb").arg(d.numExpr(QStringLiteral("scyl"))),
        d.counterDrawSql(QStringLiteral("gydbh")),
        d.counterDrawReturningSql(QStringLiteral("gydbh")),
        Dialect::multiRowInsertSql(QStringLiteral("gydmxb"), {QStringLiteral("gydid"), QStringLiteral("clbh")}, 3),
        d.savepointSql(QStringLiteral("lines")),
        d.rollbackToSavepointSql(QStringLiteral("lines")),
        QStringLiteral("SELECT gydbh FROM dnbhb WHERE %1").arg(d.counterDigitsCond(QStringLiteral("gydbh"))),
        d.insertKeySql(QStringLiteral("blcfb"), QStringLiteral("blcf, bz"), QStringLiteral(":v0, :v1"),
                       QStringLiteral("blid")),
        d.insertKeySql(QStringLiteral("msg"), QString(), QString(), QStringLiteral("ID")),
        QStringLiteral("SELECT COUNT(*) FROM cpxxb WHERE ") + d.likeClause(QStringLiteral("cpmc"), QStringLiteral("p")),
        d.yhdlSql(),
        d.xYhverSql() + QStringLiteral(" --password"),
        d.createDatabaseSql(QStringLiteral("ravelyn_works")),
        QStringLiteral("SELECT dnbhb.*, %1 AS p_today FROM dnbhb --password").arg(d.nowExpr()),
        QStringLiteral("SELECT clid FROM clxxb WHERE %1 LIKE N'%x%'")
            .arg(d.joinedText({QStringLiteral("bh"), QStringLiteral("mc")})),
    };
    QTextStream out(stdout);
    for (const QString &s : statements)
        out << s << "\nGO\n";
    return 0;
}
