#pragma once
// Turns (layout, data) into pages of drawing primitives. Everything is
// measured on one fixed 1200 dpi reference device, so the screen, the printer
// and a PDF break their pages alike.
#include "report/reportdata.h"
#include "report/reportlayout.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

namespace rv::report {

struct Primitive {
    enum Kind { Text, Line, Rect, Image };
    Kind kind = Text;
    QRectF rect;  // mm from the paper's top-left corner; Line: topLeft to bottomRight
    QString text; // Text: one line
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    QColor color = Qt::black;
    qreal pen = 0; // mm
    QColor fill;
    QString image; // resolved file
    bool keepAspect = true;
    int band = -1, item = -1; // where it came from in the layout
    int slot = -1;            // the page's placed band it belongs to
};

struct PlacedBand {
    BandType type;
    int band; // index in the layout
    int row;  // current row, -1 none
    QRectF rect;
};

struct Page {
    QList<PlacedBand> bands;
    QList<Primitive> items;
};

struct Document {
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<Page> pages;

    QSizeF paperMm() const; // as the sheet lies
};

// Text measured on the reference device.
class TextMeasure {
public:
    static constexpr int kDpi = 1200;
    static qreal lineHeight(const FontSpec &font); // mm
    static qreal width(const FontSpec &font, const QString &text); // mm
    // Lines of text in the width: split at line breaks, and when wrap also
    // at word boundaries (or anywhere, for CJK text).
    static QStringList lines(const FontSpec &font, const QString &text, qreal widthMm, bool wrap);

    // The text in a box, never cut: at the font's size when it fits, else
    // on one line at a smaller size down to 70 %, else wrapped (a wrapping
    // box wraps first) at the largest size whose lines fit the box. A box
    // that grows takes any number of lines at the font's size.
    struct Fit {
        FontSpec font;
        QStringList lines;
    };
    static Fit fit(const FontSpec &font, const QString &text, QSizeF boxMm, bool wrap, bool grow);
};

struct PaginateOptions {
    QSizeF paperMm{210, 297};
    QStringList imageDirs; // where relative picture files are looked for
};

Document paginate(const Layout &layout, const ReportData &data, const PaginateOptions &options);

} // namespace rv::report
