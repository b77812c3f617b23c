/*
 * Loads, checks and writes report layouts as JSON, and can also swap one text member inside layout
 * files without rewriting the rest. On loading, loadLayout() hands the bytes to parseLayout(),
 * which gathers values through a Reader, has Layout::compile() turn the expression texts into
 * compiled form, and fills the caller's Layout only when all of that succeeded. serializeLayout()
 * goes the other way and leaves out many values equal to the parser's defaults, so the defaults in
 * both directions have to change together. The printer setup functions work on the raw bytes
 * instead: new texts are first written beside their files, then committed one after another, with
 * a roll-back if a commit fails.
 */
#include "report/reportlayout.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPageSize>
#include <QSaveFile>

#include <cmath>
#include <memory>
#include <vector>

namespace rv::report {

namespace {

// Indexed by int(ItemType), and parseLayout() casts a found index back to ItemType, so the order
// must match the enum. The search loop there has the count 5 written out, so a new entry needs
// that number raised too.
const char *const kItemTypes[] = {"text", "field", "line", "box", "picture"};
// Same contract as kItemTypes, for BandType: the order follows the enum, and the search loop in
// parseLayout() counts to a literal 8.
const char *const kBandTypes[] = {"reportHeader", "pageHeader", "columnHeader", "groupHeader",
                                  "detail",       "groupFooter", "summary",     "pageFooter"};
const char *const kFormat = "ravelyn-report/1";

// Builds the place named in error messages, counting from 1 while the arguments count from 0. Band
// index 1 of type detail with item index 0 named "total" gives: band 2 (detail), item 1 "total".
// The band's type must be set before the call, because its name is looked up here.
QString where(int band, const LayoutBand &b, int item = -1, const LayoutItem *it = nullptr)
{
    QString s = QStringLiteral("band %1 (%2)").arg(band + 1).arg(bandTypeName(b.type));
    if (it)
        s += QStringLiteral(", item %1%2").arg(item + 1).arg(it->name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(it->name));
    return s;
}

QString lineColumn(const QByteArray &text, int offset)
{
    int line = 1, col = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else if ((uchar(text[i]) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a three-byte
            // Chinese character moves the column by one and not by three.
            ++col;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(col);
}

// Typed access to JSON members with a shared error slot. A getter that meets a wrong type records
// the error and returns the default, so callers can read on without testing each value, but they
// must look at error before using the result.
struct Reader {
    QString error;
    // Keeps the first message and drops later ones, as these are often only consequences of the
    // first.
    bool fail(const QString &e)
    {
        if (error.isEmpty())
            error = e;
        return false;
    }
    qreal number(const QJsonObject &o, const char *key, qreal def, const QString &ctx)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        // An explicit null counts the same as a missing key. The other getters follow this rule as
        // well.
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isDouble()) {
            fail(QStringLiteral("%1: \"%2\" must be a number").arg(ctx, QLatin1String(key)));
            return def;
        }
        return v.toDouble();
    }
    QString text(const QJsonObject &o, const char *key, const QString &ctx, const QString &def = {})
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isString()) {
            fail(QStringLiteral("%1: \"%2\" must be a text").arg(ctx, QLatin1String(key)));
            return def;
        }
        return v.toString();
    }
    bool flag(const QJsonObject &o, const char *key, bool def, const QString &ctx)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return def;
        if (!v.isBool()) {
            fail(QStringLiteral("%1: \"%2\" must be true or false").arg(ctx, QLatin1String(key)));
            return def;
        }
        return v.toBool();
    }
    // Members missing from the object are taken from base. With a 10 point base, an object holding
    // just "bold": true gives the base family at 10 points in bold. A size of 200 passes, while 0
    // is refused.
    FontSpec font(const QJsonObject &o, const FontSpec &base, const QString &ctx)
    {
        FontSpec f = base;
        f.family = text(o, "family", ctx, base.family);
        f.size = number(o, "size", base.size, ctx);
        if (f.size <= 0 || f.size > 200)
            fail(QStringLiteral("%1: font size %2 out of range").arg(ctx).arg(f.size));
        f.bold = flag(o, "bold", base.bold, ctx);
        f.italic = flag(o, "italic", base.italic, ctx);
        f.underline = flag(o, "underline", base.underline, ctx);
        return f;
    }
    QColor color(const QJsonObject &o, const char *key, const QColor &def, const QString &ctx)
    {
        // An empty text yields the default just like a missing key, so "" never reaches the colour
        // parser.
        const QString s = text(o, key, ctx);
        if (s.isEmpty())
            return def;
        QColor c = QColor::fromString(s);
        if (!c.isValid())
            fail(QStringLiteral("%1: \"%2\" is not a colour").arg(ctx, s));
        return c;
    }
};

