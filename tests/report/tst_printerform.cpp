// printerform: paper forms added to and deleted from a printer, kept in the
// local table prtform.
#include "fakeprinters.h"
#include "fenkclass/printerform.h"

#include <QSqlQuery>
#include <QTest>

using rv::report::FormError;

// The slots build their own temporary store and fake printers, so forms added in one can't turn up
// in another.
class TstPrinterform : public QObject {
    Q_OBJECT
private slots:
    void addThenDelete();
    void deleteUnknown();
    void keepsPrinter();
    void unitsAndArea_data();
    void unitsAndArea();
    void refusals();
};

namespace {

// Counts the forms of all printers together. A failed query, for instance without the table, gives
// -1, so it can't pass for an empty table.
int storedForms(rv::LocalStore &store)
{
    QSqlQuery q(store.db());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM prtform"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

void TstPrinterform::addThenDelete()
{
    TempStore t;
    FakePrinters sys;
    printerform pf(QString(), &t.store);
    pf.setPrinterSystem(&sys);
    sys.setFormStore(&t.store);
    QVERIFY(pf.addform(QStringLiteral("DOZAZEV"), 21.0 / 2.542, 13.98 / 2.542, QStringLiteral("EPSON LQ-630K")));
    QCOMPARE(pf.lastError(), FormError::None);
    QCOMPARE(storedForms(t.store), 1);
    QCOMPARE(sys.forms(QStringLiteral("EPSON LQ-630K")).value(0).number, 256);
    QVERIFY(pf.deleteform(QStringLiteral("DOZAZEV"), QStringLiteral("EPSON LQ-630K")));
    QCOMPARE(storedForms(t.store), 0);
    // Delete, then add again under the same name: what the printer setup does.
    QVERIFY(!pf.deleteform(QStringLiteral("DOZAZEV")));
    // No printer is named here: the one from the earlier calls still applies, and the form gets
    // its number 256 back.
    QVERIFY(pf.addform(QStringLiteral("DOZAZEV"), 8.5, 5.5));
    QCOMPARE(sys.forms(QStringLiteral("EPSON LQ-630K")).value(0).number, 256);
}

void TstPrinterform::deleteUnknown()
{
    TempStore t;
    FakePrinters sys(&t.store);
    printerform pf;
    pf.setPrinterSystem(&sys);
    QVERIFY(pf.addform(QStringLiteral("OTHER"), 8, 5, QStringLiteral("HP1")));
    // Without a printer name the search goes to HP1, remembered from the call before; OTHER is
    // there, DOZAZEV isn't.
    QVERIFY(!pf.deleteform(QStringLiteral("DOZAZEV")));
    QCOMPARE(pf.lastError(), FormError::NoSuchForm);
    QCOMPARE(storedForms(t.store), 1); // nothing changed
    // A refusal is told apart from a missing form.
    QVERIFY(!pf.deleteform(QStringLiteral("OTHER"), QStringLiteral("NO SUCH PRINTER")));
    QCOMPARE(pf.lastError(), FormError::NoPrinter);
    QCOMPARE(storedForms(t.store), 1);
}

// A printer named in a call stays set for later calls, for adding and deleting alike: B lands on
// HP1 and is deleted there, which takes its forms from 2 to 1, while the default printer gets
// none.
void TstPrinterform::keepsPrinter()
{
    TempStore t;
    FakePrinters sys(&t.store);
    printerform pf;
    pf.setPrinterSystem(&sys);
    QCOMPARE(pf.printerName(), QStringLiteral("EPSON LQ-630K")); // the default printer at first
    QVERIFY(pf.addform(QStringLiteral("A"), 8, 5, QStringLiteral("HP1")));
    QCOMPARE(pf.printerName(), QStringLiteral("HP1"));
    QVERIFY(pf.addform(QStringLiteral("B"), 8, 5)); // no printer: the earlier one
    QCOMPARE(sys.forms(QStringLiteral("HP1")).size(), 2);
    QVERIFY(sys.forms(QStringLiteral("EPSON LQ-630K")).isEmpty());
    QVERIFY(pf.deleteform(QStringLiteral("B")));
    QCOMPARE(sys.forms(QStringLiteral("HP1")).size(), 1);
}

// Sizes are kept in thousandths of a millimetre, so the factor is 25400 for inches and 10000 for
// centimetres: 8.26 * 25400 = 209804.
void TstPrinterform::unitsAndArea_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint64>("w");
    QTest::addColumn<qint64>("h");
    QTest::newRow("inches") << "English" << 8.261211644374509 << 5.499606608969316 << 25400.0 << qint64(209835) << qint64(139690);
    QTest::newRow("no unit") << "" << 8.26 << 5.5 << 25400.0 << qint64(209804) << qint64(139700);
    // The unit is compared with its case: "metric" isn't "Metric" and is taken as inches.
    QTest::newRow("any other unit") << "metric" << 1.0 << 1.0 << 25400.0 << qint64(25400) << qint64(25400);
    QTest::newRow("centimetres") << "Metric" << 21.0 << 13.98 << 10000.0 << qint64(210000) << qint64(139800);
    // 0.5 becomes 1 and 1.5 becomes 2; cutting off would give 0 and 1, rounding half to even 0 and
    // 2.
    QTest::newRow("fraction rounds") << "Metric" << 0.00005 << 0.00015 << 10000.0 << qint64(1) << qint64(2);
}

void TstPrinterform::unitsAndArea()
{
    QFETCH(QString, unit);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, factor);
    QFETCH(qint64, w);
    QFETCH(qint64, h);
    TempStore t;
    FakePrinters sys(&t.store);
    printerform pf(unit);
    pf.setPrinterSystem(&sys);
    // The factor follows from the unit given to the constructor and is known before a form is
    // added.
    QCOMPARE(pf.factor(), factor);
    QVERIFY(pf.addform(QStringLiteral("DOZAZEV"), width, height));
    QCOMPARE(pf.paperWidth(), w);
    QCOMPARE(pf.paperHeight(), h);
    // Reads the form back from the printer system, to check what was registered and not just what
    // printerform reports.
    const auto forms = sys.forms(pf.printerName());
    QCOMPARE(forms.size(), 1);
    const rv::report::PaperForm &f = forms.first();
    QCOMPARE(f.width, w);
    QCOMPARE(f.height, h);
    // The printable area is the whole sheet: it ends exactly at width and height.
    QCOMPARE(f.areaLeft, 0);
    QCOMPARE(f.areaTop, 0);
    QCOMPARE(f.areaRight, w);
    QCOMPARE(f.areaBottom, h);
}

