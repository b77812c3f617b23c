// The navigation tile: its right read once, grey and inert when it denies,
// the open action on a click of the picture or the caption, the hover colours.
#include "db/session.h"
#include "fenkclass/tileright.h"
#include "fenkclass/tiles.h"

#include <QTest>

using namespace rv;


namespace {

// Sends the event straight to the widget, so the test does not depend on where the pointer is.
// sendEvent() delivers before it returns, which allows an event on the stack and a check on the
// very next line.
void hover(QWidget *w, bool enter)
{
    if (enter) {
        QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
    }
}

bool captionHot(const mainbottom &t)
{
    // The Active colour group is named so that the result does not depend on whether the caption
    // is enabled or its window is active.
    return t.LL->font().bold() && t.LL->palette().color(QPalette::Active, QPalette::WindowText) == QColor(0, 0, 255);
}

bool captionCold(const mainbottom &t)
{
    // Not the plain opposite of hot: a bold black caption is neither, so a half-finished change of
    // look fails both checks.
    return !t.LL->font().bold() && t.LL->palette().color(QPalette::Active, QPalette::WindowText) == QColor(0, 0, 0);
}

} // namespace

// The tile tests share one pattern: put the right into the session's yhxxb map, name it in
// enabled2, call setup(), then look at the tile and count the runs of its command.
class TstTiles : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row, so rights put into one
        // session do not reach the next.
        m_session = std::make_unique<Session>();
        setSession(m_session.get());
    }
    void cleanup()
    {
        m_session.reset();
    }

    void rightValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("granted");
        // Null, false, empty text and whatever reads as the number zero deny. Other numbers grant,
        // negative ones too.
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("2") << QVariant(2) << true;
        QTest::newRow("-1") << QVariant(-1) << true;
        QTest::newRow("NULL") << QVariant() << false;
        // This variant has a type and is valid, yet it is null, so a check for validity alone
        // would not catch it.
        QTest::newRow("typed NULL") << QVariant(QMetaType(QMetaType::Int)) << false;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << false;
        // The text is read as a number, with the spaces around it and the decimals; comparing it
        // with "0" would let this one through.
        QTest::newRow("text 0.00") << QVariant(QStringLiteral(" 0.00 ")) << false;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("empty text") << QVariant(QString()) << false;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("true") << QVariant(true) << true;
    }
    void rightValues()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, granted);
        QCOMPARE(rightGranted(value), granted);
    }

    void rightExpressions()
    {
        // No operator logged in: every named right denies.
        QVERIFY(!operatorHas(QStringLiteral("a2")));
        // Names are found with or without the yhxxb prefix and in either case: both yhxxb.A3 and
        // a3 give 1. A null value, as in a4, and a name that is not in the map, as zz, both deny.
        session().yhxxb = QVariantMap{{QStringLiteral("a2"), 0}, {QStringLiteral("a3"), 1},
                                      {QStringLiteral("a4"), QVariant()}};
        QVERIFY(!rightGranted(rightValue(QStringLiteral("yhxxb.a2"))));
        QVERIFY(rightGranted(rightValue(QStringLiteral("yhxxb.A3"))));
        QVERIFY(rightGranted(rightValue(QStringLiteral("a3"))));
        QVERIFY(!rightGranted(rightValue(QStringLiteral("yhxxb.a4"))));
        QVERIFY(!rightGranted(rightValue(QStringLiteral("yhxxb.zz"))));
        // A number is no name to look up but is taken as the right itself.
        QVERIFY(rightGranted(rightValue(1)));
        QVERIFY(!rightGranted(rightValue(QStringLiteral("0"))));
    }

    void deniedTileIsGreyAndInert_data()
    {
        QTest::addColumn<QVariant>("right");
        QTest::newRow("0") << QVariant(0);
        QTest::newRow("NULL") << QVariant();
    }
    void deniedTileIsGreyAndInert()
    {
        QFETCH(QVariant, right);
        session().yhxxb = QVariantMap{{QStringLiteral("a2"), right}};
        mainbottom tile;
        int runs = 0;
        tile.setCaption(QStringLiteral("染料信息"));
        tile.setPictures(QStringLiteral("bmp/19.png"), QStringLiteral("bmp/19_1.png"));
        // The name must be in place before setup(), which reads the right and decides between the
        // two pictures.
        tile.enabled2 = QStringLiteral("yhxxb.a2");
        tile.clickcmd = [&] { ++runs; };
        tile.setup();
        tile.show();
        // Visibility is checked only after show(), because isVisible() is false for every child of
        // a window that is not shown.
        QVERIFY(!tile.Image1->isVisible());
        QVERIFY(tile.Image2->isVisible());
        QVERIFY(!tile.Image2->picture().isNull());
        QVERIFY(!tile.LL->isEnabled());
        QVERIFY(!tile.isEnabled());
        // All three children are clicked, the hidden picture too, and none may run the command.
        for (QWidget *w : {static_cast<QWidget *>(tile.Image2), static_cast<QWidget *>(tile.LL),
                           static_cast<QWidget *>(tile.Image1)})
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
        // This call does not go through the mouse, so it shows that the tile itself refuses and
        // not just its disabled children.
        tile.click();
        QCOMPARE(runs, 0);
        hover(tile.LL, true);
        QVERIFY(captionCold(tile));
    }

    void grantedTileOpensAndHovers()
    {
        session().yhxxb = QVariantMap{{QStringLiteral("a2"), 1}};
        mainbottom tile;
        int runs = 0;
        tile.setCaption(QStringLiteral("染料信息"));
        tile.setPictures(QStringLiteral("bmp/19.png"), QStringLiteral("bmp/19_1.png"));
        tile.enabled2 = QStringLiteral("yhxxb.a2");
        tile.clickcmd = [&] { ++runs; };
        tile.setup();
        tile.show();
        QVERIFY(tile.Image1->isVisible());
        QVERIFY(!tile.Image2->isVisible());
        QVERIFY(!tile.Image1->picture().isNull());
        QCOMPARE(tile.Image1->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(tile.LL->cursor().shape(), Qt::PointingHandCursor);

        // The count goes up by exactly one for each click, so a click must not reach the command
        // twice, through the child and again through the tile.
        QTest::mouseClick(tile.Image1, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(runs, 1);
        QTest::mouseClick(tile.LL, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(runs, 2);

        QVERIFY(captionCold(tile));
        // Hovering over the picture must change the caption as well, so that the two act as one
        // button.
        hover(tile.Image1, true);
        QVERIFY(captionHot(tile));
        hover(tile.Image1, false);
        QVERIFY(captionCold(tile));
        hover(tile.LL, true);
        QVERIFY(captionHot(tile));
        hover(tile.LL, false);
        QVERIFY(captionCold(tile));
    }

    void rightReadOnce()
    {
        session().yhxxb = QVariantMap{{QStringLiteral("b1"), 1}};
        mainbottom tile;
        tile.enabled2 = QStringLiteral("yhxxb.b1");
        tile.setup();
        // The right is taken away after setup(). The tile must stay enabled, since it keeps the
        // answer it read there.
        session().yhxxb = QVariantMap{{QStringLiteral("b1"), 0}};
        QVERIFY(tile.isEnabled());
    }

private:
    // Owns the session; setSession() is handed only the plain pointer.
    std::unique_ptr<Session> m_session;
};

QTEST_MAIN(TstTiles)
#include "tst_tiles.moc"
