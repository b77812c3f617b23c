// The printer and paper setup: the setup lines per paper option, the paper
// number, the printer list, the window's opening, its bound options and the
// apply that writes the paper form, the six layouts and prtset.
#include "core/forms.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "report/report.h"
#include "shell/printersetupwindow.h"
#include "support/shots.h"
#include "support/companyfixture.h"
#include "support/dialogframe.h"
#include "support/testui.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

using namespace rv;
using namespace rv::report;
using namespace rv::shell;
using namespace rv::test;

namespace {

// Checks the printer setup from its pure helpers up to the whole window. The helper tests pass
// literal values to the line, paper, size and list functions and compare the results. The window
// tests build a Rig, which gives them a fresh database, a fake printer system and temporary copies
// of the layouts, then store a prtset row, open the window through doform and click in it.
// Afterwards they read the row, the layout files and the recorded messages back. The stored row
// and the printer list have to be set before the window opens, because the window fills its fields
// from them. After a close, settle() has to run before a pointer to the window can be tested for
// null.
const QString kEpson = QStringLiteral("Epson LQ-630K");
// The two leading backslashes mark a network printer. Such a name is listed with a blank in front,
// and no paper form can be added to it.
const QString kNet = QStringLiteral("\\\\SRV\\LQ1600");

// Replaces what the machine would report, the printers and the driver's papers, with fixed
// answers. Forms are still stored by the base class in the workstation database, so a test can
// read back what an apply added.
class FakePrinters : public LocalFormsPrinterSystem {
public:
    using LocalFormsPrinterSystem::LocalFormsPrinterSystem;
    // The order matters: the first entry is the default printer, and the tests address the network
    // printer as index 2. The mixed case of the first name lets the tests see where names are
    // turned to upper case.
    QList<PrinterEntry> list{{kEpson, QStringLiteral("usb://EPSON/LQ-630K"), true},
                             {QStringLiteral("HP1"), QStringLiteral("USB001"), false},
                             {kNet, kNet, false}};
    bool refuseAdd = false;

    QList<PrinterEntry> printers() const override { return list; }
    QString defaultPrinter() const override { return list.isEmpty() ? QString() : list.first().name; }
    QList<PaperEntry> driverPapers(const QString &printer) const override
    {
        // An unknown printer has no papers at all, not even A4.
        if (findPrinter(printer).isEmpty())
            return {};
        // Sizes are in thousandths of a millimetre, so 210000 is 210 mm. DOZAZEV is left out on
        // purpose: the 256 expected by the dot-matrix apply can then only come from the form that
        // the apply added.
        return {{9, QStringLiteral("A4"), 210000, 297000}, {11, QStringLiteral("A5"), 148000, 210000}};
    }
    FormError addForm(const QString &printer, PaperForm form) override
    {
        // A refusal returns before the base class is reached, so no form is stored and the test
        // finds a form width of 0.
        return refuseAdd ? FormError::StoreFailed : LocalFormsPrinterSystem::addForm(printer, form);
    }
};

QString joined(const QStringList &l)
{
    return l.join(QLatin1Char('|'));
}

// Everything a window test needs, built anew for each data row. The base class comes first because
// the printers member takes the workstation database, ws.local(), while it is being constructed.
struct Rig : CompanyFixture {
    TestUi ui;
    FakePrinters printers{&ws.local()};
    QTemporaryDir layouts;
    // The bytes of each copied layout by name. A test that damages a file on purpose updates its
    // entry here, so that layoutsUnchanged() compares with the damaged state.
    QMap<QString, QByteArray> original;

    Rig()
        : CompanyFixture(DbKind::Sqlite, false)
    {
        // The printer system is a process-wide pointer to a member of this object, hence the reset
        // in the destructor, whose body runs while the member still exists.
        setPrinterSystem(&printers);
        for (const QString &name : setupLayouts()) {
            const QString from = QStringLiteral(RAVELYN_SOURCE_DIR "/reports/") + name + QStringLiteral(".json");
            // The apply rewrites layout files, so it is given copies. The search path set below
            // points at the temporary folder alone, which keeps the source tree's reports out of
            // reach.
            QFile::copy(from, layouts.filePath(name + QStringLiteral(".json")));
            original.insert(name, file(name));
        }
        setSearchPath({layouts.path()});
        registerForm(forms::PrinterSetup, &PrinterSetupWindow::openForm);
    }
    ~Rig() { setPrinterSystem(nullptr); }
    bool ok() const { return CompanyFixture::ok() && layouts.isValid(); }

