// Golden pages of the paginator: band order, page breaks, reserved page
// footers, repeated group headers, columns and the page count.
#include "report/paginator.h"

#include <QTest>

using namespace rv::report;

namespace {

// Rounds to two decimals, so that small floating-point differences in summed band positions don't
// reach the golden lists: 34.0000001 gives "34" and 13.456 gives "13.46".
QString num(qreal v)
{
    return QString::number(std::round(v * 100) / 100);
}

// One line per placed band: "type@x,y text text ...".
QStringList dump(const Document &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pages.size(); ++p) {
        const Page &page = doc.pages[p];
        out << QStringLiteral("page %1").arg(p + 1);
        for (int b = 0; b < page.bands.size(); ++b) {
            const PlacedBand &pb = page.bands[b];
            QString line = QStringLiteral("%1@%2,%3").arg(bandTypeName(pb.type), num(pb.rect.x()), num(pb.rect.y()));
            // A primitive belongs to a band through slot, the index of that band in page.bands.
            // Texts are appended in the order of page.items, and a band without text still gives
            // its type and position.
            for (const Primitive &pr : page.items)
                if (pr.slot == b && pr.kind == Primitive::Text)
                    line += QLatin1Char(' ') + pr.text;
            out << line;
        }
    }
    return out;
}

// Wraps ready JSON for the bands and the page into a full layout. Several bands have to come
// joined with commas. A layout that doesn't parse ends the whole run through qFatal, since no
// later comparison would mean anything.
Layout layoutOf(const QByteArray &bands, const QByteArray &page)
{
    const QByteArray json = "{\"format\": \"ravelyn-report/1\", \"name\": \"t\", \"page\": " + page
        + ", \"font\": {\"family\": \"WenQuanYi Zen Hei\", \"size\": 9}, \"bands\": [" + bands + "]}";
    Layout l;
    QString err;
    if (!parseLayout(json, QStringLiteral("t.json"), &l, &err))
        qFatal("%s", qPrintable(err));
    return l;
}

// Builds a band with one text item as high as the band itself, because %2 is used for both
// heights. extra goes in straight after the height, so it has to start with a comma. text isn't
// escaped for JSON: a quote in it would break the layout.
QByteArray band(const char *type, qreal height, const char *text, const char *extra = "")
{
    return QStringLiteral("{\"type\": \"%1\", \"height\": %2%3, \"items\": [{\"type\": \"text\", \"x\": 0, \"y\": 0,"
                          " \"w\": 40, \"h\": %2, \"text\": \"%4\"}]}")
        .arg(QLatin1String(type))
        .arg(height)
        .arg(QLatin1String(extra), QString::fromUtf8(text))
        .toUtf8();
}

// names sets the number of rows; groups and values may be shorter, and value(i) then yields an
// empty string. breaks holds row indexes from 0, so {3} puts 1 into brk of the fourth row.
ReportData rows(const QStringList &names, const QStringList &groups, const QStringList &values,
                const QList<int> &breaks = {})
{
    ReportData d;
    d.rows = ResultSet({QStringLiteral("name"), QStringLiteral("g"), QStringLiteral("v"), QStringLiteral("brk")});
    for (int i = 0; i < names.size(); ++i)
        d.rows.addRow({names[i], groups.value(i), values.value(i), breaks.contains(i) ? 1 : 0});
    return d;
}

// With 5 mm margins the usable area runs from 5 to 95 both ways, so a 10 mm page footer starts at
// 95 - 10 = 85.
const QByteArray kSquare = "{\"paper\": \"Custom\", \"width\": 100, \"height\": 100, \"margins\": [5, 5, 5, 5]}";

// Groups start at 5 + 8 + 10 + 5 = 28 on page 1, and at 5 + 10 + 5 = 20 on later pages, which have
// no report header. Aggregates follow the band they stand in: [count()] is 7 in the footer of
// group B but 5 in the footer of page 2, and [sum(v)] in the summary covers all rows, 6.6 + 28 +
// 0.5 = 35.1.
QByteArray groupedBands()
{
    return band("reportHeader", 8, "RH") + ',' + band("pageHeader", 10, "PH [page]") + ','
        + band("columnHeader", 5, "CH") + ',' + band("groupHeader", 6, "GH [g]", ", \"group\": \"g\", \"repeat\": true")
        + ',' + band("detail", 10, "[name]") + ','
        + band("groupFooter", 6, "GF [g] n=[count()] s=[sum(v)]", ", \"group\": \"g\"") + ','
        + band("summary", 8, "total [sum(v)]") + ',' + band("pageFooter", 10, "p[page]/[pages] rows [count()]");
}

} // namespace