// Empty texts mean left and middle, the same values itemJson() leaves out when writing. An unknown
// word is stored in *bad, which is otherwise left alone, so the caller must pass in an empty
// string to be able to tell.
Qt::Alignment readAlign(const QString &h, const QString &v, QString *bad)
{
    Qt::Alignment a;
    if (h.isEmpty() || h == QLatin1String("left"))
        a |= Qt::AlignLeft;
    else if (h == QLatin1String("center"))
        a |= Qt::AlignHCenter;
    else if (h == QLatin1String("right"))
        a |= Qt::AlignRight;
    else
        *bad = h;
    if (v.isEmpty() || v == QLatin1String("middle"))
        a |= Qt::AlignVCenter;
    else if (v == QLatin1String("top"))
        a |= Qt::AlignTop;
    else if (v == QLatin1String("bottom"))
        a |= Qt::AlignBottom;
    else
        *bad = v;
    return a;
}

QString hAlignName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

QString vAlignName(Qt::Alignment a)
{
    if (a & Qt::AlignTop)
        return QStringLiteral("top");
    if (a & Qt::AlignBottom)
        return QStringLiteral("bottom");
    return QStringLiteral("middle");
}

// ---- writing: keys in a fixed order, one band and one item a line

// Members in a fixed order, each value already written as JSON.
using Pairs = QList<QPair<QString, QByteArray>>;

// Compact JSON with a blank after ":" and ",".
QByteArray scalar(const QJsonValue &v)
{
    if (v.isArray()) {
        QByteArray out = "[";
        const QJsonArray a = v.toArray();
        for (int i = 0; i < a.size(); ++i)
            out += (i ? ", " : "") + scalar(a[i]);
        return out + "]";
    }
    if (v.isObject()) {
        QByteArray out = "{";
        const QJsonObject o = v.toObject();
        bool first = true;
        // QJsonObject iterates in key order, not in the order of insertion. That is why members
        // that need a chosen order go through Pairs and object() instead.
        for (auto it = o.begin(); it != o.end(); ++it) {
            out += (first ? "" : ", ") + scalar(it.key()) + ": " + scalar(it.value());
            first = false;
        }
        return out + "}";
    }
    // QJsonDocument takes just an array or an object at the top, so the value is wrapped in a
    // one-element array and the two brackets are cut off again. The text a"b becomes ["a\"b"] and
    // then "a\"b", with quoting and escaping done by Qt.
    QByteArray s = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return s.mid(1, s.size() - 2);
}

// Only the keys are quoted here. Each value must already be JSON from scalar(), fontJson() or
// object() itself, since it is copied in unchanged.
QByteArray object(const Pairs &pairs)
{
    QByteArray out = "{";
    bool first = true;
    for (const auto &p : pairs) {
        if (!first)
            out += ", ";
        first = false;
        out += scalar(p.first) + ": " + p.second;
    }
    return out + "}";
}

// Rounds to two decimals so that results of floating-point arithmetic stay short in the file:
// 12.3456 becomes 12.35. It is used for font sizes as well as for lengths.
double mm(qreal v)
{
    return std::round(v * 100.0) / 100.0;
}

QByteArray fontJson(const FontSpec &f)
{
    Pairs p{qMakePair(QStringLiteral("family"), scalar(f.family)),
            qMakePair(QStringLiteral("size"), scalar(mm(f.size)))};
    if (f.bold)
        p << qMakePair(QStringLiteral("bold"), scalar(true));
    if (f.italic)
        p << qMakePair(QStringLiteral("italic"), scalar(true));
    if (f.underline)
        p << qMakePair(QStringLiteral("underline"), scalar(true));
    return object(p);
}

