// A list's table of columns: the select list and the places in it, the grid
// columns with their captions and widths.
#include "fenkclass/listfields.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace rv;

namespace {

constexpr ListField kFields[] = {
    {.name = "#tick", .caption = ""},
    {.name = "gydrq", .select = "g.rq", .caption = "日期", .width = 140},
    {.name = "dh", .select = "g.dh", .caption = "单号"},
    {.name = "nch", .select = "(SELECT COUNT(*) FROM chmxb c WHERE c.gydid = g.gydid)"},
    {.name = "#zl"},
    {.name = "zl", .select = "zl", .caption = "重量", .width = 60, .right = true},
};

// The places are known where the code is compiled.
static_assert(fieldAt(kFields, "dh") == 2);
static_assert(selectedAt(kFields, "dh") == 1);
static_assert(selectedAt(kFields, "zl") == 3);

} // namespace

class TstListFields : public QObject {
    Q_OBJECT
private slots:
    void selectList()
    {
        // Computed fields are not selected; an expression is named for its
        // field unless it is the field's column.
        QCOMPARE(rv::selectList(kFields),
                 QStringLiteral("g.rq AS gydrq, g.dh, (SELECT COUNT(*) FROM chmxb c WHERE c.gydid = g.gydid) AS nch, zl"));
        QCOMPARE(selectedIndex(kFields, QStringLiteral("nch")), 2);
        QCOMPARE(selectedIndex(kFields, QStringLiteral("#zl")), -1);
        QCOMPARE(fieldIndex(kFields, QStringLiteral("#zl")), 4);
        QCOMPARE(fieldIndex(kFields, QStringLiteral("none")), -1);
    }

    void gridColumns()
    {
        QCOMPARE(gridFields(kFields), QList<int>({0, 1, 2, 5}));
        QCOMPARE(gridNames(kFields), QStringList({"#tick", "gydrq", "dh", "zl"}));
        QCOMPARE(gridCaptions(kFields), QStringList({"", "日期", "单号", "重量"}));
        QCOMPARE(gridColumn(kFields, QStringLiteral("zl")), 3);
        QCOMPARE(gridColumn(kFields, QStringLiteral("nch")), -1);
        QStandardItemModel model(1, 4);
        QTableView view;
        view.setModel(&model);
        const int own = view.columnWidth(2);
        setGridWidths(&view, kFields);
        QCOMPARE(view.columnWidth(1), 140);
        QCOMPARE(view.columnWidth(2), own);
        QCOMPARE(view.columnWidth(3), 60);
    }
};

QTEST_MAIN(TstListFields)
#include "tst_listfields.moc"
