// The printer layer: paper forms per printer with their numbers, and the paper
// that a layout's printer setup block chooses.
#include "fakeprinters.h"
#include "report/printersetup.h"
#include "report/reportlayout.h"

#include <QTest>

using namespace rv::report;

class TstPrinters : public QObject {
    Q_OBJECT
private slots:
    void formsAndNumbers();
    void paperChoice_data();
    void paperChoice();
    void printerInUse();
};

// One PaperForm is reused throughout, so an addForm call carries whatever was set before it: the
// height set at the top is still the one checked near the end.
void TstPrinters::formsAndNumbers()
{
    TempStore t;
    FakePrinters sys(&t.store);
    const QString lq = QStringLiteral("EPSON LQ-630K");
    // The lookup ignores case and a trailing space, and returns the name as installed.
    QCOMPARE(sys.findPrinter(QStringLiteral("epson lq-630k ")), lq);
    QCOMPARE(sys.portOf(QStringLiteral("hp1")), QStringLiteral("socket://10.0.0.9"));

    PaperForm f;
    f.name = QStringLiteral("DOZAZEV");
    f.width = 209804;
    f.height = 139800;
    QCOMPARE(sys.addForm(lq, f), FormError::None);
    f.name = QStringLiteral("HALF");
    QCOMPARE(sys.addForm(lq, f), FormError::None);
    QCOMPARE(sys.addForm(QStringLiteral("HP1"), f), FormError::None); // per printer
    QCOMPARE(sys.addForm(lq, f), FormError::FormExists);
    // Names are compared without case and against the driver's papers too, so "a4" collides with
    // A4.
    f.name = QStringLiteral("a4"); // a paper the driver has
    QCOMPARE(sys.addForm(lq, f), FormError::FormExists);
    f.name = QStringLiteral("X");
    QCOMPARE(sys.addForm(QStringLiteral("NOPE"), f), FormError::NoPrinter);
    f.width = 0;
    QCOMPARE(sys.addForm(lq, f), FormError::BadForm);

    // Keeps the order of papers(): driver papers first, then added forms from 256 up. Numbers run
    // per printer, so HALF is 257 on one and 256 on the other.
    auto numbers = [&](const QString &printer) {
        QStringList out;
        for (const PaperEntry &p : sys.papers(printer))
            out << QStringLiteral("%1 %2").arg(p.number).arg(p.name);
        return out;
    };
    QCOMPARE(numbers(lq), (QStringList{"9 A4", "11 A5", "256 DOZAZEV", "257 HALF"}));
    QCOMPARE(numbers(QStringLiteral("HP1")), (QStringList{"9 A4", "11 A5", "256 HALF"}));

    // Deleted and added again, a form keeps its number.
    QCOMPARE(sys.deleteForm(lq, QStringLiteral("dozazev")), FormError::None);
    QCOMPARE(sys.deleteForm(lq, QStringLiteral("DOZAZEV")), FormError::NoSuchForm);
    // DOZAZEV has to get 256 again while HALF holds 257. Counting on to 258 would leave a layout
    // with PAPERSIZE=256 without its form.
    f.name = QStringLiteral("DOZAZEV");
    f.width = 210000;
    QCOMPARE(sys.addForm(lq, f), FormError::None);
    QCOMPARE(numbers(lq), (QStringList{"9 A4", "11 A5", "256 DOZAZEV", "257 HALF"}));
    QCOMPARE(sys.papers(lq).at(2).width, qint64(210000));
    QCOMPARE(sys.papers(lq).at(2).height, qint64(139800));

    FakePrinters noStore;
    QCOMPARE(noStore.addForm(lq, f), FormError::NoStore);
}

// A known PAPERSIZE wins over the measures: number 11 gives 148 mm, not the 148.5 of PAPERLENGTH,
// and ORIENTATION=1 turns 148 x 210 into 210 x 148. The unknown number 300 falls back to length
// and width in tenths of a millimetre, so 2410 and 1400 give 241 x 140. If these are absent too,
// A4 is used with a warning; an empty block gives A4 without one.
void TstPrinters::paperChoice_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QSizeF>("paper");   // as the sheet lies, mm
    QTest::addColumn<bool>("warning");
    const QString h = QStringLiteral("DRIVER=winspool\r\nDEVICE=EPSON LQ-630K\r\nOUTPUT=usb://EPSON/LQ-630K\r\n");
    QTest::newRow("A4") << h + "ORIENTATION=0\r\nPAPERSIZE=9\r\n" << QSizeF(210, 297) << false;
    QTest::newRow("A5 landscape") << h + "ORIENTATION=1\r\nPAPERSIZE=11\r\nPAPERLENGTH=1485\r\nPAPERWIDTH=2100\r\nCOLOR=1\r\n"
                                  << QSizeF(210, 148) << false;
    QTest::newRow("paper form of DEVICE") << h + "ORIENTATION=0\r\nPAPERSIZE=256\r\nASCII=256\r\n" << QSizeF(209.804, 139.8) << false;
    QTest::newRow("by length and width") << h + "ORIENTATION=0\r\nPAPERSIZE=300\r\nPAPERLENGTH=1400\r\nPAPERWIDTH=2410\r\n"
                                         << QSizeF(241, 140) << false;
    QTest::newRow("unknown paper") << h + "ORIENTATION=0\r\nPAPERSIZE=300\r\n" << QSizeF(210, 297) << true;
    QTest::newRow("letter") << QStringLiteral("PAPERSIZE=1\r\n") << QSizeF(215.9, 279.4) << false;
    QTest::newRow("no block") << QString() << QSizeF(210, 297) << false;
}

void TstPrinters::paperChoice()
{
    QFETCH(QString, block);
    QFETCH(QSizeF, paper);
    QFETCH(bool, warning);
    TempStore t;
    FakePrinters sys(&t.store);
    PaperForm f;
    f.name = QStringLiteral("DOZAZEV");
    f.width = 209804;
    f.height = 139800;
    QCOMPARE(sys.addForm(QStringLiteral("EPSON LQ-630K"), f), FormError::None);
    Layout l;
    l.printerSetup = block;
    // HP1 is passed as the printer, yet the form was added to the LQ-630K alone, so the row with
    // 256 passes only if DEVICE in the block decides.
    const PaperChoice c = choosePaper(l, QStringLiteral("HP1"), sys);
    const QSizeF got = c.paperMm();
    QVERIFY2(qAbs(got.width() - paper.width()) < 0.01 && qAbs(got.height() - paper.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    QCOMPARE(!c.warning.isEmpty(), warning);
}

void TstPrinters::printerInUse()
{
    FakePrinters sys;
    setPrinterSystem(&sys);
    // The printer in use is global state, so an earlier choice is cleared before the default is
    // checked.
    setPrinterInUse(QString());
    // Qualified, because inside this slot the bare name would find the slot itself.
    QCOMPARE(rv::report::printerInUse(), QStringLiteral("EPSON LQ-630K")); // the system's default
    setPrinterInUse(QStringLiteral("HP1"));
    QCOMPARE(rv::report::printerInUse(), QStringLiteral("HP1"));
    // Takes HP1 off the list. The choice is checked against the installed printers when it is
    // read, not just when it is set.
    sys.list.removeLast(); // no longer installed
    QCOMPARE(rv::report::printerInUse(), QStringLiteral("EPSON LQ-630K"));
    // sys is a local object, so the global pointer to it is reset before it goes out of scope.
    setPrinterSystem(nullptr);
}

QTEST_MAIN(TstPrinters)
#include "tst_printers.moc"
