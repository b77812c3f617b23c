// Draws the pictures of bmp/: the navigation tiles (normal and grey), the
// clock face and the status-bar icons. Glyphs are the symbolic icons of
// Debian's adwaita-icon-theme (see bmp/README.md) or drawn here.
//
//   g++ -std=c++20 -fPIC drawbmp.cpp -o /tmp/drawbmp $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
//   QT_QPA_PLATFORM=offscreen /tmp/drawbmp bmp
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// glyph() searches this folder with its subfolders, so the icons must be installed on the machine
// that draws the pictures.
const QString kIcons = QStringLiteral("/usr/share/icons/Adwaita/scalable/");
// Side of a navigation tile in pixels. tile() derives the plate from it (192 - 28 = 164) and the
// glyph from the plate.
constexpr int kTile = 192;

// A symbolic icon in one colour.
QImage glyph(const QString &icon, int size, const QColor &colour)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. The recolouring below also needs alpha 0 wherever the
    // icon draws nothing.
    img.fill(Qt::transparent);
    QString file;
    QDirIterator it(kIcons, {icon + QStringLiteral("-symbolic.svg")}, QDir::Files, QDirIterator::Subdirectories);
    // The first match wins; where several subfolders hold the same name, the order of the
    // directory walk decides.
    if (it.hasNext())
        file = it.next();
    QSvgRenderer svg(file);
    // An icon that was not found leaves the path empty and ends here too, like a file that is no
    // valid SVG. Pictures saved before this point stay on disk.
    if (!svg.isValid()) {
        std::fprintf(stderr, "missing icon %s\n", qPrintable(icon));
        std::exit(1);
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    // SourceIn keeps the coverage already drawn and takes only the colour from the fill, so the
    // icon's own colours vanish. The alpha of both is multiplied: a solid pixel filled with an ink
    // of alpha 220 ends at 220, an edge pixel at half coverage at about 110.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), colour);
    return img;
}

using Drawn = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// Fabric: a swatch of cloth in three folds.
void fabric(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    const double w = r.width(), h = r.height();
    for (int i = 0; i < 3; ++i) {
        QPainterPath band;
        // With 0.12 + 0.27 * i the bands start at 12, 39 and 66 per cent of the height. Each is
        // nominally 20 per cent high, which leaves 7 per cent of ground between two folds.
        const double top = r.top() + h * (0.12 + 0.27 * i);
        const double bh = h * 0.2;
        band.moveTo(r.left(), top + bh * 0.25);
        // Both ends lie at the same height; one control point 0.6 of the band height above them
        // and one 0.6 below give the wave.
        band.cubicTo(r.left() + w * 0.33, top - bh * 0.35, r.left() + w * 0.66, top + bh * 0.85, r.right(), top + bh * 0.25);
        band.lineTo(r.right(), top + bh);
        // The lower edge runs back from right to left, so its control points come in reverse
        // order. They swing by the same 0.6 as the upper edge, up on the left and down on the
        // right, which keeps the two edges in step.
        band.cubicTo(r.left() + w * 0.66, top + bh * 1.6, r.left() + w * 0.33, top + bh * 0.4, r.left(), top + bh);
        band.closeSubpath();
        QColor fill = c;
        // The alpha is set outright, not scaled from the one passed in, so the middle fold is at
        // 0.78 on normal and grey tiles alike.
        fill.setAlphaF(i == 1 ? 0.78 : 1.0);
        p.setBrush(fill);
        p.drawPath(band);
    }
}

// Usage by share: a pie with one slice drawn out.
void pie(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const QRectF disc = r.adjusted(r.width() * 0.06, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.06);
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. Starting at 90
    // and spanning 270 leaves the upper right quarter free for the slice.
    p.drawPie(disc, 90 * 16, 270 * 16);
    // The slice moves right and up by 7 per cent. The disc keeps 10 per cent free on those two
    // sides, so 3 per cent remains and the slice stays within r.
    const QRectF out = disc.translated(r.width() * 0.07, -r.height() * 0.07);
    QColor light = c;
    light.setAlphaF(0.75);
    p.setBrush(light);
    p.drawPie(out, 0, 90 * 16);
}