    QByteArray file(const QString &name) const
    {
        QFile f(layouts.filePath(name + QStringLiteral(".json")));
        // A missing file, or a folder of that name, reads as empty bytes instead of failing.
        // missingLayout() and allOrNothing() both create such a state.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString setupOf(const QString &name) const
    {
        Layout l;
        QString err;
        // A layout that does not load yields the error text, so a failed comparison prints the
        // reason in place of a bare mismatch.
        return loadLayout(layouts.filePath(name + QStringLiteral(".json")), &l, &err) ? l.printerSetup : err;
    }
    bool layoutsUnchanged() const
    {
        // Compares bytes, not parsed layouts, so even a rewrite with the same meaning counts as a
        // change. A name without an entry in original stands for empty bytes and matches a file
        // that is absent.
        for (const QString &name : setupLayouts())
            if (file(name) != original.value(name))
                return false;
        return true;
    }
    // Reads the database on every call. A map taken before a click does not show what the click
    // stored, so the tests call this again after each step.
    QVariantMap row() { return ws.local().prtsetRow(); }
    void setRow(const QVariantMap &fields) { QVERIFY(ws.local().updatePrtset(fields)); }
    // Goes by the form name, as the program does, and not through the class. The result is null if
    // another kind of window comes back or if it is not exposed in time; callers check it before
    // use.
    PrinterSetupWindow *open()
    {
        auto *w = qobject_cast<PrinterSetupWindow *>(doform(QStringLiteral("setprint")));
        if (w && !QTest::qWaitForWindowExposed(w))
            return nullptr;
        return w;
    }
};

void settle()
{
    // A closed window is deleted through a deferred event, which waits for the event loop. Sending
    // those events here makes a QPointer to the window null at once; without this the isNull()
    // checks would run too early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test calls each slot once per row of the slot named with _data, and a failed check ends only
// that row. The slots share no members, so what passes between them is the process-wide state that
// each Rig sets again.
class TstPrinterSetup : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void paperNumbers_data();
    void paperNumbers();
    void sizes_data();
    void sizes();
    void printerList_data();
    void printerList();
    void windows9x_data();
    void windows9x();
    void printerForPrint_data();
    void printerForPrint();
    void opening_data();
    void opening();
    void optionsShowSizes();
    void dialogFrame();
    void boundOptions();
    void apply_data();
    void apply();
    void missingLayout();
    void allOrNothing_data();
    void allOrNothing();
    void missingOptionsRow();
};

void TstPrinterSetup::lines_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("A4") << 1 << "DRIVER=winspool|DEVICE=HP1|OUTPUT=USB001|ORIENTATION=0|PAPERSIZE=9";
    // Only this option uses the paper number handed in: 257 appears as both PAPERSIZE and ASCII,
    // while A4 keeps 9 and A5 keeps 11 for the same argument.
    QTest::newRow("dot-matrix")
        << 2
        << "DRIVER=winspool|DEVICE=HP1|OUTPUT=USB001|ORIENTATION=0|PAPERSIZE=257|ASCII=257|COPIES=1|"
           "DEFAULTSOURCE=15|PRINTQUALITY=360|COLOR=2|YRESOLUTION=360|TTOPTION=2|COLLATE=0";
    // Length and width are in tenths of a millimetre: 1485 is 148.5 mm and 2100 is 210 mm.
    QTest::newRow("A5") << 3
                        << "DRIVER=winspool|DEVICE=HP1|OUTPUT=USB001|ORIENTATION=1|PAPERSIZE=11|"
                           "PAPERLENGTH=1485|PAPERWIDTH=2100|COLOR=1";
}

void TstPrinterSetup::lines()
{
    QFETCH(int, option);
    QFETCH(QString, expected);
    // The blanks around the name and after the port must be gone in the result, since the expected
    // lines hold DEVICE=HP1 and OUTPUT=USB001.
    QCOMPARE(joined(setupLines(option, QStringLiteral(" HP1 "), QStringLiteral("USB001  "), 257)), expected);
}

void TstPrinterSetup::paperNumbers_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("papers"); // name=number,...
    QTest::addColumn<int>("expected");   // -1: none
    // A4 and A5 have fixed numbers, so an empty paper list still gives 9 and 11. Only option 2 has
    // to find its paper in the list.
    QTest::newRow("A4") << 1 << "" << 9;
    QTest::newRow("A5") << 3 << "" << 11;
    QTest::newRow("custom") << 2 << "A4=9,DOZAZEV=256" << 256;
    // Both names begin with DOZAZEV, and the earlier entry wins: 258, although the later one
    // matches the name exactly.
    QTest::newRow("first by prefix") << 2 << "DOZAZEV (1)=258,DOZAZEV=256" << 258;
    // The zero character inside the name has to be ignored, or the prefix would not match and the
    // result would be none.
    QTest::newRow("zero characters") << 2 << QStringLiteral("DOZ") + QChar(0) + QStringLiteral("AZEV=300") << 300;
    QTest::newRow("not offered") << 2 << "A4=9,A5=11" << -1;
    QTest::newRow("no paper list") << 2 << "" << -1;
}

