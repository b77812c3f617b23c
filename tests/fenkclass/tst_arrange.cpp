// Where "层叠" and "全部重排" put the child windows.
#include "fenkclass/arrange.h"

#include <QTest>

using namespace rv;

// Checks the pure geometry of Arrangement, with no windows involved: tile is judged by properties
// that must hold for any count, cascade by the exact rectangles.
class TstArrange : public QObject {
    Q_OBJECT
private slots:
    // Tiled, the cells cover the area exactly: inside it, no two overlapping,
    // their areas adding up to the area's.
    void tilesCoverTheArea_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QRect>("area");
        // 1597 is prime, so several columns never divide the width evenly; the leftover pixels
        // must still land in some cell.
        for (int n : {1, 2, 3, 4, 5, 7, 10})
            QTest::addRow("%d in 1597x833", n) << n << QRect(0, 0, 1597, 833);
        // Catches cells laid out from 0,0 and not from the area's corner.
        QTest::newRow("3 in an offset area") << 3 << QRect(10, 20, 801, 599);
    }
    void tilesCoverTheArea()
    {
        QFETCH(int, count);
        QFETCH(QRect, area);
        const QList<QRect> cells = Arrangement::tile(area, count);
        QCOMPARE(cells.size(), count);
        qint64 covered = 0;
        for (int i = 0; i < cells.size(); ++i) {
            QVERIFY(area.contains(cells[i]));
            covered += qint64(cells[i].width()) * cells[i].height();
            for (int j = i + 1; j < cells.size(); ++j)
                QVERIFY(!cells[i].intersects(cells[j]));
        }
        QCOMPARE(covered, qint64(area.width()) * area.height());
    }

    void cascadeSteps_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<QList<QRect>>("places");
        // Each window starts 30 further right and down. The third starts at 60, where 990 would
        // reach 1050, so its width is cut to 1000 - 60 = 940; its height fits and stays.
        QTest::newRow("kept and cut")
            << QList<QSize>{{1000, 700}, {400, 300}, {990, 100}}
            << QList<QRect>{{0, 0, 1000, 700}, {30, 30, 400, 300}, {60, 60, 940, 100}};
    }
    void cascadeSteps()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(QList<QRect>, places);
        QCOMPARE(Arrangement::cascade(QRect(0, 0, 1000, 700), sizes, 30), places);
    }
};

QTEST_MAIN(TstArrange)
#include "tst_arrange.moc"