// Writes an item so that parseLayout() can read it back. A member equal to the parser's default is
// mostly left out: black colour, 0.2 pen, left and middle alignment, keepAspect true. If such a
// default changes in one place, files written earlier change their meaning unless the other place
// is considered too.
QByteArray itemJson(const LayoutItem &it)
{
    Pairs p;
    p << qMakePair(QStringLiteral("type"), scalar(itemTypeName(it.type)));
    if (!it.name.isEmpty())
        p << qMakePair(QStringLiteral("name"), scalar(it.name));
    p << qMakePair(QStringLiteral("x"), scalar(mm(it.rect.x())))
      << qMakePair(QStringLiteral("y"), scalar(mm(it.rect.y())))
      << qMakePair(QStringLiteral("w"), scalar(mm(it.rect.width())))
      << qMakePair(QStringLiteral("h"), scalar(mm(it.rect.height())));
    // Format, font, alignment, wrap, grow and border are written for texts and fields alone. The
    // parser reads these members for any item, but on a line, box or picture they are not saved
    // again.
    const bool textual = it.type == ItemType::Text || it.type == ItemType::Field;
    if (it.type == ItemType::Text)
        p << qMakePair(QStringLiteral("text"), scalar(it.text));
    if (it.type == ItemType::Field)
        p << qMakePair(QStringLiteral("expr"), scalar(it.expr));
    if (textual) {
        if (!it.format.isEmpty())
            p << qMakePair(QStringLiteral("format"), scalar(it.format));
        if (it.ownFont)
            p << qMakePair(QStringLiteral("font"), fontJson(it.font));
        if (hAlignName(it.align) != QLatin1String("left"))
            p << qMakePair(QStringLiteral("align"), scalar(hAlignName(it.align)));
        if (vAlignName(it.align) != QLatin1String("middle"))
            p << qMakePair(QStringLiteral("valign"), scalar(vAlignName(it.align)));
        if (it.wrap)
            p << qMakePair(QStringLiteral("wrap"), scalar(true));
        if (it.grow)
            p << qMakePair(QStringLiteral("grow"), scalar(true));
        if (!it.border.isEmpty())
            p << qMakePair(QStringLiteral("border"), scalar(it.border));
    }
    if (!it.visible.isEmpty())
        p << qMakePair(QStringLiteral("visible"), scalar(it.visible));
    if (it.type != ItemType::Picture && (it.pen != 0.2))
        p << qMakePair(QStringLiteral("pen"), scalar(mm(it.pen)));
    if (it.color != QColor(Qt::black))
        p << qMakePair(QStringLiteral("color"), scalar(it.color.name()));
    // An invalid QColor stands for "no fill", which is also what the parser sets when the key is
    // missing, so there is no separate flag for it.
    if (it.fill.isValid())
        p << qMakePair(QStringLiteral("fill"), scalar(it.fill.name()));
    if (it.type == ItemType::Picture) {
        p << qMakePair(QStringLiteral("file"), scalar(it.file));
        if (!it.keepAspect)
            p << qMakePair(QStringLiteral("keepAspect"), scalar(false));
    }
    return object(p);
}

} // namespace

QFont FontSpec::toFont() const
{
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Without hinting, glyph widths are not fitted to the pixel grid of one device, which helps
    // text keep its proportions between resolutions.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
    return f;
}

// The enum value is used as an array index without a check, so t must be one of the declared
// types. The same holds for bandTypeName().
QString itemTypeName(ItemType t)
{
    return QString::fromLatin1(kItemTypes[int(t)]);
}

QString bandTypeName(BandType t)
{
    return QString::fromLatin1(kBandTypes[int(t)]);
}

// Captions for display. The names stored in files come from bandTypeName(), and the parser does
// not accept these captions.
QString bandTypeCaption(BandType t)
{
    switch (t) {
    case BandType::ReportHeader: return QStringLiteral("报表头");
    case BandType::PageHeader: return QStringLiteral("页头");
    case BandType::ColumnHeader: return QStringLiteral("列标题");
    case BandType::GroupHeader: return QStringLiteral("分组头");
    case BandType::Detail: return QStringLiteral("明细");
    case BandType::GroupFooter: return QStringLiteral("分组尾");
    case BandType::Summary: return QStringLiteral("总计");
    case BandType::PageFooter: return QStringLiteral("页脚");
    }
    return {};
}

// Lengths of the paper are kept as whole thousandths of a millimetre, so 210 mm is stored as
// 210000. Rounding to the nearest integer absorbs floating-point noise from the multiplication.
qint64 PageSpec::fromMm(double mm)
{
    return qRound64(mm * 1000);
}

double PageSpec::toMm(qint64 thousandths)
{
    return double(thousandths) / 1000;
}

// A paper name known to Qt decides the size, compared without regard to case. For "Custom", or a
// name that Qt does not know, the stored width and height are used. Both sources describe the
// upright sheet and the swap comes last, so A4 in landscape gives 297 x 210 and a custom 100 x 200
// gives 200 x 100.
QSizeF PageSpec::paperSize() const
{
    QSizeF s(toMm(widthUm), toMm(heightUm));
    if (paper.compare(QLatin1String("Custom"), Qt::CaseInsensitive) != 0) {
        for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
            if (QPageSize::key(QPageSize::PageSizeId(id)).compare(paper, Qt::CaseInsensitive) == 0) {
                s = QPageSize::size(QPageSize::PageSizeId(id), QPageSize::Millimeter);
                break;
            }
        }
    }
    return landscape ? s.transposed() : s;
}

// Returns the first match at or after from, or -1. To walk through several bands of one type, call
// it again with the last result plus 1; from must not be negative.
int Layout::bandIndex(BandType type, int from) const
{
    for (int i = from; i < bands.size(); ++i)
        if (bands[i].type == type)
            return i;
    return -1;
}