void TstPrinterSetup::paperNumbers()
{
    QFETCH(int, option);
    QFETCH(QString, papers);
    QFETCH(int, expected);
    QList<PaperEntry> list;
    for (const QString &p : papers.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << PaperEntry{p.section(QLatin1Char('='), 1).toInt(), p.section(QLatin1Char('='), 0, 0), {}};
    // No number is an empty optional, shown as -1 so that one int column can hold both outcomes.
    QCOMPARE(paperNumber(option, list).value_or(-1), expected);
}

void TstPrinterSetup::sizes_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("expected");
    // Inches: exact quotients, shown here to twelve places.
    QTest::newRow("21.00 cm in inches") << "inches" << "21.00" << 0 << "8.261211644375";
    QTest::newRow("13.98 cm in inches") << "inches" << "13.98" << 0 << "5.499606608969";
    // The size is rounded to two decimals before the division: 20.995 becomes 21.00, and 21.00 /
    // 2.542 gives the same quotient as the first row.
    QTest::newRow("inches of two decimals") << "inches" << "20.995" << 0 << "8.261211644375";
    QTest::newRow("stored two decimals") << "value" << "20.995" << 0 << "21";
    QTest::newRow("arrow up") << "arrow" << "13.98" << 1 << "13.99";
    // One step is 0.01 cm. The height stays within 13.95 and 14.05, so a step up from 14.05
    // changes nothing.
    QTest::newRow("arrow at top") << "arrow" << "14.05" << 1 << "14.05";
    // The step is taken first and the limit applied after it: 14.90 down one is 14.89, which falls
    // back to 14.05. In the next row 13.10 up one is 13.11, which is raised to 13.95.
    QTest::newRow("typed above, arrow down") << "arrow" << "14.90" << -1 << "14.05";
    QTest::newRow("typed below, arrow up") << "arrow" << "13.10" << 1 << "13.95";
    QTest::newRow("arrow down") << "arrow" << "13.96" << -3 << "13.95";
    // Five steps from 23.99 would be 24.04; the width ends at 24.
    QTest::newRow("width arrow") << "width arrow" << "23.99" << 5 << "24";
}

void TstPrinterSetup::sizes()
{
    QFETCH(QString, what);
    QFETCH(QString, value);
    QFETCH(int, steps);
    QFETCH(QString, expected);
    const Decimal v = Decimal::lenient(value);
    const Decimal got = what == QLatin1String("inches")        ? formInches(v)
                        : what == QLatin1String("value")       ? sizeValue(v)
                        : what == QLatin1String("width arrow") ? widthRange().stepped(v, steps)
                                                               : heightRange().stepped(v, steps);
    // Twelve places are an upper limit for the text, not a padding, which is why whole values are
    // expected as 21 and 24.
    QCOMPARE(got.toString(12), expected);
}

void TstPrinterSetup::printerList_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("found");
    QTest::newRow("exact") << "HP1" << 1;
    QTest::newRow("lower case, blanks") << "  epson lq-630k " << 0;
    // A saved name may be just the beginning of the listed one, and case and outer blanks do not
    // count. An empty name would be a prefix of everything, so it has a row of its own that must
    // find nothing.
    QTest::newRow("prefix") << "EPSON" << 0;
    QTest::newRow("network") << "\\\\SRV" << 2;
    QTest::newRow("not installed") << "HP2" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TstPrinterSetup::printerList()
{
    QFETCH(QString, saved);
    QFETCH(int, found);
    const QList<PrinterEntry> installed{{kEpson, QStringLiteral("usb://x"), true},
                                        {QStringLiteral("hp1"), QStringLiteral("\\\\PS\\HP1"), false},
                                        {kNet, kNet, false}};
    const QList<PrinterEntry> listed = listedPrinters(installed);
    QStringList shown;
    for (const auto &p : listed)
        shown << p.name + QLatin1Char('@') + p.port;
    // Names come out in upper case, and a name or port that begins with two backslashes gets a
    // blank in front. The order of the installed printers is kept, so an index into one list fits
    // the other.
    QCOMPARE(joined(shown), QStringLiteral("EPSON LQ-630K@usb://x|HP1@ \\\\PS\\HP1| \\\\SRV\\LQ1600@ \\\\SRV\\LQ1600"));
    QCOMPARE(findSavedPrinter(listed, saved), found);
}

