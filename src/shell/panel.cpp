/*
 * Holds the navigation panel's rules as static functions without any widgets: which tiles exist,
 * how large they are, how they fall into rows and where an arrow key leads. The layout functions
 * build on each other: pageLayout supplies the measures, tileColumns turns them into a column
 * count and tileCell turns that count into a cell. Apart from localSetting, which reads the
 * session, the results depend only on the arguments.
 */
#include "shell/panel.h"
#include "core/forms.h"
#include "core/dates.h"
#include "db/session.h"
#include "local/localstore.h"

#include <QMargins>

namespace rv::shell {

QStringList Panel::sections()
{
    return {QStringLiteral("基础资料"), QStringLiteral("Ravelyn"), QStringLiteral("查询统计"),
            QStringLiteral("出库管理")};
}

const QList<PanelTile> &Panel::tiles()
{
    static const QList<PanelTile> list = [] {
        // The optional arguments default to invalid QVariants, which mark a parameter as absent; a
        // 0 passed for p1 or p2 is a real value.
        const auto t = [](int page, const char16_t *caption, const QString &form, const char *right,
                          const char *picture, QVariant p1 = {}, QVariant p2 = {}, QVariant name = {}) {
            PanelTile tile;
            tile.page = page;
            tile.caption = QString::fromUtf16(caption);
            tile.form = form;
            tile.right = QLatin1String(right);
            // Each tile names one picture and gets two paths from it: "06" becomes bmp/06.png and,
            // for the grey one, bmp/06_1.png.
            tile.picture = QStringLiteral("bmp/%1.png").arg(QLatin1String(picture));
            tile.grey = QStringLiteral("bmp/%1_1.png").arg(QLatin1String(picture));
            tile.p1 = p1;
            tile.p2 = p2;
            tile.windowName = name;
            return tile;
        };
        // The order within a page is the order in which its tiles are laid out. Two tiles of page
        // 3 open the same form and differ in p1 and in the window name.
        return QList<PanelTile>{
            t(1, u"布料成份", forms::Compositions, "a4", "06"),
            t(1, u"染料信息", forms::Dyes, "a2", "19"),
            t(1, u"辅助材料", forms::Auxiliaries, "a3", "35"),
            t(1, u"客户信息", forms::Customers, "a1", "22"),
            t(1, u"成品颜色", forms::Colours, "a5", "30"),
            t(1, u"品名管理", forms::Products, "a6", "40"),
            t(1, u"本公司信息", forms::CompanyRecord, "a7", "41"),
            t(2, u"配方管理", forms::FormulaList, "b1", "04"),
            t(2, u"工艺单管理", forms::ProcessSheetList, "b2", "07"),
            t(2, u"加料/加修单", forms::FollowUpSheetList, "b3", "08"),
            t(2, u"预设辅料", forms::Presets, "b3", "01"),
            t(3, u"材料使用明细", forms::MaterialUsage, "c1", "15", 0, 0, forms::UsageDetailWindow),
            t(3, u"材料使用统计", forms::MaterialUsage, "c2", "16", 1, 0, forms::UsageSummaryWindow),
            t(3, u"产量统计", forms::ShiftOutput, "c3", "17"),
            t(4, u"出库管理", forms::Outbound, "d1", "ycljhd"),
        };
    }();
    return list;
}

bool Panel::outboundShown(const QVariant &chd)
{
    bool ok = false;
    // The value is read as text and then as a number: " 1 " shows the section, while "0.0", an
    // empty text or "abc" hides it.
    const double n = chd.toString().trimmed().toDouble(&ok);
    return ok && n != 0;
}

bool Panel::clockShown(int panelHeight)
{
    return panelHeight > 700;
}

QString Panel::dateText(const QDate &d)
{
    if (!d.isValid())
        return {};
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

QString Panel::weekdayText(const QDate &d)
{
    // The rv:: prefix is needed: without it the name would find this member and call itself
    // without end.
    return rv::weekdayText(d);
}

QColor Panel::sectionColour(bool marked)
{
    return marked ? QColor(0, 255, 0) : QColor(175, 190, 187);
}

Panel::TileSize Panel::tileSize(int panelWidth, int panelHeight)
{
    // Both limits must be met: a panel of 1400 by 799 still gets the small tiles.
    if (panelWidth >= 1400 && panelHeight >= 800)
        return {184, 128};
    return {150, 96};
}

int Panel::tileColumns(int tileCount, int pageWidth, int tileWidth)
{
    // The height of 0 only affects the tile size, whose width is replaced below; the picture size
    // plays no part in counting columns.
    PageLayout normal = pageLayout(pageWidth, 0, false);
    normal.tile.width = tileWidth;
    return tileColumns(tileCount, pageWidth, normal);
}

Panel::PageLayout Panel::pageLayout(int panelWidth, int panelHeight, bool compact)
{
    // The values are in the order of the PageLayout fields, so a field added or moved there must
    // be followed in both returns.
    if (compact)
        return {12, 8, 12, 12, 12, 6, {96, 48}, false};
    return {PageMargin, 30, CardPadding, TileSpacing, 28, 14, tileSize(panelWidth, panelHeight), true};
}

int Panel::tileColumns(int tileCount, int pageWidth, const PageLayout &layout)
{
    if (tileCount <= 0)
        return 1;
    // One spacing is added because a row of n tiles has only n - 1 gaps. At width 1000 with the
    // normal measures and 150-wide tiles, room is 1000 - 144 + 28 = 884, and 884 / 178 gives 4
    // columns.
    const int room = pageWidth - 2 * (layout.pageMargin + layout.cardPadding) + layout.tileSpacing;
    const int fit = qMax(1, room / (layout.tile.width + layout.tileSpacing));
    // Both divisions round up. Five tiles where four fit need 2 rows, and then (5 + 1) / 2 = 3
    // columns, which gives rows of 3 and 2 instead of 4 and 1.
    const int rows = (tileCount + fit - 1) / fit;
    return (tileCount + rows - 1) / rows;
}

QPoint Panel::tileCell(int index, int columns)
{
    // x holds the row and y the column, the reverse of screen coordinates: index 4 in 3 columns
    // gives (1, 1).
    return QPoint(index / qMax(1, columns), index % qMax(1, columns));
}

int Panel::tileToward(const QList<QPoint> &cells, const QList<bool> &usable, int from, Toward toward)
{
    if (from < 0 || from >= cells.size() || cells.size() != usable.size())
        return -1;
    if (toward == Toward::Left || toward == Toward::Right) {
        const int step = toward == Toward::Left ? -1 : 1;
        for (int i = from + step; i >= 0 && i < cells.size(); i += step)
            if (usable[i])
                return i;
        return -1;
    }
    int lastRow = 0;
    for (const QPoint &c : cells)
        lastRow = qMax(lastRow, c.x());
    const int step = toward == Toward::Up ? -1 : 1;
    const int column = cells[from].y();
    // A row without a usable tile is passed over and the search goes on in the same direction.
    for (int row = cells[from].x() + step; row >= 0 && row <= lastRow; row += step) {
        int best = -1;
        for (int i = 0; i < cells.size(); ++i) {
            if (cells[i].x() != row || !usable[i])
                continue;
            // The strict comparison lets the earlier tile win a tie: from column 1, a tile in
            // column 0 is preferred to one in column 2.
            if (best < 0 || qAbs(cells[i].y() - column) < qAbs(cells[best].y() - column))
                best = i;
        }
        if (best >= 0)
            return best;
    }
    return -1;
}

QVariant Panel::localSetting(const QString &field)
{
    if (!hasSession())
        return {};
    Session &s = session();
    if (s.local && s.local->isOpen()) {
        const QVariantMap row = s.local->sysconfRow();
        // Once the local row has been read it decides alone: a field it lacks gives an invalid
        // value and is not looked up in sys_option.
        if (!row.isEmpty())
            return row.value(field);
    }
    return s.sys_option.value(field);
}

bool Panel::isPreviewName(const QString &name)
{
    static const QStringList names{QStringLiteral("打印预览"), QStringLiteral("prtctrl"),
                                   QStringLiteral("seitenansicht")};
    // The whole trimmed name must match, ignoring case; a name that merely contains one of these
    // does not count.
    return names.contains(name.trimmed(), Qt::CaseInsensitive);
}

bool Panel::pagesEnabled(bool previewOpen, bool modalActive)
{
    return !previewOpen && !modalActive;
}

QRect Panel::dockGeometry(const QRect &area, const QRect &frameGeometry, const QRect &geometry)
{
    const QMargins frame(geometry.left() - frameGeometry.left(), geometry.top() - frameGeometry.top(),
                         frameGeometry.right() - geometry.right(), frameGeometry.bottom() - geometry.bottom());
    // Setting a geometry places the client area, so the frame's thickness is taken off first. With
    // a frame of 8 left, 31 top, 8 right and 8 bottom, an area of 1000 by 700 at the origin gives
    // a client area of 984 by 661 at (8, 31).
    return area.marginsRemoved(frame);
}

} // namespace rv::shell
