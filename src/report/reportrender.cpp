/*
 * Turns paginated pages into paint calls, with drawPage serving printer and PDF output alike.
 * Positions arrive in millimetres from the paper's corner and are scaled to device dots while
 * drawing, so the device needs a layout with zero margins, which setupPrinter and writePdf set
 * before a painter is opened. printDocument resolves the name through installedPrinter, opens that
 * printer, then calls setupPrinter and drawDocument in that order. Failures come back as false,
 * with a message when the caller passed a place for it.
 */
#include "report/reportrender.h"
#include "report/printers.h"

#include <QCache>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgRenderer>

namespace rv::report {

namespace {

// Keeps up to 32 decoded images, so a picture repeated on many pages is not read again while
// cached. The cache owns the image and may delete it on a later insert: draw with the pointer at
// once and do not store it. Null means the file could not be read; that is not remembered, so the
// next call tries again.
const QImage *cachedImage(const QString &path)
{
    static QCache<QString, QImage> cache(32);
    if (QImage *img = cache.object(path))
        return img;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    auto *img = new QImage(reader.read());
    if (img->isNull()) {
        delete img;
        return nullptr;
    }
    cache.insert(path, img);
    return cache.object(path);
}

// The largest centred rectangle in the box with the content's proportions: 100 by 100 content in a
// 40 by 20 box becomes 20 by 20, starting 10 in from the left.
QRectF fitted(const QRectF &box, QSizeF content)
{
    content.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(content.width() / 2, content.height() / 2), content);
}

} // namespace

void drawPage(QPainter &p, const Page &page, qreal dpiX, qreal dpiY)
{
    const qreal sx = dpiX / 25.4, sy = dpiY / 25.4;
    auto map = [&](const QRectF &r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    auto penOf = [&](const Primitive &pr) {
        QPen pen(pr.color);
        // A pen of 0.2 mm is about 4.7 dots at 600 dpi but 0.76 at 96 dpi; the lower bound of one
        // dot keeps thin lines visible.
        pen.setWidthF(qMax<qreal>(1.0, pr.pen * sx));
        // A flat cap ends the line exactly at its end point; a square one would add half the pen
        // width.
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive &pr : page.items) {
        switch (pr.kind) {
        case Primitive::Text: {
            p.setFont(pr.font.toFont());
            p.setPen(pr.color);
            // Fitted to its box when paginated; a device's rounding never cuts it.
            p.drawText(map(pr.rect), int(pr.align | Qt::AlignVCenter | Qt::TextDontClip), pr.text);
            break;
        }
        case Primitive::Line:
            p.setPen(penOf(pr));
            p.drawLine(QPointF(pr.rect.left() * sx, pr.rect.top() * sy),
                       QPointF(pr.rect.right() * sx, pr.rect.bottom() * sy));
            break;
        case Primitive::Rect:
            // Zero width must be caught here, since penOf would raise it to one dot and draw an
            // outline. A Line has no such case and is always drawn.
            p.setPen(pr.pen > 0 ? penOf(pr) : QPen(Qt::NoPen));
            p.setBrush(pr.fill.isValid() ? QBrush(pr.fill) : QBrush(Qt::NoBrush));
            p.drawRect(map(pr.rect));
            p.setBrush(Qt::NoBrush);
            break;
        case Primitive::Image: {
            const QRectF box = map(pr.rect);
            if (pr.image.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
                QSvgRenderer svg(pr.image);
                if (svg.isValid())
                    svg.render(&p, pr.keepAspect ? fitted(box, svg.defaultSize()) : box);
            } else if (const QImage *img = cachedImage(pr.image)) {
                p.drawImage(pr.keepAspect ? fitted(box, img->size()) : box, *img);
            }
            break;
        }
        }
    }
    p.restore();
}

void setupPrinter(QPrinter &printer, const Document &doc)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(0, 0, 0, 0)));
    printer.setDocName(doc.title);
    printer.setCreator(QStringLiteral("Ravelyn"));
}

bool drawDocument(QPrinter &printer, const Document &doc, QString *error)
{
    QPainter p;
    if (!p.begin(&printer)) {
        if (error)
            *error = QStringLiteral("打印机 %1 不能打开").arg(printer.printerName());
        return false;
    }
    const qreal dx = printer.logicalDpiX(), dy = printer.logicalDpiY();
    for (int i = 0; i < doc.pages.size(); ++i) {
        // The opened painter already stands on the first page, so the break comes before each
        // later one: three pages take two breaks.
        if (i > 0 && !printer.newPage()) {
            if (error)
                *error = QStringLiteral("打印机 %1 不接受新的一页").arg(printer.printerName());
            p.end();
            return false;
        }
        drawPage(p, doc.pages[i], dx, dy);
    }
    return p.end();
}

bool writePdf(const Document &doc, const QString &path, QString *error)
{
    QPdfWriter w(path);
    // The writer's logical dpi follows this resolution, and drawPage scales by it below, so it
    // must be set before painting starts.
    w.setResolution(TextMeasure::kDpi);
    w.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(0, 0, 0, 0)));
    w.setTitle(doc.title);
    w.setCreator(QStringLiteral("Ravelyn"));
    QPainter p;
    if (!p.begin(&w)) {
        if (error)
            *error = QStringLiteral("PDF 文件 %1 不能写入").arg(path);
        return false;
    }
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            w.newPage();
        drawPage(p, doc.pages[i], w.logicalDpiX(), w.logicalDpiY());
    }
    return p.end();
}

QString installedPrinter(const QString &printerName, QString *error)
{
    const QString wanted = printerName.trimmed();
    // A blank name falls back to the printer in use, but that one too must be found among the
    // installed printers.
    const QString name = printerSystem().findPrinter(wanted.isEmpty() ? printerInUse() : wanted);
    if (name.isEmpty() && error)
        *error = wanted.isEmpty() ? QStringLiteral("没有安装打印机") : QStringLiteral("打印机 %1 没有安装").arg(wanted);
    return name;
}

bool printDocument(const Document &doc, const QString &printerName, QString *error)
{
    const QString wanted = printerName.trimmed();
    const QString name = installedPrinter(wanted, error);
    if (name.isEmpty())
        return false;
    // Remembered before the printer is opened, so the choice stands even when opening or drawing
    // fails afterwards.
    if (!wanted.isEmpty())
        setPrinterInUse(name);
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    if (!printer.isValid()) {
        if (error)
            *error = QStringLiteral("打印机 %1 不能打开").arg(name);
        return false;
    }
    setupPrinter(printer, doc);
    return drawDocument(printer, doc, error);
}

} // namespace rv::report