void TstPrinterSetup::windows9x_data()
{
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("nine");
    QTest::newRow("98") << "Windows 4.10" << true;
    QTest::newRow("NT") << "Windows NT 4.0" << false;
    QTest::newRow("2000") << "Windows 5.00" << false;
    QTest::newRow("Vista") << "Windows 6.00" << false;
    QTest::newRow("7") << "Windows 7" << false;
    QTest::newRow("8") << "Windows 8" << false;
}

void TstPrinterSetup::windows9x()
{
    QFETCH(QString, os);
    QFETCH(bool, nine);
    QCOMPARE(isWindows9x(os), nine);
    // The hint must stay off on the system that runs the tests, whatever the version strings above
    // give.
    QVERIFY(!showWin9xHint());
}

void TstPrinterSetup::printerForPrint_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inUse");
    QTest::newRow("named") << "  HP1 " << "HP1" << "HP1";
    // An empty stored name is returned as empty, yet the printer in use is then the system
    // default, here the first entry of the fake list.
    QTest::newRow("empty: the printer in use") << "" << "" << kEpson;
    QTest::newRow("blanks only") << "   " << "" << kEpson;
}

void TstPrinterSetup::printerForPrint()
{
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QFETCH(QString, inUse);
    Rig rig;
    QVERIFY(rig.ok());
    // The printer in use is kept for the whole process. Clearing it first, and again at the end,
    // stops one row's choice from showing up in the next.
    setPrinterInUse(QString());
    rig.setRow({{QStringLiteral("打印机名称"), stored}});
    QCOMPARE(shell::printerForPrint(rig.ws.local()), name);
    QCOMPARE(shell::printerForPrint(), name);
    QCOMPARE(selectPrinterForPrint(), name);
    QCOMPARE(printerInUse(), inUse);
    setPrinterInUse(QString());
}

void TstPrinterSetup::opening_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("inUse");
    QTest::addColumn<QString>("port");
    QTest::addColumn<double>("shownWidth");
    QTest::addColumn<double>("shownHeight");
    QTest::newRow("saved, sizes") << "HP1" << 22.5 << 14.01 << true << "HP1" << "USB001" << 22.5 << 14.01;
    // The saved text is shown in upper case as it stands, EPSON and not the full name, while the
    // port comes from the printer that the prefix finds. Stored sizes of 0 are replaced by 21.0
    // and 13.98.
    QTest::newRow("saved, no sizes") << "epson" << 0.0 << 0.0 << true << "EPSON" << "usb://EPSON/LQ-630K" << 21.0
                                     << 13.98;
    // Stored sizes count only together with an installed printer: 22.5 and 14.01 are in the row,
    // but the defaults are shown.
    QTest::newRow("not installed") << "HP9" << 22.5 << 14.01 << true << "" << "" << 21.0 << 13.98;
    QTest::newRow("never set") << "" << 0.0 << 0.0 << true << "" << "" << 21.0 << 13.98;
    QTest::newRow("no printer") << "HP1" << 22.5 << 14.01 << false << "没有安装打印机" << "未知" << 21.0 << 13.98;
}

void TstPrinterSetup::opening()
{
    QFETCH(QString, saved);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, installed);
    QFETCH(QString, inUse);
    QFETCH(QString, port);
    QFETCH(double, shownWidth);
    QFETCH(double, shownHeight);
    Rig rig;
    QVERIFY(rig.ok());
    // The list has to be emptied before the window opens, since the expected texts and the
    // disabled printer box are checked right after opening.
    if (!installed)
        rig.printers.list.clear();
    rig.setRow({{QStringLiteral("打印机名称"), saved}, {QStringLiteral("纸宽"), width}, {QStringLiteral("纸高"), height}});
    QPointer<PrinterSetupWindow> w = rig.open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("设置打印机"));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->windowModality(), Qt::ApplicationModal);
    // Asking for the form again must give back the open window, not a second one.
    QCOMPARE(doform(QStringLiteral("setprint")), w.data());
    QCOMPARE(w->inUseBox()->text(), inUse);
    QCOMPARE(w->portBox()->text(), port);
    QCOMPARE(w->printerBox()->isEnabled(), installed);
    QCOMPARE(w->printerBox()->currentText(), installed ? inUse : QString());
    QCOMPARE(w->widthField()->value(), shownWidth);
    QCOMPARE(w->heightField()->value(), shownHeight);
    QVERIFY(!w->sizeBlock()->isVisible());
    QVERIFY(!w->win9xBlock()->isVisible());
    if (installed)
        QCOMPARE(w->printerBox()->itemText(2), QStringLiteral(" \\\\SRV\\LQ1600"));
    // The size block is hidden until option 2 is clicked, so the click brings it into the picture.
    if (QByteArray(QTest::currentDataTag()) == "saved, sizes") {
        w->optionButton(2)->click();
        shot(w, QStringLiteral("setprint"));
    }
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    settle();
    QVERIFY(w.isNull());
    QVERIFY(rig.ui.messages.isEmpty());
    QVERIFY(rig.layoutsUnchanged());
    // Opening and closing must store nothing in place of the saved name, even when the window
    // showed it in upper case or not at all.
    QCOMPARE(rig.row().value(QStringLiteral("打印机名称")).toString(), saved);
}

