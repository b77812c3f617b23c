/*
 * Flows a layout's bands over the rows of a result set and returns pages of drawing primitives
 * placed in millimetres. paginate() runs a fresh Paginator for each pass, and run() walks the
 * rows, closing and opening groups around the detail band. Bands are first measured into
 * primitives relative to their own corner, with TextMeasure choosing font size and lines, then put
 * on the last page at the cursor. The cursor, column and page number are shared by the placing
 * methods, so a break through nextColumn() or newPage() changes where the waiting band lands and
 * what page number it sees.
 */
#include "report/paginator.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace rv::report {

// Landscape swaps the sides of the page size: A4, 210 x 297, becomes 297 x 210.
QSizeF Document::paperMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

// ---------------------------------------------------------------- measuring

namespace {

constexpr qreal kMmPerDot = 25.4 / TextMeasure::kDpi;
// Slack for rounding in summed heights and widths, so a band that exactly fills the page isn't
// pushed to the next one.
constexpr qreal kEps = 0.001;

// Nothing is painted on this one-pixel image; it only carries the resolution to the font and
// layout classes. 1200 dpi divided by 0.0254 m is 47244 dots per metre after rounding.
QImage &referenceDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = qRound(TextMeasure::kDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
    qreal lineHeight; // mm
};

// Two specs with the same key share one cache entry, so whatever changes the metrics must be part
// of it. A bold 9.5 point Arial gives "Arial|9.5|100".
QString fontKey(const FontSpec &f)
{
    return QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
}

// Entries are allocated one by one and kept for the life of the process, so a returned reference
// stays valid when the hash grows. fit() relies on this cache, since it asks for many sizes of the
// same font.
const FontEntry &fontEntry(const FontSpec &fontSpec)
{
    static QHash<QString, FontEntry *> cache;
    const QString key = fontKey(fontSpec);
    auto it = cache.constFind(key);
    if (it != cache.cend())
        return **it;
    const QFont font(fontSpec.toFont(), &referenceDevice());
    QFontMetricsF fm(font, &referenceDevice());
    // The metrics are in device dots; ascent plus descent is turned into millimetres here, without
    // extra leading.
    auto *e = new FontEntry{font, fm, fm.height() * kMmPerDot};
    cache.insert(key, e);
    return *e;
}

} // namespace

qreal TextMeasure::lineHeight(const FontSpec &font)
{
    return fontEntry(font).lineHeight;
}

qreal TextMeasure::width(const FontSpec &font, const QString &text)
{
    return fontEntry(font).metrics.horizontalAdvance(text) * kMmPerDot;
}

// Empty text gives one empty line, so the result has at least one entry. Without wrap the font and
// width play no part.
QStringList TextMeasure::lines(const FontSpec &font, const QString &text, qreal widthMm, bool wrap)
{
    const QStringList paragraphs = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    if (!wrap)
        return paragraphs;
    const FontEntry &fe = fontEntry(font);
    const qreal width = widthMm / kMmPerDot;
    QStringList out;
    for (const QString &para : paragraphs) {
        // A blank paragraph is kept as a line of its own, and one that fits whole skips the
        // costlier text layout.
        if (para.isEmpty() || fe.metrics.horizontalAdvance(para) <= width) {
            out << para;
            continue;
        }
        QTextLayout tl(para, fe.font, &referenceDevice());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        for (;;) {
            QTextLine line = tl.createLine();
            if (!line.isValid())
                break;
            // The width must be set before the line is read, because it decides how many
            // characters the line takes.
            line.setLineWidth(width);
            out << para.mid(line.textStart(), line.textLength());
        }
        tl.endLayout();
    }
    return out;
}

