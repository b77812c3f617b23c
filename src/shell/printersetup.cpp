/*
 * Keeps the workstation's printer choice and paper in the local prtset row and writes them into
 * the report layouts. PrinterSetup::load reads the row and the installed printers, and the three
 * setters store one option each at once. apply checks the chosen printer, remakes the custom
 * paper, rewrites the layouts and stores prtset last. It works with the paper option held in
 * m_op11, so setOp11 has to come before it. The free functions supply the setup lines, paper
 * numbers and size limits, and give the saved printer to the printing code.
 */
#include "shell/printersetup.h"
#include "core/decimal.h"
#include "core/numtext.h"
#include "db/session.h"
#include "fenkclass/printerform.h"
#include "local/localstore.h"
#include "report/report.h"
#include "report/reportlayout.h"


namespace rv::shell {

namespace {

const QString kName = QStringLiteral("打印机名称");
const QString kPort = QStringLiteral("端口");
const QString kWidth = QStringLiteral("纸宽");
const QString kHeight = QStringLiteral("纸高");
const QString kNumber = QStringLiteral("纸张编号");

// Two backslashes, the start of a network printer's name.
const QString kNetwork = QStringLiteral("\\\\");

// Centimetres in hundredths, the unit of the size fields.
Decimal hundredths(int n)
{
    return Decimal(n) / Decimal(100);
}

// Puts one blank before a network name: \\server\laser becomes the same text with a leading blank.
// Code that takes a name from the list has to trim it, as apply does.
QString withBlank(const QString &s)
{
    return s.startsWith(kNetwork) ? QLatin1Char(' ') + s : s;
}

} // namespace

QStringList setupLayouts()
{
    return {QStringLiteral("gyd"), QStringLiteral("pfd"), QStringLiteral("canliang"),
            QStringLiteral("clhz"), QStringLiteral("clmx"), QStringLiteral("chd")};
}

// Builds the printer lines for a layout. number is used for the dot matrix paper only; the other
// options write fixed sizes, 11 for A5 and 9 otherwise, which must agree with paperNumber because
// that result goes into prtset.
QStringList setupLines(int option, const QString &printer, const QString &port, int number)
{
    QStringList l{QStringLiteral("DRIVER=winspool"), QStringLiteral("DEVICE=") + printer.trimmed(),
                  QStringLiteral("OUTPUT=") + port.trimmed()};
    switch (option) {
    case PaperDotMatrix:
        l << QStringLiteral("ORIENTATION=0") << QStringLiteral("PAPERSIZE=%1").arg(number)
          << QStringLiteral("ASCII=%1").arg(number) << QStringLiteral("COPIES=1")
          << QStringLiteral("DEFAULTSOURCE=15") << QStringLiteral("PRINTQUALITY=360")
          << QStringLiteral("COLOR=2") << QStringLiteral("YRESOLUTION=360") << QStringLiteral("TTOPTION=2")
          << QStringLiteral("COLLATE=0");
        break;
    case PaperA5:
        l << QStringLiteral("ORIENTATION=1") << QStringLiteral("PAPERSIZE=11") << QStringLiteral("PAPERLENGTH=1485")
          << QStringLiteral("PAPERWIDTH=2100") << QStringLiteral("COLOR=1");
        break;
    default:
        l << QStringLiteral("ORIENTATION=0") << QStringLiteral("PAPERSIZE=9");
        break;
    }
    return l;
}

// Only the dot matrix option searches the printer's papers. No value means that the printer does
// not offer the custom paper, which apply turns into a refusal.
std::optional<int> paperNumber(int option, const QList<report::PaperEntry> &papers)
{
    if (option == PaperA5)
        return 11;
    if (option != PaperDotMatrix)
        return 9;
    for (const report::PaperEntry &p : papers) {
        QString name = p.name;
        // A NUL character inside the name would spoil the comparison. Text after the custom
        // paper's name does no harm, as only the beginning is compared.
        name.remove(QChar(0));
        if (name.startsWith(kCustomPaper))
            return p.number;
    }
    return std::nullopt;
}

Decimal formInches(const Decimal &cm)
{
    return cm.rounded(2) / (Decimal(2542) / Decimal(1000));
}

Decimal sizeValue(const Decimal &cm)
{
    return cm.rounded(2);
}

// Moves a size by whole steps, downwards when steps is negative, and holds it within the limits.
// With value 14.04, step 0.01, three steps and an upper limit of 14.05, the sum 14.07 is cut to
// 14.05. A value already outside the limits is pulled in even with zero steps.
Decimal arrowStep(const Decimal &value, int steps, const Decimal &step, const Decimal &low, const Decimal &high)
{
    const Decimal lo = low.rounded(2), hi = high.rounded(2);
    Decimal v = value.rounded(2) + step.rounded(2) * Decimal(steps);
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}

SizeRange widthRange()
{
    return {hundredths(900), hundredths(2400), hundredths(900), hundredths(2400), hundredths(1)};
}

// Unlike the width, the height has two different pairs of limits, 13.00 to 15.00 and 13.95 to
// 14.05. The default height of 13.98 lies within both.
SizeRange heightRange()
{
    return {hundredths(1300), hundredths(1500), hundredths(1395), hundredths(1405), hundredths(1)};
}

Decimal PrinterSetup::defaultWidth()
{
    return hundredths(2100);
}

Decimal PrinterSetup::defaultHeight()
{
    return hundredths(1398);
}

QList<report::PrinterEntry> listedPrinters(const QList<report::PrinterEntry> &installed)
{
    QList<report::PrinterEntry> out;
    // Each entry is taken by value, so the caller's list keeps its own spelling.
    for (report::PrinterEntry p : installed) {
        p.name = withBlank(p.name.toUpper());
        p.port = withBlank(p.port);
        out << p;
    }
    return out;
}

// Matches by beginning: a saved "laser" finds "LASER 2", and the first match in list order wins.
// Only the saved name is put in capitals here, so the listed names must already be.
int findSavedPrinter(const QList<report::PrinterEntry> &listed, const QString &saved)
{
    const QString s = saved.trimmed().toUpper();
    if (s.isEmpty()) // every name begins with the empty text: that is no choice
        return -1;
    for (int i = 0; i < listed.size(); ++i)
        if (listed.at(i).name.trimmed().startsWith(s))
            return i;
    return -1;
}

bool isWindows9x(const QString &osName)
{
    for (const char *nt : {"Windows NT", "Windows 5.", "Windows 6", "Windows 7", "Windows 8"})
        if (osName.startsWith(QLatin1String(nt)))
            return false;
    return true;
}

bool showWin9xHint()
{
    // The hint block is for Windows 9x only; this platform is never one.
    return false;
}

QStringList win9xHintLines()
{
    return {QStringLiteral("你用的是win98系统,请按以下方法设置:"),
            QStringLiteral("1.点击\"开始\"->\"设置\"->\"打印机\";"),
            QStringLiteral("2.在所用的打印机上点右键,选择\"属性\";"),
            QStringLiteral("3.在\"纸张\"中选择自定义纸张尺寸.")};
}

// Holds no printer name and no sizes, so a row made from it loads as no printer chosen, with the
// default sizes.
QVariantMap prtsetDefaults()
{
    return {{QStringLiteral("op6"), 0}, {QStringLiteral("op7"), PrinterSetup::kDefaultRows},
            {QStringLiteral("op9"), 0}, {QStringLiteral("op11"), PaperA4}};
}

// An empty text means that no printer is saved or that the local store is not open.
QString printerForPrint(const LocalStore &local)
{
    if (!local.isOpen())
        return {};
    return local.prtsetRow().value(kName).toString().trimmed();
}

QString printerForPrint()
{
    if (!hasSession() || !session().local)
        return {};
    return printerForPrint(*session().local);
}

QString selectPrinterForPrint()
{
    const QString name = printerForPrint();
    // Without a saved name the printer set in the report module stays as it is.
    if (!name.isEmpty())
        report::setPrinterInUse(name);
    return name;
}

// ---------------------------------------------------------------- the window's logic

PrinterSetup::PrinterSetup(LocalStore &local, report::PrinterSystem &printers)
    : m_local(local)
    , m_printers(printers)
{
}

Outcome PrinterSetup::load()
{
    QString err;
    // The row is inserted only when the read gave no error; a failed read must not add a second
    // row beside one that exists.
    QVariantMap row = m_local.isOpen() ? m_local.prtsetRow(&err) : QVariantMap();
    // The workstation's one row of print options: made again with its
    // defaults when it has gone.
    if (row.isEmpty() && err.isEmpty() && m_local.isOpen() && m_local.insertPrtset(prtsetDefaults(), &err))
        row = m_local.prtsetRow(&err);
    if (row.isEmpty())
        return Outcome::refused(
            QStringLiteral("读取打印设置失败!\n%1").arg(err.isEmpty() ? QStringLiteral("prtset: no row") : err));
    m_op6 = numberOf(row.value(QStringLiteral("op6"))).toInt() != 0;
    m_op7 = numberOf(row.value(QStringLiteral("op7"))).toInt();
    m_op11 = numberOf(row.value(QStringLiteral("op11"))).toInt();
    // Corrected in memory only; the row keeps its value until setOp11 stores another.
    if (m_op11 < PaperA4 || m_op11 > PaperA5)
        m_op11 = PaperA4;

    // The lookup runs on the names before the network entries get their blank.
    QList<report::PrinterEntry> upper;
    for (report::PrinterEntry p : m_printers.printers()) {
        p.name = p.name.toUpper();
        upper << p;
    }
    // Set back before the search, so a saved printer that is no longer installed leaves no printer
    // and the default sizes, whatever sizes the row holds.
    m_inUse.clear();
    m_port.clear();
    m_width = defaultWidth();
    m_height = defaultHeight();
    const int found = findSavedPrinter(upper, row.value(kName).toString());
    if (found >= 0) {
        // The name in use is the saved text, which may be only the beginning of the installed
        // name; the port comes from the entry found.
        m_inUse = row.value(kName).toString().trimmed().toUpper();
        m_port = upper.at(found).port;
        const Decimal w = numberOf(row.value(kWidth)), h = numberOf(row.value(kHeight));
        // A size of zero counts as not stored.
        m_width = w.isZero() ? defaultWidth() : w.rounded(2);
        m_height = h.isZero() ? defaultHeight() : h.rounded(2);
    }
    m_listed = listedPrinters(m_printers.printers());
    return {};
}

QStringList PrinterSetup::listedNames() const
{
    QStringList out;
    for (const auto &p : m_listed)
        out << p.name;
    return out;
}

bool PrinterSetup::store(const QVariantMap &fields, QString *error)
{
    return m_local.isOpen() && m_local.updatePrtset(fields, error);
}

Outcome PrinterSetup::setOp6(bool on)
{
    // The member follows only when the row was written, so the two stay equal; the refusal carries
    // no message. setOp7 and setOp11 work the same way.
    if (!store({{QStringLiteral("op6"), on ? 1 : 0}}, nullptr))
        return Outcome::refused({});
    m_op6 = on;
    return {};
}

Outcome PrinterSetup::setOp7(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Blanks around the number are allowed and zero is valid. Empty text, "abc" and "-1" are
    // refused before anything is stored.
    if (!ok || n < 0 || !store({{QStringLiteral("op7"), n}}, nullptr))
        return Outcome::refused({});
    m_op7 = n;
    return {};
}

Outcome PrinterSetup::setOp11(int option)
{
    // The check takes PaperA4 as the lowest option and PaperA5 as the highest, as load does; a new
    // option has to lie between them or both places need changing.
    if (option < PaperA4 || option > PaperA5 || !store({{QStringLiteral("op11"), option}}, nullptr))
        return Outcome::refused({});
    m_op11 = option;
    return {};
}

Outcome PrinterSetup::apply(const QString &chosen, const Decimal &widthCm, const Decimal &heightCm)
{
    // Gathers the messages of the whole run, so an earlier warning about the custom paper is still
    // told together with the final result.
    Outcome told;
    // The messages met so far, then the one that ends the apply.
    const auto refuse = [&told](const QString &text, const QString &title, MsgIcon icon) {
        told.tell({text, title, icon});
        told.ok = false;
        return told;
    };
    const QString title = QStringLiteral("提示"), failed = QStringLiteral("失败");
    const QString printer = chosen.trimmed();
    if (printer.isEmpty())
        return refuse(QStringLiteral("请选择好打印机!!"), title, MsgIcon::Warning);
    // A typed name must be an installed printer: without one there is no port
    // and no paper to write.
    const QString installed = m_printers.findPrinter(printer);
    if (installed.isEmpty())
        return refuse(QStringLiteral("打印机:") + printer + QStringLiteral("        没有安装,请重新选择!"), title,
                      MsgIcon::Warning);
    const Decimal width = widthCm.rounded(2), height = heightCm.rounded(2);

    // The custom paper on a local printer: deleted and added again with the
    // new size. No such form yet (first setup) is not a refusal.
    if (!printer.contains(kNetwork)) {
        printerform form;
        form.setPrinterSystem(&m_printers);
        // The old form must go before one of the same name is added. If the deletion fails for
        // another reason than a missing form, nothing is added.
        bool ok = form.deleteform(kCustomPaper, printer) || form.lastError() == printerform::Error::NoSuchForm;
        if (ok)
            ok = form.addform(kCustomPaper, formInches(widthCm), formInches(heightCm), printer);
        if (!ok) {
            const QString text = QStringLiteral("保存设置失败!请重新启动打印机后再试!");
            // A4 and A5 do not need the custom paper.
            if (m_op11 == PaperDotMatrix)
                return refuse(text, failed, MsgIcon::Stop);
            told.tell({text, failed, MsgIcon::Stop});
        }
    }

    // The installed name is used to ask for port and papers; the trimmed name as chosen goes into
    // the layouts and prtset.
    const QString port = m_printers.portOf(installed).trimmed();
    // Read after the custom paper was remade, so that the list contains the new form and its
    // current number.
    const std::optional<int> number = paperNumber(m_op11, m_printers.papers(installed));
    if (!number)
        return refuse(QStringLiteral("打印机:") + printer + QStringLiteral("        ")
                          + QStringLiteral("不支持此尺寸的自定义纸,请重新设置!"),
                      title, MsgIcon::Warning);
    const QStringList lines = setupLines(m_op11, printer, port, *number);

    // The workstation's six layouts, all or none, and then prtset; a failure
    // leaves every layout and prtset as they were.
    QStringList files;
    // Every path is found before the first file is written, so a missing layout stops the run
    // while all of them are untouched.
    for (const QString &name : setupLayouts()) {
        const QString file = report::findLayout(name);
        if (file.isEmpty())
            return refuse(QStringLiteral("找不到报表格式文件: %1").arg(name), failed, MsgIcon::Stop);
        files << file;
    }
    QString err;
    QList<QByteArray> originals;
    // originals receives the former contents, needed below to put the layouts back if prtset
    // cannot be stored.
    if (!report::replacePrinterSetupAll(files, lines, &err, &originals))
        return refuse(QStringLiteral("保存设置失败!\n%1").arg(err), failed, MsgIcon::Stop);
    // The paper option is not among the fields, because setOp11 has already stored it.
    if (!store({{kName, printer},
                // prtset keeps the sizes as numbers.
                {kHeight, height.toDouble()},
                {kWidth, width.toDouble()},
                {kPort, port},
                {kNumber, *number}},
               &err)) {
        QString undo;
        // If putting the files back fails too, its error is added to the first, so the operator is
        // told both.
        if (!report::restoreFiles(files, originals, &undo))
            err += QLatin1Char('\n') + undo;
        return refuse(QStringLiteral("保存设置失败!\n%1").arg(err), failed, MsgIcon::Stop);
    }
    // Taken over only now, so a refused apply leaves the object showing the settings that were in
    // force before.
    m_inUse = printer;
    m_port = port;
    m_width = width;
    m_height = height;
    told.tell(Outcome::notice(QStringLiteral("打印机设置已经成功应用!"), QStringLiteral("完成"), MsgIcon::Information));
    return told;
}

} // namespace rv::shell
