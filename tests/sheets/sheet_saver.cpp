// Saves new 40-line process sheets through the editor's save logic, one
// after another, on the company database named by a connection string.
// Used by the concurrent-save test and the save benchmark:
//   sheet_saver HANDLESTRING COUNT
// prints "saves=N statements=S seconds=T"; exits 1 at the first failed save.
#include "db/company.h"
#include "db/session.h"
#include "db/sql.h"
#include "sheets/sheetsave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace rv;
using namespace rv::sheets;

namespace rv::sheets {

// A new sheet of the placeholder formula with 40 lines (stages 1 to 8).
Sheet benchSheet(QSqlDatabase db)
{
    Sheet s;
    s.header = blankHeader();
    QVariantMap f;
    sql::firstRow(db, QStringLiteral("SELECT pfid, khid FROM pfxxb WHERE sh = '0000'"), {}, &f);
    s.header.insert(QStringLiteral("pfid"), f.value(QStringLiteral("pfid")));
    s.header.insert(QStringLiteral("khid"), f.value(QStringLiteral("khid")));
    const QList<std::pair<const char *, const char *>> fields = {
        {"sh", "0000"}, {"bc", "日班"}, {"jh", "J1"},   {"kdr", "BENCH"},
        {"zl", "300"},  {"ps", "12"},   {"yswd", "60"}, {"yssj", "45"}};
    for (const auto &[k, v] : fields)
        s.header.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    for (int i = 0; i < 40; ++i) {
        SheetLine l;
        l.clid = i + 1;
        l.clbh1 = QStringLiteral("B%1").arg(i);
        l.clbh = QStringLiteral("M-%1").arg(i);
        l.clmc = QStringLiteral("材料%1").arg(i);
        l.dw = QStringLiteral("Kg");
        l.jbyl = QStringLiteral("1.5");
        l.scyl = QStringLiteral("450");
        s.stage(1 + i % 8).append(l);
    }
    return s;
}

} // namespace rv::sheets

#ifndef SHEET_SAVER_NO_MAIN
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc < 3) {
        out << "usage: sheet_saver HANDLESTRING COUNT\n";
        return 2;
    }
    Session s;
    setSession(&s);
    QString error;
    if (connectWith(s, QString::fromUtf8(argv[1]), &error) <= 0) {
        out << "cannot connect: " << error << "\n";
        return 1;
    }
    const int count = QString::fromLatin1(argv[2]).toInt();
    const Sheet sheet = benchSheet(s.db());
    const SavePlan plan = SavePlan::process(false, 1, QDate::currentDate());
    SheetSave save(s.db(), s.sqlDialect());
    qint64 statements = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        Sheet copy = sheet;
        SaveResult r;
        const Outcome saved = save.save(copy, 0, plan, &r);
        statements += r.statements;
        if (!saved.ok) {
            out << "save " << i << " failed: " << saved.text << " " << r.error << "\n";
            return 1;
        }
    }
    out << "saves=" << count << " statements=" << statements << " seconds=" << t.nsecsElapsed() / 1e9 << "\n";
    closeCompany(s);
    return 0;
}
#endif