TextMeasure::Fit TextMeasure::fit(const FontSpec &font, const QString &text, QSizeF box, bool wrap, bool grow)
{
    // Height counts only for a box that can't grow and only from two lines on: a single line
    // taller than its box is accepted. Width is checked in both cases.
    auto fits = [&](const FontSpec &f, const QStringList &lines) {
        if (!grow && lines.size() * lineHeight(f) > box.height() + kEps && lines.size() > 1)
            return false;
        for (const QString &l : lines)
            if (width(f, l) > box.width() + kEps)
                return false;
        return true;
    };
    Fit out{font, lines(font, text, box.width(), wrap)};
    if (fits(font, out.lines) || (grow && wrap))
        return out;
    constexpr qreal kStep = 0.25, kSmallest = 3; // points
    FontSpec f = font;
    if (!wrap) {
        // One line, a little smaller.
        const QStringList one = lines(font, text, box.width(), false);
        // Sizes go down in quarter points: from 10 points it tries 9.75, 9.5 and so on to 7. The
        // lines are split only at line breaks here, so they are the same for each size and are
        // computed once.
        for (f.size = font.size - kStep; f.size >= font.size * 0.7 - kEps && f.size >= kSmallest; f.size -= kStep)
            if (fits(f, one))
                return {f, one};
    }
    // Starts again at the full size, so a box that doesn't wrap takes several full-size lines, if
    // they fit, rather than one line below 70 %. The first size that passes is the largest in
    // these steps.
    for (f.size = font.size; f.size >= kSmallest; f.size -= kStep) {
        const QStringList wrapped = lines(f, text, box.width(), true);
        if (fits(f, wrapped))
            return {f, wrapped};
    }
    // Even the smallest size failed; the text is still returned whole and may run past the box.
    f.size = kSmallest;
    return {f, lines(f, text, box.width(), true)};
}

// ---------------------------------------------------------------- paginating

namespace {

// Zero height with no items stands for a hidden band, which the placing methods skip without
// moving the cursor.
struct Measured {
    qreal height = 0;
    QList<Primitive> items; // relative to the band's top-left corner
};

// Good for one run(), since the cursor and the document aren't reset. It keeps references to the
// layout, data and options, which must outlive it.
class Paginator {
public:
    Paginator(const Layout &l, const ReportData &d, const PaginateOptions &o, int pages)
        : m_layout(l), m_data(d), m_opt(o), m_pages(pages)
    {
        m_paper = o.paperMm;
        m_left = l.page.margins.left();
        m_top = l.page.margins.top();
        m_width = m_paper.width() - l.page.margins.left() - l.page.margins.right();
        // The lowest y that anything in the flow or the page footer should reach: 297 mm paper
        // with a 10 mm bottom margin gives 287.
        m_floor = m_paper.height() - l.page.margins.bottom();
        m_reportHeader = l.bandIndex(BandType::ReportHeader);
        m_pageHeader = l.bandIndex(BandType::PageHeader);
        m_columnHeader = l.bandIndex(BandType::ColumnHeader);
        m_detail = l.bandIndex(BandType::Detail);
        m_summary = l.bandIndex(BandType::Summary);
        m_pageFooter = l.bandIndex(BandType::PageFooter);
        for (int i = 0; i < l.bands.size(); ++i) {
            if (l.bands[i].type != BandType::GroupHeader)
                continue;
            // Groups keep the order of their header bands in the layout, so index 0 is the
            // outermost. A group without a matching footer keeps -1.
            Group g;
            g.header = i;
            for (int j = 0; j < l.bands.size(); ++j)
                if (l.bands[j].type == BandType::GroupFooter && l.bands[j].group == l.bands[i].group)
                    g.footer = j;
            m_groups << g;
        }
        if (m_detail >= 0) {
            const LayoutBand &d = l.bands[m_detail];
            m_columns = d.columns;
            // Without a width of its own, the detail band shares the printable width: 190 mm in
            // two columns gives 95 each.
            m_columnWidth = d.columnWidth > 0 ? d.columnWidth : m_width / d.columns;
        } else {
            m_columnWidth = m_width;
        }
    }

