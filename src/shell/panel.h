#pragma once
// What the navigation panel shows and decides: its sections and tiles, the
// outbound switch, the date texts, the clock's height rule and the switching
// of the task bar while a report preview or a modal window is open.
#include <QColor>
#include <QDate>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVariant>

namespace rv::shell {

struct PanelTile {
    int page = 1;
    QString caption;
    // The doform call: form, p1, p2 and the window name (invalid: absent).
    QString form;
    QVariant p1, p2, windowName;
    QString right; // right field of the logged-in operator
    QString picture, grey;
};

class Panel {
public:
    // The four sections in their order; the fourth is the outbound section.
    static QStringList sections();
    static constexpr int OutboundSection = 4;
    static const QList<PanelTile> &tiles();

    // The outbound switch chd at 0 (or not set) cuts the outbound section.
    static bool outboundShown(const QVariant &chd);
    // Date, weekday and clock stand only on a panel higher than 700 pixels.
    static bool clockShown(int panelHeight);
    // 2026年1月4日
    static QString dateText(const QDate &d);
    static QString weekdayText(const QDate &d);

    static QColor sectionColour(bool marked);
    // A section's tile grid: tiles with TileSpacing between them, inside
    // PageMargin on either side of the page and CardPadding within the card;
    // as many columns as the page holds, spread over rows of nearly equal length.
    static constexpr int TileSpacing = 28, PageMargin = 44, CardPadding = 28;
    struct TileSize {
        int width;   // the tile
        int picture; // its square picture
    };
    // Larger tiles on a large panel.
    static TileSize tileSize(int panelWidth, int panelHeight);
    static int tileColumns(int tileCount, int pageWidth, int tileWidth);
    // The page's measures: the normal ones above, or the compact ones for a
    // panel too small for them (arranged beside other windows), with small
    // tiles, narrow margins and no page heading.
    struct PageLayout {
        int pageMargin, pageTop, cardPadding, tileSpacing;
        int headerMargin, headerTop; // the section buttons' row
        TileSize tile;
        bool heading;
    };
    static PageLayout pageLayout(int panelWidth, int panelHeight, bool compact);
    static int tileColumns(int tileCount, int pageWidth, const PageLayout &layout);
    // Row and column of the tile at that index.
    static QPoint tileCell(int index, int columns);
    // The arrow keys among a page's tiles, given in reading order with their
    // cells (row, column) and whether the operator may use each: the tile the
    // arrow goes to, skipping the unusable ones; -1 when there is none.
    // Left and Right go in reading order, Up and Down to the nearest column
    // of the next row that holds a usable tile.
    enum class Toward { Left, Right, Up, Down };
    static int tileToward(const QList<QPoint> &cells, const QList<bool> &usable, int from, Toward toward);

    // A field of the workstation's local settings row, read again from its
    // table (the copy taken at start-up when the table is not open).
    static QVariant localSetting(const QString &field);

    // Names that the report engine's preview windows carry.
    static bool isPreviewName(const QString &name);
    // The task bar takes clicks unless a preview is open or the active window is modal.
    static bool pagesEnabled(bool previewOpen, bool modalActive);
    // A preview docked at the top: its frame covers the main window's working
    // area. Given the window's frame and client geometry, the result is the
    // client geometry to give it.
    static QRect dockGeometry(const QRect &area, const QRect &frameGeometry, const QRect &geometry);
};

} // namespace rv::shell