// Qt Test runs a slot ending in _data first, to fill the table for its namesake. As this Q_OBJECT
// class is declared in a .cpp file, the .moc include at the end is needed.
class TstPaginator : public QObject {
    Q_OBJECT
private slots:
    void golden_data();
    void golden();
    void growingBand();
    void textNeverCut_data();
    void textNeverCut();
    void paperDecidesBreaks();
};

// The breaks follow from the 85 mm limit. In "groups", footer A ends at 70; header B would end at
// 76 and B1 at 86, so both move. On page 2, B6 would reach 86 as well. In "footer kept with its
// group", A5 would still fit from 74 to 84, but the footer after it would end at 90, so A5 moves
// along.
void TstPaginator::golden_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<ReportData>("data");
    QTest::addColumn<QStringList>("pages");

    // Groups A (3 rows), B (7 rows), C (1 row) on a 100 mm square: the body
    // ends at 85, above the 10 mm page footer.
    QTest::newRow("groups")
        << layoutOf(groupedBands(), kSquare)
        << rows({"A1", "A2", "A3", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "C1"},
                {"A", "A", "A", "B", "B", "B", "B", "B", "B", "B", "C"},
                {"1.1", "2.2", "3.3", "1", "2", "3", "4", "5", "6", "7", "0.5"})
        << QStringList{
               "page 1",
               "reportHeader@5,5 RH", "pageHeader@5,13 PH 1", "columnHeader@5,23 CH",
               "groupHeader@5,28 GH A", "detail@5,34 A1", "detail@5,44 A2", "detail@5,54 A3",
               "groupFooter@5,64 GF A n=3 s=6.6",
               // GH B would fit, but not with its first row: it goes over.
               "pageFooter@5,85 p1/3 rows 3",
               "page 2",
               "pageHeader@5,5 PH 2", "columnHeader@5,15 CH", "groupHeader@5,20 GH B",
               "detail@5,26 B1", "detail@5,36 B2", "detail@5,46 B3", "detail@5,56 B4", "detail@5,66 B5",
               "pageFooter@5,85 p2/3 rows 5",
               "page 3",
               "pageHeader@5,5 PH 3", "columnHeader@5,15 CH", "groupHeader@5,20 GH B",
               "detail@5,26 B6", "detail@5,36 B7", "groupFooter@5,46 GF B n=7 s=28",
               "groupHeader@5,52 GH C", "detail@5,58 C1", "groupFooter@5,68 GF C n=1 s=0.5",
               "summary@5,74 total 35.1", "pageFooter@5,85 p3/3 rows 3"};

    // The last row of a group goes over with its footer: no page holds only
    // the repeated header and the footer.
    QTest::newRow("footer kept with its group")
        << layoutOf(groupedBands(), kSquare)
        << rows({"A1", "A2", "A3", "A4", "A5"}, {"A", "A", "A", "A", "A"}, {"1", "1", "1", "1", "1"})
        << QStringList{"page 1",
                       "reportHeader@5,5 RH", "pageHeader@5,13 PH 1", "columnHeader@5,23 CH",
                       "groupHeader@5,28 GH A", "detail@5,34 A1", "detail@5,44 A2", "detail@5,54 A3",
                       "detail@5,64 A4", "pageFooter@5,85 p1/2 rows 4",
                       "page 2",
                       "pageHeader@5,5 PH 2", "columnHeader@5,15 CH", "groupHeader@5,20 GH A",
                       "detail@5,26 A5", "groupFooter@5,36 GF A n=5 s=5", "summary@5,42 total 5",
                       "pageFooter@5,85 p2/2 rows 1"};

    // Without rows no group opens, so group header, detail and group footer are absent, while
    // column header and summary stay. The summary moves up to 28 and its sum is 0, not empty.
    QTest::newRow("no rows") << layoutOf(groupedBands(), kSquare) << ReportData()
                             << QStringList{"page 1", "reportHeader@5,5 RH", "pageHeader@5,13 PH 1",
                                            "columnHeader@5,23 CH", "summary@5,28 total 0",
                                            "pageFooter@5,85 p1/1 rows 0"};

    // Two columns of 45 mm, a column break before r4, a page header from page 2 on.
    const QByteArray columns = band("pageHeader", 10, "PH", ", \"onFirstPage\": false") + ','
        + band("detail", 10, "[name]", ", \"columns\": 2, \"columnWidth\": 45, \"columnBreak\": \"brk = 1\"") + ','
        + band("summary", 8, "n=[count()]");
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("r%1").arg(i);
    // The page ends at 55, so a column takes five rows. The break at index 3 sends r4 to the
    // second column at 5 + 45 = 50. On page 2 the header leaves room for four rows; r12 ends
    // exactly at 55, which still fits, and the summary opens page 3 instead of using the free
    // second column.
    QTest::newRow("columns")
        << layoutOf(columns, "{\"paper\": \"Custom\", \"width\": 100, \"height\": 60, \"margins\": [5, 5, 5, 5]}")
        << rows(names, {}, {}, {3})
        << QStringList{"page 1",
                       "detail@5,5 r1", "detail@5,15 r2", "detail@5,25 r3",
                       "detail@50,5 r4", "detail@50,15 r5", "detail@50,25 r6", "detail@50,35 r7", "detail@50,45 r8",
                       "page 2",
                       "pageHeader@5,5 PH",
                       "detail@5,15 r9", "detail@5,25 r10", "detail@5,35 r11", "detail@5,45 r12",
                       "page 3", "pageHeader@5,5 PH", "summary@5,15 n=12"};

    // A band taller than the page gets a page of its own, and the run ends.
    QTest::newRow("oversized band")
        << layoutOf(band("detail", 150, "[name]"), kSquare) << rows({"x", "y"}, {}, {})
        << QStringList{"page 1", "detail@5,5 x", "page 2", "detail@5,5 y"};
}