// Rebuilds the compiled members from their source texts, so it has to run again after such a text
// was changed. It stops at the first error, and by then the bands and items before that place
// already hold their new compiled form. error may be null.
bool Layout::compile(QString *error)
{
    auto bad = [&](const QString &ctx, const QString &what, const QString &err) {
        if (error)
            *error = QStringLiteral("%1: %2: %3").arg(ctx, what, err);
        return false;
    };
    for (int b = 0; b < bands.size(); ++b) {
        LayoutBand &band = bands[b];
        QString err;
        // An empty text is not an error: it resets the member to a default Expression, so nothing
        // compiled from an earlier text survives. Validity is therefore tested only when there is
        // a text. columnBreak and visible are handled alike.
        band.groupC = band.group.isEmpty() ? Expression() : Expression::compile(band.group, &err);
        if (!band.group.isEmpty() && !band.groupC.isValid())
            return bad(where(b, band), QStringLiteral("group"), err);
        // Group headers and footers cannot do without a group expression. On other band types it
        // is optional, but still compiled when present.
        if ((band.type == BandType::GroupHeader || band.type == BandType::GroupFooter) && band.group.isEmpty())
            return bad(where(b, band), QStringLiteral("group"), QStringLiteral("a group band needs \"group\""));
        band.columnBreakC = band.columnBreak.isEmpty() ? Expression() : Expression::compile(band.columnBreak, &err);
        if (!band.columnBreak.isEmpty() && !band.columnBreakC.isValid())
            return bad(where(b, band), QStringLiteral("columnBreak"), err);
        band.visibleC = band.visible.isEmpty() ? Expression() : Expression::compile(band.visible, &err);
        if (!band.visible.isEmpty() && !band.visibleC.isValid())
            return bad(where(b, band), QStringLiteral("visible"), err);
        for (int i = 0; i < band.items.size(); ++i) {
            LayoutItem &it = band.items[i];
            const QString ctx = where(b, band, i, &it);
            // Both are cleared before the type is looked at, so an item that was switched from
            // text to field does not keep its old template.
            it.textC = TextTemplate();
            it.exprC = Expression();
            if (it.type == ItemType::Text) {
                it.textC = TextTemplate::compile(it.text, &err);
                // Success is judged here by err being empty and not by isValid(). This works
                // because err starts fresh for each band and a failed compile before this point
                // has already returned.
                if (!err.isEmpty())
                    return bad(ctx, QStringLiteral("text"), err);
            }
            if (it.type == ItemType::Field) {
                it.exprC = Expression::compile(it.expr, &err);
                if (!it.exprC.isValid())
                    return bad(ctx, QStringLiteral("expr"), err);
            }
            it.visibleC = it.visible.isEmpty() ? Expression() : Expression::compile(it.visible, &err);
            if (!it.visible.isEmpty() && !it.visibleC.isValid())
                return bad(ctx, QStringLiteral("visible"), err);
        }
    }
    return true;
}