void TstPrinterSetup::optionsShowSizes()
{
    Rig rig;
    QVERIFY(rig.ok());
    rig.setRow({{QStringLiteral("op11"), 2}});
    PrinterSetupWindow *w = rig.open();
    QVERIFY(w);
    // The stored option is checked on opening, but the size block waits for a click. The first
    // step below therefore clicks the button that is already checked and expects the block to
    // appear.
    QVERIFY(w->optionButton(2)->isChecked());
    QVERIFY(!w->sizeBlock()->isVisible());
    const struct {
        int option;
        bool shown;
    } steps[] = {{2, true}, {1, false}, {2, true}, {3, false}, {3, false}};
    for (const auto &s : steps) {
        QTest::mouseClick(w->optionButton(s.option), Qt::LeftButton);
        QCOMPARE(w->sizeBlock()->isVisible(), s.shown);
        QCOMPARE(w->widthField()->isVisible(), s.shown);
        // The option is stored with the click itself, without the OK button.
        QCOMPARE(rig.row().value(QStringLiteral("op11")).toInt(), s.option);
    }
    w->close();
    settle();
}

// A dialog's frame on the main window, back when minimised.
void TstPrinterSetup::dialogFrame()
{
    Rig rig;
    QVERIFY(rig.ok());
    MainFrame frame;
    frame.setWindowTitle(QStringLiteral("Ravelyn"));
    setMainFrame(&frame);
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    PrinterSetupWindow *w = rig.open();
    QVERIFY(w);
    // Faults are collected as text and reported last. A failing check here would leave the
    // function at once and skip the close and the reset of the main frame pointer, which refers to
    // a local object.
    QString fault = dialogFrameFault(w, &frame);
    if (fault.isEmpty())
        fault = minimiseFault(w);
    w->close();
    settle();
    setMainFrame(nullptr);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TstPrinterSetup::boundOptions()
{
    Rig rig;
    QVERIFY(rig.ok());
    rig.setRow({{QStringLiteral("打印机名称"), QStringLiteral("HP1")}, {QStringLiteral("op6"), 0},
                {QStringLiteral("op7"), 40}, {QStringLiteral("纸张编号"), 9}});
    QPointer<PrinterSetupWindow> w = rig.open();
    QVERIFY(w);
    QCOMPARE(w->rowsBox()->text(), QStringLiteral("40"));
    QTest::mouseClick(w->twoColumnsBox(), Qt::LeftButton);
    QCOMPARE(rig.row().value(QStringLiteral("op6")).toInt(), 1);
    w->rowsBox()->setFocus();
    // Without the selection the typed digits would join the old 40 instead of replacing it.
    w->rowsBox()->selectAll();
    QTest::keyClicks(w->rowsBox(), QStringLiteral("36"));
    // The printer box is not bound to the row: its text counts only when OK is clicked, so after a
    // plain close HP1 must still be stored. The row count typed above must be stored by then.
    w->printerBox()->setEditText(QStringLiteral("EPSON LQ-630K"));
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    settle();
    QVERIFY(w.isNull());
    const QVariantMap row = rig.row();
    QCOMPARE(row.value(QStringLiteral("op7")).toInt(), 36);
    QCOMPARE(row.value(QStringLiteral("op6")).toInt(), 1);
    QCOMPARE(row.value(QStringLiteral("打印机名称")).toString(), QStringLiteral("HP1"));
    QCOMPARE(row.value(QStringLiteral("纸张编号")).toInt(), 9);
    QVERIFY(rig.layoutsUnchanged());
    QVERIFY(rig.ui.messages.isEmpty());
}

void TstPrinterSetup::apply_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("refuseAdd");
    QTest::addColumn<QString>("messages"); // title:text|...
    QTest::addColumn<QString>("lines");    // written into every layout; empty: nothing written
    QTest::addColumn<qint64>("formWidth"); // of the DOZAZEV form afterwards; 0: none

    const QString done = QStringLiteral("完成:打印机设置已经成功应用!");
    const QString refused = QStringLiteral("失败:保存设置失败!请重新启动打印机后再试!");
    // The form is added for A4 too, although its paper number is fixed. 21.00 / 2.542 inches at
    // 25400 thousandths of a millimetre each is 209834.8, rounded to 209835.
    QTest::newRow("A4 on the saved printer")
        << 1 << "HP1" << false << done << "DRIVER=winspool|DEVICE=HP1|OUTPUT=USB001|ORIENTATION=0|PAPERSIZE=9"
        << qint64(209835);
    QTest::newRow("another printer, its own port")
        << 1 << "EPSON LQ-630K" << false << done
        << "DRIVER=winspool|DEVICE=EPSON LQ-630K|OUTPUT=usb://EPSON/LQ-630K|ORIENTATION=0|PAPERSIZE=9"
        << qint64(209835);
    QTest::newRow("dot-matrix, first setup")
        << 2 << " HP1 " << false << done
        << "DRIVER=winspool|DEVICE=HP1|OUTPUT=USB001|ORIENTATION=0|PAPERSIZE=256|ASCII=256|COPIES=1|"
           "DEFAULTSOURCE=15|PRINTQUALITY=360|COLOR=2|YRESOLUTION=360|TTOPTION=2|COLLATE=0"
        << qint64(209835);
    QTest::newRow("A5") << 3 << "HP1" << false << done
                        << "DRIVER=winspool|DEVICE=HP1|OUTPUT=USB001|ORIENTATION=1|PAPERSIZE=11|"
                           "PAPERLENGTH=1485|PAPERWIDTH=2100|COLOR=1"
                        << qint64(209835);
    // A network printer gets no form, so option 2 finds no paper number and the apply stops before
    // anything is written. The next row shows that A4 on the same printer goes through.
    QTest::newRow("network printer: no form, no custom paper")
        << 2 << " \\\\SRV\\LQ1600" << false
        << QStringLiteral("提示:打印机:\\\\SRV\\LQ1600        不支持此尺寸的自定义纸,请重新设置!") << "" << qint64(0);
    QTest::newRow("network printer, A4")
        << 1 << " \\\\SRV\\LQ1600" << false << done
        << "DRIVER=winspool|DEVICE=\\\\SRV\\LQ1600|OUTPUT=\\\\SRV\\LQ1600|ORIENTATION=0|PAPERSIZE=9" << qint64(0);
    QTest::newRow("form refused, dot-matrix") << 2 << "HP1" << true << refused << "" << qint64(0);
    // Two messages in this order: the refused form is reported, then the apply goes on and
    // succeeds, because paper 9 does not depend on the form.
    QTest::newRow("form refused, A4: the paper is not needed")
        << 1 << "HP1" << true << refused + QLatin1Char('|') + done
        << "DRIVER=winspool|DEVICE=HP1|OUTPUT=USB001|ORIENTATION=0|PAPERSIZE=9" << qint64(0);
    QTest::newRow("not installed") << 1 << "HP2" << false
                                   << QStringLiteral("提示:打印机:HP2        没有安装,请重新选择!") << "" << qint64(0);
    QTest::newRow("empty") << 1 << "  " << false << QStringLiteral("提示:请选择好打印机!!") << "" << qint64(0);
}