void TstPaginator::golden()
{
    QFETCH(Layout, layout);
    QFETCH(ReportData, data);
    QFETCH(QStringList, pages);
    PaginateOptions opt;
    opt.paperMm = layout.page.paperSize();
    const QStringList got = dump(paginate(layout, data, opt));
    // QCOMPARE names just the first difference between two lists, so the full result is printed
    // for comparing whole pages.
    if (got != pages)
        qWarning().noquote() << "got:\n" << got.join(QLatin1Char('\n'));
    QCOMPARE(got, pages);
}

// The expected height comes from TextMeasure with the same font and 30 mm width, so it follows the
// metrics of the installed font. The item starts at y = 1, so three lines would give 1 + 3 line
// heights.
void TstPaginator::growingBand()
{
    // A wrapped text that grows its band pushes the next band down.
    const QByteArray bands =
        "{\"type\": \"detail\", \"height\": 6, \"items\": [{\"type\": \"field\", \"x\": 0, \"y\": 1, \"w\": 30,"
        " \"h\": 5, \"expr\": \"name\", \"wrap\": true, \"grow\": true, \"valign\": \"top\"}]}";
    const Layout l = layoutOf(bands, kSquare);
    const QString longText = QStringLiteral("绍兴宏达针织有限公司柯桥分厂二车间备用染缸");
    PaginateOptions opt;
    opt.paperMm = QSizeF(100, 100);
    const Document doc = paginate(l, rows({longText, QStringLiteral("next")}, {}, {}), opt);
    const FontSpec font = l.font;
    const int lines = int(TextMeasure::lines(font, longText, 30, true).size());
    // With a single line nothing would wrap, and the checks below would prove little.
    QVERIFY(lines >= 2);
    const Page &p = doc.pages.first();
    QCOMPARE(p.bands.size(), 2);
    QVERIFY(qAbs(p.bands[0].rect.height() - (1 + lines * TextMeasure::lineHeight(font))) < 1e-6);
    QCOMPARE(p.bands[1].rect.top(), p.bands[0].rect.bottom());
    // Slot 0 is the first band. Its wrapped pieces can be joined without a separator because the
    // text has no spaces that a line break could drop.
    QString joined;
    for (const Primitive &pr : p.items)
        if (pr.slot == 0)
            joined += pr.text;
    QCOMPARE(joined, longText); // nothing lost in the wrapping
}