// The checks run from coarse to fine: JSON syntax, root object, format mark, content, expressions.
// Everything is collected in a local Layout, so *layout keeps its former value on any failure.
bool parseLayout(const QByteArray &json, const QString &fileName, Layout *layout, QString *error)
{
    auto failed = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("报表格式文件 %1 有误: %2").arg(fileName, what);
        return false;
    };
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        return failed(QStringLiteral("not valid JSON at %1: %2").arg(lineColumn(json, pe.offset), pe.errorString()));
    if (!doc.isObject())
        return failed(QStringLiteral("the file must hold one JSON object"));
    const QJsonObject root = doc.object();
    const QString format = root.value(QLatin1String("format")).toString();
    // The mark must match exactly. A missing or non-text "format" reads as an empty string and is
    // refused the same way.
    if (format != QLatin1String(kFormat))
        return failed(QStringLiteral("\"format\" must be \"%1\", not \"%2\"").arg(QLatin1String(kFormat), format));

    Reader r;
    Layout l;
    l.fileName = fileName;
    // Without a "name" the file name serves, less its last suffix: "list.v2.json" gives "list.v2".
    l.name = r.text(root, "name", QStringLiteral("layout"), QFileInfo(fileName).completeBaseName());
    l.title = r.text(root, "title", QStringLiteral("layout"));
    l.printerSetup = r.text(root, "printerSetup", QStringLiteral("layout"));

    // A missing "page" becomes an empty object, so the defaults below apply: A4, upright, 210 x
    // 297.
    const QJsonObject page = root.value(QLatin1String("page")).toObject();
    l.page.paper = r.text(page, "paper", QStringLiteral("page"), QStringLiteral("A4"));
    l.page.widthUm = PageSpec::fromMm(r.number(page, "width", 210, QStringLiteral("page")));
    l.page.heightUm = PageSpec::fromMm(r.number(page, "height", 297, QStringLiteral("page")));
    const QString orient = r.text(page, "orientation", QStringLiteral("page"), QStringLiteral("portrait"));
    if (orient != QLatin1String("portrait") && orient != QLatin1String("landscape"))
        r.fail(QStringLiteral("page: orientation must be \"portrait\" or \"landscape\""));
    l.page.landscape = orient == QLatin1String("landscape");
    const QJsonArray m = page.value(QLatin1String("margins")).toArray();
    // Missing margins keep what PageSpec starts with. If the key exists but holds no array, m is
    // empty and fails the test for four entries.
    if (page.contains(QLatin1String("margins"))) {
        if (m.size() != 4)
            r.fail(QStringLiteral("page: margins are [left, top, right, bottom]"));
        else
            l.page.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    }
    // The limit is in thousandths of a millimetre, so 10000 means 10 mm: a custom sheet 9 mm wide
    // is refused, one of 10 mm passes.
    if (l.page.paper.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0
        && (l.page.widthUm < 10000 || l.page.heightUm < 10000))
        r.fail(QStringLiteral("page: a custom paper needs width and height"));
    // Orientation must be known by now, because paperSize() returns the turned sheet. Top and
    // bottom margins of 110 mm each fit an upright A4 (220 of 297) but are refused in landscape
    // (220 of 210).
    const QSizeF paper = l.page.paperSize();
    if (l.page.margins.left() + l.page.margins.right() >= paper.width()
        || l.page.margins.top() + l.page.margins.bottom() >= paper.height())
        r.fail(QStringLiteral("page: the margins leave no room"));

    // Read before the bands, since each item's font starts from this one.
    l.font = r.font(root.value(QLatin1String("font")).toObject(), FontSpec(), QStringLiteral("font"));

    const QJsonValue bandsValue = root.value(QLatin1String("bands"));
    if (!bandsValue.isArray())
        r.fail(QStringLiteral("\"bands\" must be a list"));
    const QJsonArray bands = bandsValue.toArray();
    // An error recorded earlier, for instance in the page block, keeps this loop from starting,
    // and one found inside a band ends it. The message is handed out after the loops.
    for (int b = 0; b < bands.size() && r.error.isEmpty(); ++b) {
        const QJsonObject bo = bands[b].toObject();
        LayoutBand band;
        const QString tname = bo.value(QLatin1String("type")).toString();
        int t = -1;
        for (int k = 0; k < 8; ++k)
            if (tname == QLatin1String(kBandTypes[k]))
                t = k;
        if (t < 0) {
            r.fail(QStringLiteral("band %1: unknown type \"%2\"").arg(b + 1).arg(tname));
            break;
        }
        band.type = BandType(t);
        // Can only be built once band.type is set. That is why the message for an unknown type
        // above names the band by number alone.
        const QString bctx = where(b, band);
        band.height = r.number(bo, "height", 5, bctx);
        if (band.height < 0 || band.height > 1000)
            r.fail(QStringLiteral("%1: height %2 out of range").arg(bctx).arg(band.height));
        band.group = r.text(bo, "group", bctx);
        band.repeat = r.flag(bo, "repeat", false, bctx);
        band.onFirstPage = r.flag(bo, "onFirstPage", true, bctx);
        // The fraction is cut off before the range test: 0.9 becomes 0 and is refused, 2.7 becomes
        // 2 and passes.
        band.columns = int(r.number(bo, "columns", 1, bctx));
        if (band.columns < 1 || band.columns > 8)
            r.fail(QStringLiteral("%1: columns must be 1 to 8").arg(bctx));
        band.columnWidth = r.number(bo, "columnWidth", 0, bctx);
        band.columnBreak = r.text(bo, "columnBreak", bctx);
        band.visible = r.text(bo, "visible", bctx);
        const QJsonArray items = bo.value(QLatin1String("items")).toArray();
        for (int i = 0; i < items.size() && r.error.isEmpty(); ++i) {
            const QJsonObject io = items[i].toObject();
            LayoutItem it;
            const QString iname = io.value(QLatin1String("type")).toString();
            int k = -1;
            for (int q = 0; q < 5; ++q)
                if (iname == QLatin1String(kItemTypes[q]))
                    k = q;
            // Read ahead of the other members so that ictx, and with it each later message about
            // this item, can show the name.
            it.name = io.value(QLatin1String("name")).toString();
            const QString ictx = where(b, band, i, &it);
            if (k < 0) {
                r.fail(QStringLiteral("%1: unknown type \"%2\"").arg(ictx, iname));
                break;
            }
            it.type = ItemType(k);
            it.rect = QRectF(r.number(io, "x", 0, ictx), r.number(io, "y", 0, ictx),
                             r.number(io, "w", 0, ictx), r.number(io, "h", 0, ictx));
            // A line alone may have a negative w or h, which lets it run to the left or upwards
            // from its x and y.
            if (it.type != ItemType::Line && (it.rect.width() < 0 || it.rect.height() < 0))
                r.fail(QStringLiteral("%1: negative size").arg(ictx));
            it.text = r.text(io, "text", ictx);
            it.expr = r.text(io, "expr", ictx);
            it.format = r.text(io, "format", ictx);
            // Remembers whether the key was present, since font is filled either way, from the
            // layout font if need be. itemJson() writes a font only when this is set, so an
            // inherited font stays inherited after saving.
            it.ownFont = io.contains(QLatin1String("font"));
            it.font = r.font(io.value(QLatin1String("font")).toObject(), l.font, ictx);
            QString badAlign;
            it.align = readAlign(r.text(io, "align", ictx), r.text(io, "valign", ictx), &badAlign);
            if (!badAlign.isEmpty())
                r.fail(QStringLiteral("%1: unknown alignment \"%2\"").arg(ictx, badAlign));
            it.wrap = r.flag(io, "wrap", false, ictx);
            it.grow = r.flag(io, "grow", false, ictx);
            it.visible = r.text(io, "visible", ictx);
            it.pen = r.number(io, "pen", 0.2, ictx);
            // Lower case is accepted and stored as upper case, so "lt" becomes "LT". An empty text
            // passes the loop and means no border.
            it.border = r.text(io, "border", ictx).toUpper();
            for (QChar c : std::as_const(it.border))
                if (!QStringLiteral("LTRB").contains(c))
                    r.fail(QStringLiteral("%1: border takes the letters L, T, R, B").arg(ictx));
            it.color = r.color(io, "color", Qt::black, ictx);
            it.fill = r.color(io, "fill", QColor(), ictx);
            it.file = r.text(io, "file", ictx);
            it.keepAspect = r.flag(io, "keepAspect", true, ictx);
            // An expression of blanks alone is caught here, which gives a clearer message than a
            // compile error would.
            if (it.type == ItemType::Field && it.expr.trimmed().isEmpty())
                r.fail(QStringLiteral("%1: a field needs \"expr\"").arg(ictx));
            if (it.type == ItemType::Picture && it.file.isEmpty())
                r.fail(QStringLiteral("%1: a picture needs \"file\"").arg(ictx));
            band.items << it;
        }
        l.bands << band;
    }
    // Kept as raw JSON and not checked here; serializeLayout() writes it back from the same
    // object.
    l.sample = root.value(QLatin1String("sample")).toObject();
    if (!r.error.isEmpty())
        return failed(r.error);
    QString err;
    // Runs last, as it needs bands and items that already passed the checks above.
    if (!l.compile(&err))
        return failed(err);
    *layout = l;
    return true;
}