void TstPrinterSetup::apply()
{
    QFETCH(int, option);
    QFETCH(QString, chosen);
    QFETCH(bool, refuseAdd);
    QFETCH(QString, messages);
    QFETCH(QString, lines);
    QFETCH(qint64, formWidth);
    Rig rig;
    QVERIFY(rig.ok());
    rig.printers.refuseAdd = refuseAdd;
    const QVariantMap before{{QStringLiteral("打印机名称"), QStringLiteral("HP1")},
                             {QStringLiteral("端口"), QStringLiteral("USB001")},
                             {QStringLiteral("纸宽"), 0},
                             {QStringLiteral("纸高"), 0},
                             {QStringLiteral("纸张编号"), 9},
                             {QStringLiteral("op11"), option == 1 ? 3 : 1}};
    rig.setRow(before);
    QPointer<PrinterSetupWindow> w = rig.open();
    QVERIFY(w);
    QTest::mouseClick(w->optionButton(option), Qt::LeftButton);
    QCOMPARE(rig.row().value(QStringLiteral("op11")).toInt(), option);
    w->printerBox()->setEditText(chosen);
    for (const QString &m : messages.split(QLatin1Char('|')))
        rig.ui.expectMessage(m.section(QLatin1Char(':'), 1));
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    settle();

    QStringList got;
    for (const auto &m : rig.ui.messages)
        got << m.title + QLatin1Char(':') + m.text;
    QCOMPARE(joined(got), messages);
    for (const auto &m : rig.ui.messages)
        QCOMPARE(m.icon, m.title == QStringLiteral("完成")   ? MsgIcon::Information
                         : m.title == QStringLiteral("失败") ? MsgIcon::Stop
                                                             : MsgIcon::Warning);
    const QString printer = chosen.trimmed();
    const QVariantMap row = rig.row();
    // Gives the name as the printer system spells it, needed to look up the forms: the chosen
    // EPSON LQ-630K is installed as Epson LQ-630K. It is empty for a printer that is not
    // installed.
    const QString installed = rig.printers.findPrinter(printer);
    const QList<PaperForm> forms = installed.isEmpty() ? QList<PaperForm>() : rig.printers.forms(installed);
    QCOMPARE(forms.isEmpty() ? qint64(0) : forms.first().width, formWidth);
    if (formWidth)
        QCOMPARE(forms.first().height, qint64(139690)); // 13.98 cm by 2.542
    if (lines.isEmpty()) {
        QVERIFY(!w.isNull()); // stays open for another choice
        QVERIFY(rig.layoutsUnchanged());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key() != QLatin1String("op11"))
                QCOMPARE(row.value(it.key()).toString(), it.value().toString());
        w->close();
        settle();
        return;
    }
    QVERIFY(w.isNull());
    const QStringList l = lines.split(QLatin1Char('|'));
    for (const QString &name : setupLayouts())
        QCOMPARE(rig.setupOf(name), printerSetupBlock(l));
    QCOMPARE(row.value(QStringLiteral("打印机名称")).toString(), printer);
    // Cuts off OUTPUT=, seven characters; the paper number below loses PAPERSIZE=, ten characters.
    // The row must hold the same port and number as the layouts.
    QCOMPARE(row.value(QStringLiteral("端口")).toString(), l.at(2).mid(7));
    // The row started with 0 for both sizes, so these are the defaults shown in the window, stored
    // by the apply.
    QCOMPARE(row.value(QStringLiteral("纸宽")).toDouble(), 21.0);
    QCOMPARE(row.value(QStringLiteral("纸高")).toDouble(), 13.98);
    QCOMPARE(row.value(QStringLiteral("纸张编号")).toString(), l.at(4).mid(10));
    QCOMPARE(row.value(QStringLiteral("op11")).toInt(), option);
}