void TstPaginator::textNeverCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("w");
    QTest::addColumn<qreal>("h");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("smaller"); // drawn below the layout's size
    QTest::newRow("fits") << "RD-2305" << 30.0 << 6.0 << false << false;
    QTest::newRow("long model") << "VERYLONGMODEL-123456789" << 30.0 << 6.0 << false << true;
    QTest::newRow("long customer") << "客户：浙江省绍兴市柯桥区宏达针织印染有限公司" << 60.0 << 6.0 << false << true;
    QTest::newRow("imported material") << "活性艳红（进口）" << 20.0 << 6.0 << false << true;
    QTest::newRow("long remark") << QStringLiteral("备注：") + QStringLiteral("缸前注意水位，出缸对色，").repeated(8) << 190.0
                                 << 5.5 << false << true;
    QTest::newRow("wrapping box") << QStringLiteral("先加元明粉，分三次加碱，").repeated(3) << 60.0 << 12.0 << true << false;
}

void TstPaginator::textNeverCut()
{
    // A value wider than its box is drawn whole and inside the box.
    QFETCH(QString, text);
    QFETCH(qreal, w);
    QFETCH(qreal, h);
    QFETCH(bool, wrap);
    QFETCH(bool, smaller);
    const QByteArray bands = QStringLiteral("{\"type\": \"detail\", \"height\": %2, \"items\": [{\"type\": \"field\","
                                            " \"x\": 0, \"y\": 0, \"w\": %1, \"h\": %2, \"expr\": \"name\", \"wrap\": %3}]}")
                                 .arg(w)
                                 .arg(h)
                                 .arg(wrap ? QLatin1String("true") : QLatin1String("false"))
                                 .toUtf8();
    const Layout l = layoutOf(bands, "{\"paper\": \"A4\", \"margins\": [10, 10, 10, 10]}");
    PaginateOptions opt;
    const Document doc = paginate(l, rows({text}, {}, {}), opt);
    QCOMPARE(doc.pages.size(), 1);
    // No band stands above the detail, so the box starts right at the two 10 mm margins.
    const QRectF box(10, 10, w, h);
    QString joined;
    for (const Primitive &pr : doc.pages.first().items) {
        QCOMPARE(pr.kind, Primitive::Text);
        joined += pr.text;
        QVERIFY2(TextMeasure::width(pr.font, pr.text) <= pr.rect.width() + 1e-6, qPrintable(pr.text));
        QVERIFY2(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(pr.rect), qPrintable(pr.text));
        QCOMPARE(pr.font.size < l.font.size, smaller);
    }
    // Also catches a page without items, for which the loop above checks nothing.
    QCOMPARE(joined, text);
}

// The layout's own paper is a 100 mm square, but paperMm takes its place: on the 297 mm sheet the
// footer starts at 282, not at 85.
void TstPaginator::paperDecidesBreaks()
{
    // The same layout over the same rows: a half sheet gives more pages than A4,
    // and the body keeps clear of the footer on both.
    const Layout l = layoutOf(groupedBands(), kSquare);
    // Forty rows in four groups of ten: i / 10 is an integer division, so rows 0 to 9 fall in G0
    // and 30 to 39 in G3.
    QStringList names, groups, values;
    for (int i = 0; i < 40; ++i) {
        names << QStringLiteral("n%1").arg(i);
        groups << QStringLiteral("G%1").arg(i / 10);
        values << QStringLiteral("1");
    }
    const ReportData data = rows(names, groups, values);
    QList<int> counts;
    // Each paper with the top of its footer: 5 mm margin and the 10 mm footer above the edge.
    const QList<std::pair<QSizeF, double>> papers{
        {QSizeF(210, 297), 282.0}, {QSizeF(210, 148.5), 133.5}, {QSizeF(209.8, 139.8), 124.8}};
    for (const auto &[paper, footerTop] : papers) {
        PaginateOptions opt;
        opt.paperMm = paper;
        const Document doc = paginate(l, data, opt);
        counts << int(doc.pages.size());
        for (const Page &page : doc.pages) {
            QCOMPARE(page.bands.last().type, BandType::PageFooter);
            QCOMPARE(page.bands.last().rect.top(), footerTop);
            for (const PlacedBand &b : page.bands)
                if (b.type != BandType::PageFooter)
                    QVERIFY(b.rect.bottom() <= page.bands.last().rect.top() + 1e-9);
        }
    }
    // The third sheet is 148.5 - 139.8 = 8.7 mm shorter than the second, less than one 10 mm row,
    // so their page counts may be equal. A4 has to need fewer pages than either.
    QVERIFY2(counts[0] < counts[1] && counts[1] <= counts[2], qPrintable(QString::number(counts[0])));
}

QTEST_MAIN(TstPaginator)
#include "tst_paginator.moc"