void TstPrinterform::refusals()
{
    TempStore t;
    FakePrinters sys(&t.store);
    printerform pf;
    pf.setPrinterSystem(&sys);
    QVERIFY(pf.addform(QStringLiteral("DOZAZEV"), 8, 5));
    // The name alone decides: another height doesn't make it a new form.
    QVERIFY(!pf.addform(QStringLiteral("DOZAZEV"), 8, 6));
    QCOMPARE(pf.lastError(), FormError::FormExists);
    QVERIFY(!pf.addform(QStringLiteral("Z"), 0, 6));
    QCOMPARE(pf.lastError(), FormError::BadForm);
    QVERIFY(!pf.addform(QStringLiteral("Z"), 8, 6, QStringLiteral("GONE")));
    QCOMPARE(pf.lastError(), FormError::NoPrinter);
    FakePrinters noStore;
    pf.setPrinterSystem(&noStore);
    // HP1 is installed in this fake too, so the missing store is what gets reported, not the
    // printer.
    QVERIFY(!pf.addform(QStringLiteral("Y"), 8, 6, QStringLiteral("HP1")));
    QCOMPARE(pf.lastError(), FormError::NoStore);
    // No installed printer at all.
    FakePrinters none(&t.store);
    // With an empty list there is no default printer to fall back on.
    none.list.clear();
    printerform empty;
    empty.setPrinterSystem(&none);
    QVERIFY(!empty.addform(QStringLiteral("X"), 8, 5));
    QCOMPARE(empty.lastError(), FormError::NoPrinter);
}

QTEST_MAIN(TstPrinterform)
#include "tst_printerform.moc"