void TstPrinterSetup::missingLayout()
{
    Rig rig;
    QVERIFY(rig.ok());
    rig.setRow({{QStringLiteral("打印机名称"), QStringLiteral("HP1")}, {QStringLiteral("纸张编号"), 9}});
    // Two layouts are removed, but a single message naming gyd is expected: the apply ends at the
    // first one it misses.
    QVERIFY(QFile::remove(rig.layouts.filePath(QStringLiteral("clmx.json"))));
    rig.original.remove(QStringLiteral("clmx"));
    QVERIFY(QFile::remove(rig.layouts.filePath(QStringLiteral("gyd.json"))));
    rig.original.remove(QStringLiteral("gyd"));
    // The workstation's folder is searched, never the installed layouts.
    setSearchPath(defaultSearchPath(rig.layouts.path()));
    // Taken before the apply and compared after it, to prove that the installed gyd was not used
    // and rewritten in place of the missing one.
    const QByteArray installed = [] {
        QFile f(QStringLiteral(RAVELYN_SOURCE_DIR "/reports/gyd.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QPointer<PrinterSetupWindow> w = rig.open();
    QVERIFY(w);
    QTest::mouseClick(w->optionButton(3), Qt::LeftButton);
    rig.ui.expectMessage(QStringLiteral("找不到报表格式文件: gyd"));
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    QCOMPARE(rig.ui.messageTexts(), QStringList{QStringLiteral("找不到报表格式文件: gyd")});
    QFile installedNow(QStringLiteral(RAVELYN_SOURCE_DIR "/reports/gyd.json"));
    QVERIFY(installedNow.open(QIODevice::ReadOnly));
    QCOMPARE(installedNow.readAll(), installed);
    QCOMPARE(rig.ui.messages.first().title, QStringLiteral("失败"));
    for (const QString &name : {QStringLiteral("pfd"), QStringLiteral("canliang"), QStringLiteral("clhz"),
                                QStringLiteral("chd")})
        QCOMPARE(rig.file(name), rig.original.value(name));
    // A completed apply with option 3 would have stored 11.
    QCOMPARE(rig.row().value(QStringLiteral("纸张编号")).toInt(), 9);
    // Forgets the apply's message, so that the texts checked below are the designer's alone.
    rig.ui.clear();
    // The designer cannot open a missing sheet layout either.
    rig.ui.expectMessageContaining(QStringLiteral("报表格式文件不能打开!\n"));
    QTest::mouseClick(w->designButton(), Qt::LeftButton);
    QVERIFY(rig.ui.messageTexts().join(QLatin1Char('|')).startsWith(QStringLiteral("报表格式文件不能打开!\n")));
    QVERIFY(!w.isNull());
    w->close();
    settle();
}

void TstPrinterSetup::allOrNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // its start; the file it names follows
    QTest::newRow("a layout cannot be read") << "folder" << QStringLiteral("保存设置失败!\n报表格式文件 ");
    QTest::newRow("a layout is not one") << "broken" << QStringLiteral("保存设置失败!\n报表格式文件 ");
    QTest::newRow("prtset cannot be stored") << "prtset" << QStringLiteral("保存设置失败!\n");
}

void TstPrinterSetup::allOrNothing()
{
    // Six layouts and prtset change together or not at all.
    QFETCH(QString, fault);
    QFETCH(QString, message);
    Rig rig;
    QVERIFY(rig.ok());
    const QVariantMap before{{QStringLiteral("打印机名称"), QStringLiteral("HP1")},
                             {QStringLiteral("端口"), QStringLiteral("USB001")},
                             {QStringLiteral("纸张编号"), 9}};
    rig.setRow(before);
    const QString chd = rig.layouts.filePath(QStringLiteral("chd.json"));
    if (fault == QLatin1String("folder")) {
        QVERIFY(QFile::remove(chd));
        // A folder under the layout's name exists but cannot be read as a file. Its entry in
        // original becomes empty, which is what file() returns for it.
        QVERIFY(QDir().mkdir(chd));
        rig.original[QStringLiteral("chd")] = QByteArray();
    } else if (fault == QLatin1String("broken")) {
        QFile f(chd);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Valid JSON, but an array and not a layout, so the failure comes from the content and not
        // from the parser.
        f.write("[1, 2]");
        f.close();
        rig.original[QStringLiteral("chd")] = "[1, 2]";
    }
    QPointer<PrinterSetupWindow> w = rig.open();
    QVERIFY(w);
    QTest::mouseClick(w->optionButton(3), Qt::LeftButton);
    if (fault == QLatin1String("prtset")) {
        QSqlQuery q(rig.ws.local().db());
        // The trigger aborts an update only if it sets the printer name. It is created after the
        // window has opened and the option is stored, so the apply is what meets it, and the
        // layouts must then be found with their old bytes.
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE OF \"打印机名称\" ON prtset"
                                      " BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    }
    // A printer other than the saved one, with option 3, would change name, port and paper number,
    // so a partly stored row could not pass for the old one.
    w->printerBox()->setEditText(QStringLiteral("EPSON LQ-630K"));
    rig.ui.expectMessageContaining(message);
    QTest::mouseClick(w->okButton(), Qt::LeftButton);
    settle();
    QCOMPARE(rig.ui.messages.size(), 1);
    QCOMPARE(rig.ui.messages.first().title, QStringLiteral("失败"));
    QVERIFY2(rig.ui.messages.first().text.startsWith(message), qPrintable(rig.ui.messages.first().text));
    // Only the layout faults can name a file; a failed store of the row has none to name.
    if (fault != QLatin1String("prtset"))
        QVERIFY2(rig.ui.messages.first().text.contains(chd), qPrintable(rig.ui.messages.first().text));
    QVERIFY(rig.layoutsUnchanged());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(rig.row().value(it.key()).toString(), it.value().toString());
    QVERIFY(!w.isNull());
    w->close();
    settle();
}

void TstPrinterSetup::missingOptionsRow()
{
    // A workstation whose prtset row has gone gets it again with its
    // defaults, and the setup opens.
    Rig rig;
    QVERIFY(rig.ok());
    QSqlQuery q(rig.ws.local().db());
    QVERIFY(q.exec(QStringLiteral("DELETE FROM prtset")));
    // Reading alone does not bring the row back, so the defaults found further down come from
    // opening the window.
    QVERIFY(rig.row().isEmpty());
    QPointer<PrinterSetupWindow> w = rig.open();
    QVERIFY(w);
    QCOMPARE(rig.ui.messages.size(), 0);
    const QVariantMap row = rig.row();
    QCOMPARE(row.value(QStringLiteral("op7")).toInt(), PrinterSetup::kDefaultRows);
    QCOMPARE(row.value(QStringLiteral("op11")).toInt(), int(PaperA4));
    QCOMPARE(row.value(QStringLiteral("op6")).toInt(), 0);
    QCOMPARE(row.value(QStringLiteral("打印机名称")).toString(), QString());
    // The window must show the restored defaults too, not just store them.
    QCOMPARE(w->rowsBox()->text(), QString::number(PrinterSetup::kDefaultRows));
    QVERIFY(w->optionButton(1)->isChecked());
    w->close();
    settle();
}

QTEST_MAIN(TstPrinterSetup)
#include "tst_printersetup.moc"