// Output: three rising bars on a base line.
void bars(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double w = r.width(), h = r.height();
    const double bw = w * 0.2;
    const double heights[] = {0.42, 0.64, 0.86};
    for (int i = 0; i < 3; ++i) {
        // The bars start at 8, 38 and 68 per cent of the width and are 20 per cent wide, so the
        // last ends at 88.
        const double x = r.left() + w * 0.08 + i * (bw + w * 0.1);
        const double bh = h * heights[i];
        // Bars stand 8 per cent above the bottom and the base line takes 6, which leaves a gap of
        // 2. The tallest bar reaches 0.86 + 0.08 = 94 per cent of the height.
        p.drawRoundedRect(QRectF(x, r.bottom() - h * 0.08 - bh, bw, bh), bw * 0.18, bw * 0.18);
    }
    p.drawRoundedRect(QRectF(r.left(), r.bottom() - h * 0.06, w, h * 0.06), 3, 3);
}

// The rounded square every tile stands on.
void plate(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    const double radius = r.width() * 0.22;
    // Soft shadow.
    for (int i = 6; i >= 1; --i) {
        QColor s(0, 0, 0, 10);
        // The pen stays off for the plate and the sheen below as well; neither sets it again.
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        p.drawRoundedRect(r.adjusted(-i * 0.5, i * 0.9, i * 0.5, i * 1.3), radius + i, radius + i);
    }
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // A light sheen over the upper half.
    QLinearGradient sheen(r.topLeft(), QPointF(r.left(), r.center().y()));
    sheen.setColorAt(0, QColor(255, 255, 255, 46));
    // Beyond its end point a gradient goes on with its last stop, here fully transparent. The
    // whole plate can therefore be filled and the lower half keeps its colour.
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRoundedRect(r, radius, radius);
}

