// The save's statements themselves: lines in multi-row inserts (a failed
// line inside one rolls back the whole sheet and the counter and is named in
// the message; more lines than one statement carries all stored in order)
// and a new sheet's number drawn last, never seen by another connection
// before the commit.
#include "db/dialect.h"
#include "sheets/sheetsave.h"
#include "sheettest.h"

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;

namespace rv::sheets {
Sheet benchSheet(QSqlDatabase db);
}

namespace {

const QDate kDay(2026, 12, 30);

// The benchmark's sheet without its lines.
Sheet newSheet(QSqlDatabase db)
{
    Sheet s = benchSheet(db);
    for (StageLines &lines : s.stages)
        lines.clear();
    return s;
}

// A fresh company on the row's engine with a connection of the test's own.
struct Company {
    explicit Company(DbKind kind)
        : company(kind)
    {
        if (company.ok())
            db = company.open(QStringLiteral("save"));
    }
    test::TestCompany company;
    QSqlDatabase db;
};

SheetLine line(const QString &model, int n)
{
    SheetLine l;
    l.clid = n;
    l.clbh1 = QStringLiteral("B%1").arg(n);
    l.clbh = model;
    l.clmc = QStringLiteral("M%1").arg(n);
    l.dw = QStringLiteral("Kg");
    l.jbyl = QStringLiteral("1");
    l.scyl = QString::number(n + 1);
    return l;
}

// "stage model amount" of every line of the sheet, in key order.
QStringList storedLines(QSqlDatabase db, qint64 gydid)
{
    QList<QVariantMap> rows;
    sql::rows(db, QStringLiteral("SELECT gylb, clbh, scyl FROM gydmxb WHERE gydid = :g ORDER BY gymxid"),
              {{QStringLiteral("g"), gydid}}, &rows);
    QStringList out;
    for (const QVariantMap &r : rows)
        out << QStringLiteral("%1 %2 %3").arg(r[QStringLiteral("gylb")].toString(), r[QStringLiteral("clbh")].toString(),
                                              r[QStringLiteral("scyl")].toString());
    return out;
}

QStringList expectedLines(const Sheet &s)
{
    QStringList out;
    for (int st = 1; st <= kStageCount; ++st)
        for (const SheetLine &l : s.stage(st))
            out << QStringLiteral("%1 %2 %3").arg(st).arg(l.clbh, l.scyl);
    return out;
}

// A line whose model is "BAD" is refused by the database.
void refuseBadLines(QSqlDatabase db, DbKind kind)
{
    if (kind == DbKind::Sqlite)
        run(db, QStringLiteral("CREATE TRIGGER refuse_bad BEFORE INSERT ON gydmxb WHEN NEW.clbh = 'BAD' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    else
        run(db, QStringLiteral("ALTER TABLE gydmxb ADD CONSTRAINT refuse_bad CHECK (clbh <> 'BAD')"));
}

} // namespace

// The row's engine (skipped when it is not there) and a company on it.
#define COMPANY(kind, db)                                                                                          \
    QFETCH(int, engine);                                                                                           \
    const DbKind kind = test::engineOf(engine);                                                                    \
    RV_NEED_ENGINE(kind);                                                                                          \
    Company company_(kind);                                                                                        \
    QVERIFY2(company_.company.ok(), qPrintable(company_.company.error()));                                          \
    QSqlDatabase db = company_.db

class SheetSaveTest : public QObject {
    Q_OBJECT
private slots:
    void lineFailsInsideChunk_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("edit");
        for (const auto &[name, kind] : engines()) {
            QTest::addRow("%s new", name) << int(kind) << false;
            QTest::addRow("%s edit", name) << int(kind) << true;
        }
    }
    void lineFailsInsideChunk()
    {
        QFETCH(bool, edit);
        COMPANY(kind, db);
        const Dialect &dialect = Dialect::of(kind);
        SheetSave save(db, dialect);
        const SavePlan plan = SavePlan::process(false, 1, kDay);

        Sheet sheet = newSheet(db);
        for (int i = 0; i < 3; ++i)
            sheet.stage(1).append(line(QStringLiteral("D%1").arg(i), i));
        for (int i = 3; i < 6; ++i)
            sheet.stage(2).append(line(QStringLiteral("A%1").arg(i), i));
        qint64 gydid = 0;
        QStringList before;
        if (edit) {
            SaveResult first;
            QVERIFY2(save.save(sheet, 0, plan, &first).ok, qPrintable(first.error));
            gydid = first.gydid;
            before = storedLines(db, gydid);
            QCOMPARE(before.size(), 6);
        }
        const QString counter = text(db, QStringLiteral("SELECT gydbh FROM dnbhb"));
        const int headers = test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM gydxxb"));
        refuseBadLines(db, kind);
        sheet.stage(2)[1].clbh = QStringLiteral("BAD"); // the fifth of six lines in one statement

        Sheet copy = sheet;
        SaveResult r;
        const Outcome refused = save.save(copy, gydid, plan, &r);
        QVERIFY(!refused.ok);
        QCOMPARE(r.failedAt, SaveStep::LineInsert);
        QCOMPARE(refused.text, QStringLiteral("保存数据失败,数据未成功保存4!\n\ngydmxb2_gyd\n\nBAD"));
        QCOMPARE(text(db, QStringLiteral("SELECT gydbh FROM dnbhb")), counter);
        QCOMPARE(test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM gydxxb")), headers);
        QCOMPARE(test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM gydmxb")), int(before.size()));
        if (edit)
            QCOMPARE(storedLines(db, gydid), before);

        // Mended, the same sheet saves, under the next number for a new one.
        sheet.stage(2)[1].clbh = QStringLiteral("A4");
        SaveResult again;
        QVERIFY2(save.save(sheet, gydid, plan, &again).ok, qPrintable(again.error));
        QCOMPARE(storedLines(db, again.gydid), expectedLines(sheet));
        QCOMPARE(text(db, QStringLiteral("SELECT gydbh FROM dnbhb")), QStringLiteral("1"));
        QCOMPARE(text(db, QStringLiteral("SELECT dh FROM gydxxb")), QStringLiteral("2026123001"));
    }

    void moreLinesThanOneStatement_data() { test::addEngineColumn(); }
    void moreLinesThanOneStatement()
    {
        COMPANY(kind, db);
        const Dialect &dialect = Dialect::of(kind);
        const int chunk = LineInsert::chunkRows(dialect);
        QVERIFY(chunk > 1);
        Sheet sheet = newSheet(db);
        // Two full statements and three lines more, across the stages, with
        // zero-amount lines left out between them.
        const int total = 2 * chunk + 3;
        for (int i = 0; i < total; ++i)
            sheet.stage(1 + (i * 9) / total).append(line(QStringLiteral("M%1").arg(i), i));
        SheetLine zero = line(QStringLiteral("Z"), 0);
        zero.scyl = QStringLiteral("0");
        sheet.stage(3).insert(1, zero);
        sheet.stage(9).append(zero);
        Sheet stored = sheet;
        stored.stage(3).removeAt(1);
        stored.stage(9).removeLast();

        SheetSave save(db, dialect);
        const SavePlan plan = SavePlan::process(false, 1, kDay);
        SaveResult r;
        QVERIFY2(save.save(sheet, 0, plan, &r).ok, qPrintable(r.error));
        QCOMPARE(storedLines(db, r.gydid), expectedLines(stored));
        // Saved again over itself: one set of lines, the same order.
        SaveResult edit;
        QVERIFY2(save.save(sheet, r.gydid, plan, &edit).ok, qPrintable(edit.error));
        QCOMPARE(storedLines(db, r.gydid), expectedLines(stored));
        QCOMPARE(test::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM gydmxb")), total);
    }

    // Until its commit a new sheet is seen by no other connection, neither
    // under a number of its own nor under the one drawn; after it the header
    // holds the drawn number.
    void numberDrawnLast()
    {
        RV_NEED_ENGINE(DbKind::PostgreSql);
        test::TestCompany company(DbKind::PostgreSql);
        QVERIFY2(company.ok(), qPrintable(company.error()));
        QSqlDatabase db = company.open(QStringLiteral("save"));
        QSqlDatabase other = company.open(QStringLiteral("other"));
        run(db, QStringLiteral("UPDATE dnbhb SET gydbh = '56'"));
        Sheet sheet = newSheet(db);
        sheet.stage(1).append(line(QStringLiteral("D1"), 1));
        sheet.stage(2).append(line(QStringLiteral("A2"), 2));
        SheetSave save(db, Dialect::of(DbKind::PostgreSql));
        QStringList seen;
        save.setFaultHook([&](SaveStep s) {
            if (s == SaveStep::LineInsert || s == SaveStep::Commit)
                seen << QString::number(test::scalarInt(other, QStringLiteral("SELECT COUNT(*) FROM gydxxb")))
                            + u'/' + text(other, QStringLiteral("SELECT gydbh FROM dnbhb"));
            return true;
        });
        SaveResult r;
        QVERIFY2(save.save(sheet, 0, SavePlan::process(false, 1, kDay), &r).ok, qPrintable(r.error));
        QCOMPARE(seen, QStringList({QStringLiteral("0/56"), QStringLiteral("0/56")}));
        QCOMPARE(r.dh, QStringLiteral("20261230057"));
        QCOMPARE(sheet.header.value(QStringLiteral("dh")).toString(), r.dh);
        QCOMPARE(text(other, QStringLiteral("SELECT dh FROM gydxxb WHERE gydid = :g"), {{"g", r.gydid}}), r.dh);
        QCOMPARE(text(other, QStringLiteral("SELECT gydbh FROM dnbhb")), QStringLiteral("57"));
    }
};

QTEST_MAIN(SheetSaveTest)
#include "tst_sheetsave.moc"
