#pragma once
// A report layout: page, printer setup block and bands of items, all lengths
// in millimetres. Stored as JSON (see reports/*.json).
#include "report/expression.h"

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace rv::report {

// The faces of the installed layouts. Their character maps keep the CJK
// radicals apart from the ideographs, so a PDF's text layer reads back the
// characters that were printed.
inline constexpr const char *kPrintFamily = "WenQuanYi Zen Hei";
inline constexpr const char *kSheetFamily = "WenQuanYi Zen Hei Mono"; // ASCII half, CJK full width

struct FontSpec {
    QString family = QString::fromLatin1(kPrintFamily);
    qreal size = 10; // points
    bool bold = false, italic = false, underline = false;

    QFont toFont() const;
    bool operator==(const FontSpec &) const = default;
};

enum class ItemType { Text, Field, Line, Box, Picture };
enum class BandType { ReportHeader, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

QString itemTypeName(ItemType t);
QString bandTypeName(BandType t);
QString bandTypeCaption(BandType t); // what the designer shows

struct LayoutItem {
    ItemType type = ItemType::Text;
    QString name;
    QRectF rect;      // within the band; a line runs from topLeft to bottomRight
    QString text;     // Text: "单号：[dh]"
    QString expr;     // Field: "bgsxxb.gsmc"
    QString format;   // number or date pattern for the values
    bool ownFont = false;
    FontSpec font;    // when ownFont, else the layout's font
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
    bool grow = false; // the band grows to show all wrapped lines
    QString visible;   // expression; empty: always shown
    qreal pen = 0.2;   // width of lines, boxes and borders
    QString border;    // Text/Field: any of "LTRB"
    QColor color = Qt::black;
    QColor fill;       // invalid: none
    QString file;      // Picture: image file, relative to the layout's folder
    bool keepAspect = true;

    // Compiled by Layout::compile().
    TextTemplate textC;
    Expression exprC, visibleC;
};

struct LayoutBand {
    BandType type = BandType::Detail;
    qreal height = 5;
    QString group;        // group header/footer: the grouping expression
    bool repeat = false;  // group header: repeated at the top of a new page
    bool onFirstPage = true; // page header/footer
    int columns = 1;      // detail, group header/footer: columns across the page
    qreal columnWidth = 0; // 0: the width shared out
    QString columnBreak;  // detail: true starts a new column before the row
    QString visible;      // expression; empty: always printed
    QList<LayoutItem> items;

    Expression groupC, columnBreakC, visibleC;
};

struct PageSpec {
    QString paper = QStringLiteral("A4"); // a page size key ("A4", "A5") or "Custom"
    // The custom sheet in thousandths of a millimetre, read when paper is "Custom".
    qint64 widthUm = 210000, heightUm = 297000;
    bool landscape = false;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF paperSize() const; // width and height of the sheet as it lies, mm

    // Millimetres as the layout file and Qt take them.
    static qint64 fromMm(double mm);
    static double toMm(qint64 thousandths);
};

class Layout {
public:
    QString name;
    QString title;
    QString fileName; // where it was read from or is saved to
    PageSpec page;
    QString printerSetup; // KEY=value lines, each ended by CR LF, kept as read
    FontSpec font;
    QList<LayoutBand> bands;
    QJsonObject sample; // sample data for the designer's preview

    // Compiles every expression; false with a message naming band and item.
    bool compile(QString *error);
    int bandIndex(BandType type, int from = 0) const;
};

// Reads a layout file; the error names the file and the fault.
bool loadLayout(const QString &path, Layout *layout, QString *error);
bool parseLayout(const QByteArray &json, const QString &fileName, Layout *layout, QString *error);
QByteArray serializeLayout(const Layout &layout);
bool saveLayout(const Layout &layout, const QString &path, QString *error);

// The block as stored: each line ended by CR LF.
QString printerSetupBlock(const QStringList &lines);
// Replaces the printer setup block of the layout file whole; every other byte
// of the file stays as it was.
bool replacePrinterSetup(const QString &file, const QStringList &lines, QString *error);
// The same for several files, all or none: every new text is written beside
// its file first, then all are put in place; when one cannot be, those
// already replaced get their old bytes back. The error names the file.
// originals: the bytes each file held, for a caller that must undo later.
bool replacePrinterSetupAll(const QStringList &files, const QStringList &lines, QString *error,
                            QList<QByteArray> *originals = nullptr);
// Puts the bytes back into the files; false names a file that kept the new ones.
bool restoreFiles(const QStringList &files, const QList<QByteArray> &contents, QString *error);
// The same on the file's text; false when the text is not a layout object.
bool replacePrinterSetupText(QByteArray *json, const QString &block, QString *error);

} // namespace rv::report