// Draws one navigation tile: the plate first, then either the passed drawing function or the theme
// icon in the middle. A grey tile ignores base and uses fixed greys with a slightly see-through
// white ink.
QImage tile(const QColor &base, const QString &icon, const Drawn &drawn, bool grey)
{
    QImage img(kTile, kTile, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The plate leaves 14 pixels at each side, 10 above and 18 below; the wider space below holds
    // the shadow.
    const QRectF r(14, 10, kTile - 28, kTile - 28);
    const QColor top = grey ? QColor(0xd3, 0xd8, 0xdb) : base.lighter(118);
    const QColor bottom = grey ? QColor(0xb3, 0xba, 0xbf) : base.darker(112);
    plate(p, r, top, bottom);
    const QColor ink = grey ? QColor(255, 255, 255, 220) : QColor(255, 255, 255);
    // For a plate of 164 the glyph is 85.28 pixels wide. The theme icon is rendered at twice that,
    // 170 pixels, and scaled down into the same square.
    const double g = r.width() * 0.52;
    const QRectF gr(r.center().x() - g / 2, r.center().y() - g / 2, g, g);
    // An empty std::function tests as false, so a table entry with {} takes the theme icon.
    if (drawn)
        drawn(p, gr, ink);
    else
        p.drawImage(gr, glyph(icon, int(g * 2), ink));
    return img;
}

// Draws the dial alone, without hands.
QImage clockFace()
{
    const int size = 120;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // Centre 60 + 1.5 and radius 58 put the shadow's lower edge at 119.5, just inside the 120
    // pixels.
    p.drawEllipse(c + QPointF(0, 1.5), 58, 58);
    // The third argument is the focal point: the brightest spot lies up and left of the centre, as
    // if lit from there.
    QRadialGradient face(c, 58, c - QPointF(14, 18));
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(0xe8, 0xee, 0xf0));
    p.setBrush(face);
    p.setPen(QPen(QColor(0xc4, 0xd2, 0xd6), 2));
    p.drawEllipse(c, 56, 56);
    for (int i = 0; i < 60; ++i) {
        // Each step is 6 degrees, starting at three o'clock and running clockwise because y grows
        // downwards: i = 15 gives 90 degrees, the six o'clock mark.
        const double a = i * 6 * M_PI / 180;
        const bool hour = i % 5 == 0;
        const double r1 = hour ? 44 : 48, r2 = 51;
        p.setPen(QPen(hour ? QColor(0x28, 0x34, 0x3c) : QColor(0x9a, 0xa8, 0xae), hour ? 2.4 : 1, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(c + QPointF(r1 * std::cos(a), r1 * std::sin(a)), c + QPointF(r2 * std::cos(a), r2 * std::sin(a)));
    }
    QFont f(QStringLiteral("Noto Sans"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x28, 0x34, 0x3c));
    // Each numeral is centred in a box of 20 by 16 around a point 34 from the centre. The box of
    // "3" ends at 34 + 10 = 44, where the hour marks begin.
    const struct { const char *t; QPointF at; } marks[] = {
        {"12", c + QPointF(0, -34)}, {"3", c + QPointF(34, 0)}, {"6", c + QPointF(0, 34)}, {"9", c + QPointF(-34, 0)}};
    for (const auto &m : marks)
        p.drawText(QRectF(m.at - QPointF(10, 8), QSizeF(20, 16)), Qt::AlignCenter, QLatin1String(m.t));
    return img;
}

// A status-bar icon: the glyph in a colour on a light round plate.
QImage barIcon(const QString &icon, const QColor &colour)
{
    const int size = 48;
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The glyph is rendered at 72 pixels and scaled to 36, which leaves a margin of 6 on each side
    // of the 48.
    p.drawImage(QRectF(6, 6, 36, 36), glyph(icon, 72, colour));
    return img;
}

// The image format follows from the suffix of the name. A failed write ends the whole run with
// exit code 1, so a calling script notices it.
void save(const QImage &img, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs the font system, which exists only once the application object does.
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bmp");
    // Existing folders are fine here. A folder that can't be made shows up as a failure of the
    // first save().
    QDir().mkpath(out);
    // icon counts only when drawn is empty; tile() prefers the function.
    struct Tile {
        const char *name;
        QColor colour;
        const char *icon;
        Drawn drawn;
    };
    const Tile tiles[] = {
        {"06", QColor(0x7e, 0x57, 0xc2), "", fabric},            // 布料成份
        {"19", QColor(0xe5, 0x39, 0x5f), "color-select", {}},    // 染料信息
        {"35", QColor(0x26, 0xa6, 0x9a), "applications-science", {}}, // 辅助材料
        {"22", QColor(0x2f, 0x8f, 0xe6), "system-users", {}},    // 客户信息
        {"30", QColor(0xf5, 0x8f, 0x1f), "preferences-color", {}}, // 成品颜色
        {"40", QColor(0x8d, 0x6e, 0x63), "package-x-generic", {}}, // 品名管理
        {"41", QColor(0x5c, 0x6b, 0xc0), "go-home", {}},         // 本公司信息
        {"04", QColor(0x3d, 0xa3, 0x4f), "accessories-dictionary", {}}, // 配方管理
        {"07", QColor(0x1e, 0x7c, 0xd6), "x-office-document", {}}, // 工艺单管理
        {"08", QColor(0xef, 0x7d, 0x1a), "document-new", {}},    // 加料/加修单
        {"01", QColor(0x00, 0x89, 0x7b), "emblem-system", {}},   // 预设辅料
        {"15", QColor(0x39, 0x49, 0xab), "x-office-spreadsheet", {}}, // 材料使用明细
        {"16", QColor(0x8e, 0x24, 0xaa), "", pie},               // 材料使用统计
        {"17", QColor(0xd8, 0x3b, 0x3b), "", bars},              // 产量统计
        {"ycljhd", QColor(0x00, 0x9f, 0xb5), "send-to", {}},     // 出库管理
    };
    for (const Tile &t : tiles) {
        const QString icon = QLatin1String(t.icon);
        // Each entry gives two files: "06" becomes 06.png in colour and 06_1.png in grey.
        save(tile(t.colour, icon, t.drawn, false), out, QStringLiteral("%1.png").arg(QLatin1String(t.name)));
        save(tile(t.colour, icon, t.drawn, true), out, QStringLiteral("%1_1.png").arg(QLatin1String(t.name)));
    }
    save(clockFace(), out, QStringLiteral("clock.png"));
    save(barIcon(QStringLiteral("printer"), QColor(0x1e, 0x6f, 0x8e)), out, QStringLiteral("set.png"));
    save(barIcon(QStringLiteral("avatar-default"), QColor(0x2f, 0x8f, 0xe6)), out, QStringLiteral("user.png"));
    save(barIcon(QStringLiteral("system-shutdown"), QColor(0xd8, 0x3b, 0x3b)), out, QStringLiteral("quit.png"));
    save(barIcon(QStringLiteral("mail-unread"), QColor(0x1e, 0x6f, 0x8e)), out, QStringLiteral("msg.png"));
    return 0;
}
