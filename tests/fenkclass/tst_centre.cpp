// Placing windows at the centre of an area.
#include "fenkclass/centre.h"

#include <QRect>
#include <QTest>
#include <QWidget>

using namespace rv;

// Checks two ways of centring a widget by the position it ends up with, on widgets that are never
// shown. centreOn works in the coordinates of any area and may leave it; centreInside places a
// child within its parent and never lets the top left corner go negative.
class TestCentre : public QObject {
    Q_OBJECT
private slots:
    void centreOnArea_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("inside") << QSize(100, 50) << QRect(0, 0, 1000, 800) << QPoint(450, 375);
        // The area's corner is added: 200 + (600 - 100) / 2 = 450 and 100 + (400 - 50) / 2 = 275.
        QTest::newRow("offset area") << QSize(100, 50) << QRect(200, 100, 600, 400) << QPoint(450, 275);
        // Stays centred and sticks out evenly on both sides: (100 - 300) / 2 = -100.
        QTest::newRow("larger than the area") << QSize(300, 200) << QRect(0, 0, 100, 100) << QPoint(-100, -50);
    }
    void centreOnArea()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, area);
        QFETCH(QPoint, topLeft);
        QWidget w;
        w.resize(window);
        centreOn(&w, area);
        QCOMPARE(w.pos(), topLeft);
    }

    void centreInsideKeepsTopLeft_data()
    {
        QTest::addColumn<QSize>("child");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("smaller") << QSize(100, 50) << QSize(1000, 800) << QPoint(450, 375);
        // Centring would give x = -100, so x stops at 0; y is worked out on its own.
        QTest::newRow("wider") << QSize(1200, 50) << QSize(1000, 800) << QPoint(0, 375);
        QTest::newRow("taller") << QSize(100, 900) << QSize(1000, 800) << QPoint(450, 0);
    }
    void centreInsideKeepsTopLeft()
    {
        QFETCH(QSize, child);
        QFETCH(QSize, area);
        QFETCH(QPoint, topLeft);
        QWidget parent;
        parent.resize(area);
        auto *w = new QWidget(&parent);
        w->resize(child);
        centreInside(w, area);
        QCOMPARE(w->pos(), topLeft);
    }
};

QTEST_MAIN(TestCentre)
#include "tst_centre.moc"