bool loadLayout(const QString &path, Layout *layout, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("报表格式文件 %1 不能打开: %2").arg(path, f.errorString());
        return false;
    }
    return parseLayout(f.readAll(), path, layout, error);
}

// Puts the text together by hand because QJsonDocument would sort the keys and could not keep one
// item to a line. The same layout always gives the same bytes.
QByteArray serializeLayout(const Layout &l)
{
    QByteArray out = "{\n";
    auto line = [&](const char *key, const QJsonValue &v, bool comma = true) {
        out += "  " + scalar(QString::fromLatin1(key)) + ": " + scalar(v) + (comma ? ",\n" : "\n");
    };
    line("format", QString::fromLatin1(kFormat));
    line("name", l.name);
    line("title", l.title);
    Pairs page;
    page << qMakePair(QStringLiteral("paper"), scalar(l.page.paper));
    // A named paper gets its size from the name, so width and height are written for custom paper
    // only.
    if (l.page.paper.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
        page << qMakePair(QStringLiteral("width"), scalar(mm(PageSpec::toMm(l.page.widthUm))))
             << qMakePair(QStringLiteral("height"), scalar(mm(PageSpec::toMm(l.page.heightUm))));
    page << qMakePair(QStringLiteral("orientation"),
                      scalar(l.page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")))
         << qMakePair(QStringLiteral("margins"),
                      scalar(QJsonArray{mm(l.page.margins.left()), mm(l.page.margins.top()),
                                        mm(l.page.margins.right()), mm(l.page.margins.bottom())}));
    out += "  \"page\": " + object(page) + ",\n";
    line("printerSetup", l.printerSetup);
    FontSpec base = l.font;
    base.bold = base.italic = base.underline = false;
    out += "  \"font\": " + fontJson(base) + ",\n";
    out += "  \"bands\": [\n";
    for (int b = 0; b < l.bands.size(); ++b) {
        const LayoutBand &band = l.bands[b];
        Pairs p;
        p << qMakePair(QStringLiteral("type"), scalar(bandTypeName(band.type)))
          << qMakePair(QStringLiteral("height"), scalar(mm(band.height)));
        if (!band.group.isEmpty())
            p << qMakePair(QStringLiteral("group"), scalar(band.group));
        if (band.repeat)
            p << qMakePair(QStringLiteral("repeat"), scalar(true));
        if (!band.onFirstPage)
            p << qMakePair(QStringLiteral("onFirstPage"), scalar(false));
        if (band.columns > 1)
            p << qMakePair(QStringLiteral("columns"), scalar(band.columns));
        if (band.columnWidth > 0)
            p << qMakePair(QStringLiteral("columnWidth"), scalar(mm(band.columnWidth)));
        if (!band.columnBreak.isEmpty())
            p << qMakePair(QStringLiteral("columnBreak"), scalar(band.columnBreak));
        if (!band.visible.isEmpty())
            p << qMakePair(QStringLiteral("visible"), scalar(band.visible));
        QByteArray head = object(p);
        // Drops the closing brace so that "items" can follow as the last member; the brace comes
        // back after the list. {"type": "detail", "height": 5} turns into {"type": "detail",
        // "height": 5, "items": [. The comma is always right because type and height are always
        // there.
        head.chop(1);
        out += "    " + head + ", \"items\": [";
        for (int i = 0; i < band.items.size(); ++i)
            out += (i ? ",\n      " : "\n      ") + itemJson(band.items[i]);
        out += band.items.isEmpty() ? "]}" : "\n    ]}";
        out += b + 1 < l.bands.size() ? ",\n" : "\n";
    }
    out += "  ]";
    if (!l.sample.isEmpty()) {
        out += ",\n  \"sample\": {\n";
        QStringList keys = l.sample.keys();
        // fields and rows first, a row a line
        QList<QByteArray> parts;
        if (l.sample.contains(QLatin1String("fields")))
            parts << "    \"fields\": " + scalar(l.sample.value(QLatin1String("fields")));
        if (l.sample.contains(QLatin1String("rows"))) {
            QByteArray rows = "    \"rows\": [";
            const QJsonArray arr = l.sample.value(QLatin1String("rows")).toArray();
            for (int i = 0; i < arr.size(); ++i)
                rows += (i ? ",\n      " : "\n      ") + scalar(arr[i]);
            rows += arr.isEmpty() ? "]" : "\n    ]";
            parts << rows;
        }
        // The remaining members, which come in key order. The two already placed in parts are
        // skipped, or they would appear twice.
        for (const QString &k : keys)
            if (k != QLatin1String("fields") && k != QLatin1String("rows"))
                parts << "    " + scalar(k) + ": " + scalar(l.sample.value(k));
        // The members were gathered first because which of them is last, and so goes without a
        // comma, depends on what the sample holds.
        for (int i = 0; i < parts.size(); ++i)
            out += parts[i] + (i + 1 < parts.size() ? ",\n" : "\n");
        out += "  }";
    }
    out += "\n}\n";
    return out;
}

// QSaveFile writes to a temporary file and puts it in place of the target in commit(). The
// conditions run in order, so a failed open or write never gets to the commit and the old file
// stays as it was.
bool saveLayout(const Layout &layout, const QString &path, QString *error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(serializeLayout(layout)) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("报表格式文件 %1 不能写入: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// Every line gets a CRLF, the last one included: "a" and "b" give "a\r\nb\r\n". No lines give an
// empty text.
QString printerSetupBlock(const QStringList &lines)
{
    QString block;
    for (const QString &l : lines)
        block += l + QStringLiteral("\r\n");
    return block;
}

// Changes just the one value and leaves all other bytes, including spacing and unknown members, as
// they are. It is a scanner for the top level and not a JSON check. A "printerSetup" deeper inside
// is not touched, because nested values are skipped whole. *json changes only when the result is
// true.
bool replacePrinterSetupText(QByteArray *json, const QString &block, QString *error)
{
    // t refers to the caller's text itself, while n is its length at the start. After json is
    // changed, n and the positions found so far no longer fit, so both changing branches return at
    // once.
    const QByteArray &t = *json;
    const int n = int(t.size());
    auto skipSpace = [&](int i) {
        while (i < n && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n'))
            ++i;
        return i;
    };
    auto stringEnd = [&](int i) { // i at the opening quote; returns index after the closing one
        for (++i; i < n; ++i) {
            // Skips the escaped character, so an escaped quote does not end the string. In "a\"b",
            // six bytes long, the backslash at 2 jumps over the quote at 3 and the result is 6.
            if (t[i] == '\\')
                ++i;
            else if (t[i] == '"')
                return i + 1;
        }
        return -1;
    };
    const QByteArray value = scalar(block);
    int i = skipSpace(0);
    if (i >= n || t[i] != '{') {
        if (error)
            *error = QStringLiteral("not a layout object");
        return false;
    }
    const int open = i;
    // Walk the top-level members: key, colon, value (skipping nested values whole).
    i = skipSpace(i + 1);
    while (i < n && t[i] != '}') {
        if (t[i] != '"')
            break;
        const int keyEnd = stringEnd(i);
        if (keyEnd < 0)
            break;
        // The bytes between the quotes: for "ab" at position 0, keyEnd is 4 and two bytes from 1
        // are taken. Escapes are not decoded, so the key is compared as it is spelled.
        const QByteArray key = t.mid(i + 1, keyEnd - i - 2);
        i = skipSpace(keyEnd);
        if (i >= n || t[i] != ':')
            break;
        i = skipSpace(i + 1);
        const int valueStart = i;
        if (i < n && t[i] == '"') {
            i = stringEnd(i);
            if (i < 0)
                break;
        } else {
            // Finds the end of a value that is not a string. In [1,{"a":2}] the depth goes 1, 2,
            // 1, 0 and the scan stops just behind the last bracket. A number, true or null stays
            // at depth 0 and ends at the next comma or closing bracket.
            int depth = 0;
            for (; i < n; ++i) {
                const char c = t[i];
                if (c == '"') {
                    // Moves to the closing quote, and the loop then steps past it. Brackets and
                    // commas inside a string are thus not counted.
                    i = stringEnd(i) - 1;
                    if (i < 0)
                        break;
                } else if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
                    // This bracket closes the surrounding object, so i stays on it for the outer
                    // loop to see.
                    if (depth == 0)
                        break;
                    if (--depth == 0) {
                        ++i;
                        break;
                    }
                } else if (c == ',' && depth == 0) {
                    break;
                }
            }
            if (i < 0)
                break;
        }
        if (key == "printerSetup") {
            if (t[valueStart] != '"') {
                if (error)
                    *error = QStringLiteral("\"printerSetup\" is not a text");
                return false;
            }
            json->replace(valueStart, i - valueStart, value);
            return true;
        }
        i = skipSpace(i);
        if (i < n && t[i] == ',')
            i = skipSpace(i + 1);
    }
    if (i >= n || t[i] != '}') {
        if (error)
            *error = QStringLiteral("the layout text cannot be read");
        return false;
    }
    // No block yet: add one as the first member.
    const bool empty = skipSpace(open + 1) == i;
    // The comma is needed only if other members follow. {"a":1} gets one after the new value,
    // while {} must not, as a trailing comma is not valid JSON.
    json->insert(open + 1, "\n  \"printerSetup\": " + value + (empty ? "\n" : ","));
    return true;
}

bool replacePrinterSetup(const QString &file, const QStringList &lines, QString *error)
{
    return replacePrinterSetupAll({file}, lines, error);
}

namespace {

bool readAll(const QString &file, QByteArray *text, QString *error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("报表格式文件 %1 不能打开: %2").arg(file, f.errorString());
        return false;
    }
    *text = f.readAll();
    return true;
}

// Writes the new text without committing, so the target file is still unchanged afterwards. The
// caller must call commit(); otherwise the text is dropped when out is destroyed. The byte count
// and the flush bring out errors such as a full disk now, before any file has been replaced.
bool writeBeside(QSaveFile &out, const QByteArray &text, QString *error)
{
    if (out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.flush())
        return true;
    if (error)
        *error = QStringLiteral("报表格式文件 %1 不能写入: %2").arg(out.fileName(), out.errorString());
    return false;
}

} // namespace

// Changes all files or reports failure. The first loop reads, edits and writes every new text
// beside its file, so an unreadable file or a bad layout is found while no target has been
// replaced. The second loop only commits.
bool replacePrinterSetupAll(const QStringList &files, const QStringList &lines, QString *error,
                            QList<QByteArray> *originals)
{
    const QString block = printerSetupBlock(lines);
    QList<QByteArray> before;
    // The files must stay open until the second loop. QSaveFile cannot be copied, hence the
    // pointers. Entry i belongs to files[i] and before[i].
    std::vector<std::unique_ptr<QSaveFile>> outs;
    for (const QString &file : files) {
        QByteArray text;
        if (!readAll(file, &text, error))
            return false;
        before << text;
        QString err;
        if (!replacePrinterSetupText(&text, block, &err)) {
            if (error)
                *error = QStringLiteral("报表格式文件 %1 有误: %2").arg(file, err);
            return false;
        }
        outs.push_back(std::make_unique<QSaveFile>(file));
        if (!writeBeside(*outs.back(), text, error))
            return false; // the new texts written so far are discarded
    }
    for (size_t i = 0; i < outs.size(); ++i) {
        if (outs[i]->commit())
            continue;
        if (error)
            *error = QStringLiteral("报表格式文件 %1 不能写入: %2").arg(files[int(i)], outs[i]->errorString());
        // Puts back the files already committed: if the third of three fails, i is 2 and the first
        // two are restored. No error is asked for here, so the message of the failed commit
        // remains.
        restoreFiles(files.mid(0, int(i)), before.mid(0, int(i)), nullptr);
        return false;
    }
    // Filled only after every commit went through. Together with the same file list it can be
    // passed to restoreFiles() to undo the change later.
    if (originals)
        *originals = before;
    return true;
}

// Goes on after a failure so that as many files as possible get their old content back. The error
// names the first file that failed. If the lists differ in length, the surplus entries are
// ignored.
bool restoreFiles(const QStringList &files, const QList<QByteArray> &contents, QString *error)
{
    bool ok = true;
    for (int i = 0; i < files.size() && i < contents.size(); ++i) {
        QSaveFile out(files[i]);
        QString err;
        if (writeBeside(out, contents[i], &err) && out.commit())
            continue;
        // writeBeside() fills err itself, so an empty err means the writing went well and the
        // commit failed; the message is then made from out. While ok is still true, this is the
        // first failure.
        if (error && ok)
            *error = err.isEmpty() ? QStringLiteral("报表格式文件 %1 不能写入: %2").arg(files[i], out.errorString()) : err;
        ok = false;
    }
    return ok;
}

} // namespace rv::report