    // With no rows the page headers and the summary are still placed, with row -1.
    Document run()
    {
        const int n = m_data.rows.rowCount();
        newPage(n > 0 ? 0 : -1);
        QList<Value> keys = n > 0 ? groupKeys(0) : QList<Value>(), nextKeys;
        for (int r = 0; r < n; ++r) {
            int level = -1;
            if (r > 0)
                keys = nextKeys;
            // Keys are read one row ahead so the detail row can reserve room for the footers that
            // follow it; the next turn takes them over as its own.
            nextKeys = r + 1 < n ? groupKeys(r + 1) : QList<Value>();
            // The first row opens all groups. Later, with an outer and an inner group, keys A/x
            // then A/y give level 1 and renew only the inner one, while B/y gives level 0 and
            // renews both.
            if (r == 0)
                level = 0;
            else
                level = changedLevel(keys);
            // Must come before the new key and first row are stored, because the footers aggregate
            // from the old first row up to r - 1.
            if (level >= 0 && r > 0)
                closeGroups(level, r - 1);
            if (level >= 0) {
                for (int g = level; g < m_groups.size(); ++g) {
                    m_groups[g].key = keys[g];
                    m_groups[g].first = r;
                    // Opened after its header: a header that starts a new page is not repeated there.
                    placeBody(m_groups[g].header, scope(r), r, true);
                    m_groups[g].open = true;
                }
            }
            if (m_detail >= 0) {
                const LayoutBand &d = m_layout.bands[m_detail];
                // A requested break is ignored at the top of a column, which would otherwise stay
                // blank.
                if (d.columnBreakC.isValid() && d.columnBreakC.evaluate(scope(r)).truthy() && m_y > m_columnTop + kEps)
                    nextColumn(r);
                placeBody(m_detail, scope(r), r, false, footersAfter(nextKeys));
            }
            // Recorded after the row is placed: placing may start a page, whose footer range must
            // begin at this row, while the page just finished must end at the row before.
            if (m_pageFirstRow < 0)
                m_pageFirstRow = r;
            m_pageLastRow = r;
        }
        if (n > 0)
            closeGroups(0, n - 1);
        if (m_summary >= 0) {
            EvalScope s = scope(n - 1);
            s.aggFirst = 0;
            s.aggLast = n - 1;
            // The summary spans all columns, so it starts below the longest: with columns ending
            // at 120 and 80 mm it starts at 120.
            m_y = qMax(m_y, m_columnMaxY);
            m_column = 0;
            placeFull(m_summary, s, n - 1, true);
        }
        // newPage() finishes the page before it; the last page has no successor and needs its own
        // call.
        finishPage();
        return m_doc;
    }

private:
    struct Group {
        int header = -1, footer = -1;
        Value key;
        int first = 0;
        bool open = false;
    };

    // Aggregates run over the whole report unless the caller narrows the range, as group and page
    // footers do. The page number is a snapshot, to be refreshed after a break.
    EvalScope scope(int row) const
    {
        EvalScope s;
        s.data = &m_data;
        s.row = row;
        s.aggFirst = 0;
        s.aggLast = m_data.rows.rowCount() - 1;
        // Runs from outer to inner, so the innermost open group wins.
        for (const Group &g : m_groups)
            if (g.open)
                s.groupFirst = g.first;
        s.page = m_pageNo;
        s.pages = m_pages;
        return s;
    }

    QList<Value> groupKeys(int row) const
    {
        QList<Value> keys;
        for (const Group &g : m_groups)
            keys << m_layout.bands[g.header].groupC.evaluate(scope(row));
        return keys;
    }

    // The outermost group whose key differs from the open one; -1 none.
    int changedLevel(const QList<Value> &keys) const
    {
        // The type counts too, so the text "1" and the number 1 start different groups although
        // they read alike.
        for (int g = 0; g < m_groups.size(); ++g)
            if (keys[g].toText() != m_groups[g].key.toText() || keys[g].type() != m_groups[g].key.type())
                return g;
        return -1;
    }

    // Height of the group footers that follow the row (the groups it ends),
    // so that the last row goes with them and a footer never stands alone.
    qreal footersAfter(const QList<Value> &nextKeys) const
    {
        if (m_groups.isEmpty())
            return 0;
        // No next keys means the last row of the report, which ends all groups. With footers of 6
        // mm inside and 8 mm outside it reserves 14, but only 6 when just the inner key changes.
        const int level = nextKeys.isEmpty() ? 0 : changedLevel(nextKeys);
        if (level < 0)
            return 0;
        qreal h = 0;
        for (int g = level; g < m_groups.size(); ++g)
            if (m_groups[g].footer >= 0)
                h += m_layout.bands[m_groups[g].footer].height;
        return h;
    }

    FontSpec fontOf(const LayoutItem &it) const { return it.ownFont ? it.font : m_layout.font; }

