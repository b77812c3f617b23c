/*
 * Turns a layout's setup text into a paper size and orientation. choosePaper() starts from the
 * layout's own page, then lets the parsed block override it in a fixed order: standard paper
 * number, printer form, explicit measurements. Sizes are kept in upright form beside the
 * orientation, and paperMm() combines the two.
 */
#include "report/printersetup.h"
#include "report/printers.h"

#include <QRegularExpression>

namespace rv::report {

QMap<QString, QString> parsePrinterSetup(const QString &block)
{
    QMap<QString, QString> map;
    const QStringList lines = block.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // Skips lines without an equals sign (-1) and lines that start with one (0), which have no
        // key.
        if (eq <= 0)
            continue;
        // Only the first equals sign splits the line, so a value may contain more. "papersize = 9"
        // is stored as PAPERSIZE with "9"; when a key repeats, the last line wins.
        map.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed());
    }
    return map;
}

// An A4 sheet of 210 x 297 mm is returned as 297 x 210 for landscape.
QSizeF PaperChoice::paperMm() const
{
    const QSizeF s = size.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

namespace {

// ExactMatch keeps the given measurements; a looser policy could snap them to a nearby standard
// size.
QPageSize customSize(QSizeF mm, const QString &name)
{
    return QPageSize(mm, QPageSize::Millimeter, name, QPageSize::ExactMatch);
}

} // namespace

PaperChoice choosePaper(const Layout &layout, const QString &printer, const PrinterSystem &printers)
{
    PaperChoice c;
    // The layout's own page, as designed.
    {
        QSizeF s = layout.page.paperSize();
        // Undoes the landscape swap, because paperMm() applies it again from the orientation.
        if (layout.page.landscape)
            s.transpose();
        QPageSize ps = customSize(s, layout.page.paper);
        // A paper name that equals a Qt size key, ignoring case, replaces the measured size with
        // the standard one.
        for (int id = 1; id <= QPageSize::LastPageSize; ++id)
            if (QPageSize::key(QPageSize::PageSizeId(id)).compare(layout.page.paper, Qt::CaseInsensitive) == 0)
                ps = QPageSize(QPageSize::PageSizeId(id));
        c.size = ps;
        c.orientation = layout.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    const QMap<QString, QString> setup = parsePrinterSetup(layout.printerSetup);
    if (setup.isEmpty())
        return c;
    // Applied before the paper is looked up, so it holds for each of the returns below. Any value
    // other than "1" means portrait; without the key the layout's orientation stays.
    if (setup.contains(QStringLiteral("ORIENTATION")))
        c.orientation = setup.value(QStringLiteral("ORIENTATION")) == QLatin1String("1") ? QPageLayout::Landscape
                                                                                         : QPageLayout::Portrait;
    bool ok = false;
    const int number = setup.value(QStringLiteral("PAPERSIZE")).toInt(&ok);
    if (ok && number > 0) {
        // id() gives Custom for a number Qt does not know; such numbers, and all from 256 up, are
        // looked for among the printer forms.
        const QPageSize::PageSizeId id = QPageSize::id(number);
        if (number < PrinterSystem::kFirstFormNumber && id != QPageSize::Custom) {
            c.size = QPageSize(id);
            return c;
        }
        QStringList where;
        const QString device = setup.value(QStringLiteral("DEVICE"));
        if (!device.isEmpty())
            where << device;
        if (!printer.isEmpty())
            where << printer;
        for (const QString &p : where) {
            for (const PaperForm &f : printers.forms(p)) {
                if (f.number == number) {
                    // Forms are in thousandths of a millimetre: 241000 becomes 241 mm.
                    c.size = customSize(QSizeF(f.width / 1000.0, f.height / 1000.0), f.name);
                    return c;
                }
            }
        }
    }
    // A missing or unreadable value reads as 0, so both measurements must be present and positive.
    // 2100 and 2970 give 210 x 297 mm.
    const int w = setup.value(QStringLiteral("PAPERWIDTH")).toInt();
    const int l = setup.value(QStringLiteral("PAPERLENGTH")).toInt();
    if (w > 0 && l > 0) {
        c.size = customSize(QSizeF(w / 10.0, l / 10.0), QString());
        return c;
    }
    // Reached only when a numbered paper was not found and no usable measurements were given; the
    // size is still the layout's page.
    if (ok && number > 0)
        c.warning = QStringLiteral("打印机 %2 没有编号为 %1 的纸张，按报表格式的页面打印")
                        .arg(number)
                        .arg(setup.value(QStringLiteral("DEVICE"), printer));
    return c;
}

} // namespace rv::report
