// Two programs saving new process sheets at once on PostgreSQL: every number
// distinct, the counter equal to the number of saves, every header with its
// lines.
#include "sheettest.h"

#include <QProcess>

using namespace rv;
using namespace sheettest;

// Starts two copies of the saver program on one PostgreSQL company, waits for both to end, then
// reads the totals from the database. Any clash between the two shows up in the sheet numbers, the
// counter or the line counts.
class ConcurrentSaveTest : public QObject {
    Q_OBJECT
private slots:
    void twoPrograms()
    {
        RV_NEED_ENGINE(DbKind::PostgreSql);
        rv::test::TestCompany company(DbKind::PostgreSql);
        QVERIFY2(company.ok(), qPrintable(company.error()));
        QSqlDatabase db = company.open(QStringLiteral("check"));
        const int perProgram = 150;
        QList<QProcess *> programs;
        // Both programs are started before either is waited for, so that their saves can overlap;
        // waiting inside this loop would run them one after the other.
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QStringLiteral(SHEET_SAVER), {company.handlestring(), QString::number(perProgram)});
            QVERIFY(p->waitForStarted());
            programs << p;
        }
        for (QProcess *p : programs) {
            QVERIFY(p->waitForFinished(240000));
            const QString out = QString::fromUtf8(p->readAll());
            QVERIFY2(p->exitCode() == 0, qPrintable(out));
        }
        QCOMPARE(rv::test::scalarInt(db, "SELECT COUNT(*) FROM gydxxb"), 300);
        QCOMPARE(rv::test::scalarInt(db, "SELECT COUNT(DISTINCT dh) FROM gydxxb"), 300);
        QCOMPARE(text(db, "SELECT gydbh FROM dnbhb"), QStringLiteral("300"));
        QCOMPARE(rv::test::scalarInt(db, "SELECT COUNT(*) FROM gydxxb g WHERE "
                                         "(SELECT COUNT(*) FROM gydmxb m WHERE m.gydid = g.gydid) <> 40"),
                 0);
        // The query before this one looks only at lines that belong to a header. The total, 300
        // sheets of 40 lines, also rules out lines left behind without one.
        QCOMPARE(rv::test::scalarInt(db, "SELECT COUNT(*) FROM gydmxb"), 12000);
    }
};

QTEST_MAIN(ConcurrentSaveTest)
#include "tst_concurrentsave.moc"