    // The directories are tried in order and the first existing file wins. A name found nowhere is
    // returned unchanged.
    QString resolveImage(const QString &file) const
    {
        if (QFileInfo(file).isAbsolute())
            return file;
        for (const QString &d : m_opt.imageDirs) {
            const QString p = QDir(d).filePath(file);
            if (QFileInfo::exists(p))
                return p;
        }
        return file;
    }

    // Changes no paginator state, so a band can be measured again after a break. Coordinates stay
    // relative to the band.
    Measured measure(int bandIndex, const EvalScope &s) const
    {
        const LayoutBand &band = m_layout.bands[bandIndex];
        Measured m;
        // A band or item without a valid condition is shown.
        if (band.visibleC.isValid() && !band.visibleC.evaluate(s).truthy())
            return m;
        m.height = band.height;
        for (int i = 0; i < band.items.size(); ++i) {
            const LayoutItem &it = band.items[i];
            if (it.visibleC.isValid() && !it.visibleC.evaluate(s).truthy())
                continue;
            Primitive base;
            base.band = bandIndex;
            base.item = i;
            base.color = it.color;
            base.pen = it.pen;
            switch (it.type) {
            case ItemType::Line:
                base.kind = Primitive::Line;
                base.rect = it.rect;
                m.items << base;
                break;
            case ItemType::Box:
                base.kind = Primitive::Rect;
                base.rect = it.rect;
                base.fill = it.fill;
                m.items << base;
                break;
            case ItemType::Picture:
                base.kind = Primitive::Image;
                base.rect = it.rect;
                base.image = resolveImage(it.file);
                base.keepAspect = it.keepAspect;
                m.items << base;
                break;
            case ItemType::Text:
            case ItemType::Field: {
                const QString text = it.type == ItemType::Text ? it.textC.evaluate(s, it.format)
                                                               : formatValue(it.exprC.evaluate(s), it.format);
                // Bordered text is kept 0.8 mm off the left and right edges; this narrower width
                // is also what the text is wrapped to.
                const qreal pad = it.border.isEmpty() ? 0 : 0.8;
                const QRectF inner = it.rect.adjusted(pad, 0, -pad, 0);
                const TextMeasure::Fit fitted = TextMeasure::fit(fontOf(it), text, inner.size(), it.wrap, it.grow);
                const FontSpec &font = fitted.font;
                const QStringList &lines = fitted.lines;
                const qreal lh = TextMeasure::lineHeight(font);
                const qreal block = lines.size() * lh;
                QRectF box = it.rect;
                if (it.grow && block > box.height())
                    box.setHeight(block);
                // The band stretches to its lowest text box: in a 6 mm band, a growing field at 1
                // mm with three 4 mm lines ends at 13, and so does the band. Items below it aren't
                // moved down.
                m.height = qMax(m.height, box.bottom());
                // Listed ahead of text and borders, so drawing in list order keeps the fill
                // beneath them.
                if (it.fill.isValid()) {
                    Primitive f = base;
                    f.kind = Primitive::Rect;
                    f.rect = box;
                    f.pen = 0;
                    f.fill = it.fill;
                    m.items << f;
                }
                qreal y0 = box.top();
                // A block taller than its box is centred as well: 6 mm of text in a 4 mm box
                // starts 1 mm above it.
                if (it.align & Qt::AlignVCenter)
                    y0 += (box.height() - block) / 2;
                else if (it.align & Qt::AlignBottom)
                    y0 += box.height() - block;
                for (int k = 0; k < lines.size(); ++k) {
                    // A blank line needs no primitive, but k still counts it, so the gap stays.
                    if (lines[k].isEmpty())
                        continue;
                    Primitive t = base;
                    t.kind = Primitive::Text;
                    t.rect = QRectF(inner.left(), y0 + k * lh, inner.width(), lh);
                    t.text = lines[k];
                    t.font = font;
                    // The vertical part is already in y0.
                    t.align = it.align & Qt::AlignHorizontal_Mask;
                    m.items << t;
                }
                for (QChar side : it.border) {
                    Primitive b = base;
                    b.kind = Primitive::Line;
                    switch (side.unicode()) {
                    case 'L': b.rect = QRectF(box.topLeft(), box.bottomLeft()); break;
                    case 'R': b.rect = QRectF(box.topRight(), box.bottomRight()); break;
                    case 'T': b.rect = QRectF(box.topLeft(), box.topRight()); break;
                    // Any letter other than L, R or T draws the bottom edge.
                    default: b.rect = QRectF(box.bottomLeft(), box.bottomRight()); break;
                    }
                    m.items << b;
                }
                break;
            }
            }
        }
        return m;
    }

    // Needs a page to exist. Items are copied before being shifted, and their slot is the index of
    // the band record just added.
    void put(int bandIndex, const Measured &m, qreal x, qreal y, int row, qreal width)
    {
        Page &page = m_doc.pages.last();
        page.bands << PlacedBand{m_layout.bands[bandIndex].type, bandIndex, row, QRectF(x, y, width, m.height)};
        for (Primitive p : m.items) {
            p.rect.translate(x, y);
            p.slot = int(page.bands.size()) - 1;
            page.items << p;
        }
    }

    // Uses the height from the layout, not a measured one. It depends on the page number, so
    // bottom() can differ between the first page and the rest.
    qreal footerHeight() const
    {
        if (m_pageFooter < 0)
            return 0;
        const LayoutBand &f = m_layout.bands[m_pageFooter];
        if (m_pageNo == 1 && !f.onFirstPage)
            return 0;
        return f.height;
    }

    qreal bottom() const { return m_floor - footerHeight(); }

    // A band across the whole width (headers of the page, summary).
    void placeFull(int bandIndex, const EvalScope &s, int row, bool mayBreak)
    {
        Measured m = measure(bandIndex, s);
        if (m.height <= 0 && m.items.isEmpty())
            return;
        // newPage() passes mayBreak as false, since a break there would call it again. At the top
        // of the body no break is made either: a band taller than the page is placed as it is
        // instead of leaving an empty page. With bottom at 277, a 10 mm band at 270 moves on.
        if (mayBreak && m_y + m.height > bottom() + kEps && m_y > m_bodyTop + kEps) {
            newPage(row);
            EvalScope s2 = s;
            s2.page = m_pageNo;
            // Measured again because a printed page number can change the text and with it the
            // height.
            m = measure(bandIndex, s2);
        }
        put(bandIndex, m, m_left, m_y, row, m_width);
        m_y += m.height;
        m_columnMaxY = qMax(m_columnMaxY, m_y);
    }

    // A band in the flow of the columns (group bands, detail).
    void placeBody(int bandIndex, EvalScope s, int row, bool isGroupHeader, qreal keepWith = 0)
    {
        Measured m = measure(bandIndex, s);
        if (m.height <= 0 && m.items.isEmpty())
            return;
        // keepWith only decides whether to break; the cursor later moves by the band's own height.
        qreal need = m.height + keepWith;
        if (isGroupHeader && m_detail >= 0) // keep a group header with its first row
            need += m_layout.bands[m_detail].height;
        // At the top of a column another break would gain nothing, so an oversized band is placed
        // there.
        if (m_y + need > bottom() + kEps && m_y > m_columnTop + kEps) {
            nextColumn(row);
            s.page = m_pageNo;
            m = measure(bandIndex, s);
        }
        put(bandIndex, m, m_left + m_column * m_columnWidth, m_y, row, m_columnWidth);
        m_y += m.height;
        m_columnMaxY = qMax(m_columnMaxY, m_y);
    }

    // The next column starts under the same page headers; only after the last column does a new
    // page begin.
    void nextColumn(int row)
    {
        if (m_column + 1 < m_columns) {
            ++m_column;
            m_y = m_columnTop;
            return;
        }
        newPage(row);
    }

    void closeGroups(int level, int lastRow)
    {
        // Footers come out from the innermost group to the outermost.
        for (int g = int(m_groups.size()) - 1; g >= level; --g) {
            if (!m_groups[g].open)
                continue;
            // Closed before its footer is placed, so if the footer moves to a new page the ended
            // group's header isn't repeated there.
            m_groups[g].open = false;
            if (m_groups[g].footer < 0)
                continue;
            EvalScope s = scope(lastRow);
            s.aggFirst = m_groups[g].first;
            s.aggLast = lastRow;
            placeBody(m_groups[g].footer, s, lastRow, false);
        }
    }

    void finishPage()
    {
        if (m_doc.pages.isEmpty() || m_pageFooter < 0 || footerHeight() <= 0)
            return;
        EvalScope s = scope(m_pageLastRow);
        s.aggFirst = m_pageFirstRow < 0 ? 0 : m_pageFirstRow;
        // A page without detail rows gets the empty range 0 to -1, so its footer doesn't aggregate
        // rows of an earlier page.
        s.aggLast = m_pageFirstRow < 0 ? -1 : m_pageLastRow;
        const Measured m = measure(m_pageFooter, s);
        // Pinned to the bottom margin, independent of where the flow ended.
        put(m_pageFooter, m, m_left, m_floor - footerHeight(), m_pageLastRow, m_width);
    }

    // Headers are placed in the order report, page, columns, then repeated groups from the
    // outermost in.
    void newPage(int row)
    {
        // Must run before the page is added and the number raised, so the footer lands on the old
        // page with its number.
        finishPage();
        m_doc.pages.append(Page());
        ++m_pageNo;
        m_pageFirstRow = -1;
        m_y = m_top;
        m_column = 0;
        m_bodyTop = m_y;
        m_columnTop = m_y;
        if (m_pageNo == 1 && m_reportHeader >= 0)
            placeFull(m_reportHeader, scope(row), row, false);
        if (m_pageHeader >= 0 && (m_pageNo > 1 || m_layout.bands[m_pageHeader].onFirstPage))
            placeFull(m_pageHeader, scope(row), row, false);
        if (m_columnHeader >= 0)
            placeFull(m_columnHeader, scope(row), row, false);
        // Only groups already open are repeated, across the full width above the columns.
        for (const Group &g : std::as_const(m_groups))
            if (g.open && g.header >= 0 && m_layout.bands[g.header].repeat)
                placeFull(g.header, scope(row), row, false);
        // Taken after the headers: these marks tell the break tests that a page or column is still
        // empty, and later columns start from here.
        m_bodyTop = m_y;
        m_columnTop = m_y;
        m_columnMaxY = m_y;
    }

    const Layout &m_layout;
    const ReportData &m_data;
    const PaginateOptions &m_opt;
    int m_pages;
    Document m_doc;
    QSizeF m_paper;
    qreal m_left = 0, m_top = 0, m_width = 0, m_floor = 0;
    // -1 where the layout has no such band.
    int m_reportHeader = -1, m_pageHeader = -1, m_columnHeader = -1, m_detail = -1, m_summary = -1, m_pageFooter = -1;
    QList<Group> m_groups;
    int m_columns = 1;
    qreal m_columnWidth = 0;

    // Counts from 1; 0 before the first page.
    int m_pageNo = 0;
    int m_pageFirstRow = -1, m_pageLastRow = -1;
    // Cursor, top of the body, top of the columns and lowest point reached in any column, in mm
    // from the top of the paper.
    qreal m_y = 0, m_bodyTop = 0, m_columnTop = 0, m_columnMaxY = 0;
    int m_column = 0;
};

bool usesPageCount(const Layout &l)
{
    for (const LayoutBand &b : l.bands)
        for (const LayoutItem &it : b.items)
            if ((it.type == ItemType::Text && it.textC.usesPageCount())
                || (it.type == ItemType::Field && it.exprC.usesPageCount()) || it.visibleC.usesPageCount())
                return true;
    return false;
}

} // namespace

Document paginate(const Layout &layout, const ReportData &data, const PaginateOptions &options)
{
    // In this pass expressions see a page count of 0.
    Document doc = Paginator(layout, data, options, 0).run();
    // The page count is known after a first pass; a second one prints it.
    if (usesPageCount(layout)) {
        // Printing the real count can change text heights and so the breaks. If the first pass
        // gives 9 pages and the next, told 9, gives 10, one more runs with 10. After two extra
        // passes the last result stands, whether or not the counts agree.
        for (int pass = 0; pass < 2; ++pass) {
            const int count = int(doc.pages.size());
            doc = Paginator(layout, data, options, count).run();
            if (doc.pages.size() == count)
                break;
        }
    }
    // Set at the end because each pass replaces the whole document.
    doc.title = layout.title.isEmpty() ? layout.name : layout.title;
    return doc;
}

} // namespace rv::report
