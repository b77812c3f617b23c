// The date field: today at 00:00 when made, yyyy-mm-dd, a drop-down
// calendar, the date only, no tab stop, and Ctrl+D to reach it by keys.
#include "fenkclass/rq.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

using namespace rv;

class TstRq : public QObject {
    Q_OBJECT
private slots:
    void startsToday()
    {
        const QDate today = QDate::currentDate();
        QWidget form;
        rq from(&form), to(&form);
        for (rq *p : {&from, &to}) {
            if (QDate::currentDate() != today)
                QSKIP("midnight passed");
            QCOMPARE(p->value(), QDateTime(today, QTime(0, 0)));
            QCOMPARE(p->text(), today.toString(QStringLiteral("yyyy-MM-dd")));
            QVERIFY(p->calendarPopup());
        }
    }

    void setAndRead_data()
    {
        QTest::addColumn<QDateTime>("set");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("nextDay");
        QTest::addColumn<QString>("valueText");
        QTest::newRow("plain day") << QDateTime(QDate(2026, 3, 5), QTime(0, 0)) << "2026-03-05" << "2026-03-05"
                                   << "2026-03-06" << "2026-03-05 00:00:00";
        QTest::newRow("time of day dropped") << QDateTime(QDate(2026, 3, 5), QTime(17, 42, 9)) << "2026-03-05"
                                             << "2026-03-05" << "2026-03-06" << "2026-03-05 00:00:00";
        QTest::newRow("end of month") << QDateTime(QDate(2026, 2, 28), QTime(0, 0)) << "2026-02-28"
                                      << "2026-02-28" << "2026-03-01" << "2026-02-28 00:00:00";
        QTest::newRow("end of year") << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "2025-12-31"
                                     << "2025-12-31" << "2026-01-01" << "2025-12-31 00:00:00";
        QTest::newRow("leap day") << QDateTime(QDate(2028, 2, 29), QTime(8, 0)) << "2028-02-29" << "2028-02-29"
                                  << "2028-03-01" << "2028-02-29 00:00:00";
    }
    void setAndRead()
    {
        QFETCH(QDateTime, set);
        QFETCH(QString, text);
        QFETCH(QString, day);
        QFETCH(QString, nextDay);
        QFETCH(QString, valueText);
        rq p;
        p.setValue(set);
        QCOMPARE(p.text(), text);
        QCOMPARE(p.value(), QDateTime(set.date(), QTime(0, 0)));
        QCOMPARE(p.dateTime().time(), QTime(0, 0));
        QCOMPARE(p.dayText(), day);
        QCOMPARE(p.nextDayText(), nextDay);
        QCOMPARE(p.valueText(), valueText);
    }

    // A day picked in the calendar keeps 00:00, so a cut-off is the start of it.
    void pickedDayStartsAtMidnight()
    {
        rq p;
        p.setValue(QDate(2026, 3, 5));
        p.setDateTime(QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
        QCOMPARE(p.dateTime(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        p.show();
        QCalendarWidget *cal = p.calendarWidget();
        QVERIFY(cal);
        cal->setSelectedDate(QDate(2026, 3, 18));
        emit cal->clicked(QDate(2026, 3, 18));
        QCOMPARE(p.value(), QDateTime(QDate(2026, 3, 18), QTime(0, 0)));
        QCOMPARE(p.dateTime().time(), QTime(0, 0));
        QCOMPARE(p.text(), QStringLiteral("2026-03-18"));
    }

    void tabPassesOver()
    {
        QWidget form;
        auto *lay = new QVBoxLayout(&form);
        auto *before = new QLineEdit(&form);
        auto *picker = new rq(&form);
        auto *after = new QLineEdit(&form);
        lay->addWidget(before);
        lay->addWidget(picker);
        lay->addWidget(after);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        before->setFocus();
        QCOMPARE(QApplication::focusWidget(), before);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), before);
    }

    // Ctrl+D walks the window's date fields in the order of the screen (a
    // pair in a row, then the one below, then round); digits and arrows change
    // the date there, and Tab and Shift+Tab leave it for the Tab stops after
    // and before it on screen; in the main window each child walks its own
    // fields only.
    void dateKeyReachesTheFields()
    {
        QMdiArea area;
        area.resize(900, 600);
        QWidget *form = new QWidget, *other = new QWidget;
        auto *grid = new QGridLayout(form);
        auto *find = new QLineEdit(form);
        rq *from = new rq(form), *to = new rq(form), *below = new rq(form);
        auto *after = new QLineEdit(form);
        grid->addWidget(find, 0, 0);
        grid->addWidget(to, 1, 1); // made before its left neighbour's place is known
        grid->addWidget(from, 1, 0);
        grid->addWidget(below, 2, 0);
        grid->addWidget(after, 3, 0);
        auto *hidden = new rq(form);
        hidden->hide();
        auto *otherField = new rq(other);
        (new QVBoxLayout(other))->addWidget(otherField);
        area.addSubWindow(form)->show();
        area.addSubWindow(other)->show();
        area.show();
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
        find->setFocus();
        const auto press = [](QKeyCombination k) { QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers()); };
        for (rq *expected : {from, to, below, from}) {
            press(rq::dateKey());
            QTRY_COMPARE(QApplication::focusWidget(), expected);
        }
        QTest::keyClicks(from, QStringLiteral("20260615")); // from the year on, section by section
        QCOMPARE(from->value(), QDateTime(QDate(2026, 6, 15), QTime(0, 0)));
        press(Qt::Key_Down);
        QCOMPARE(from->date(), QDate(2026, 6, 14));
        // Tab and Shift+Tab leave for the stops after and before on screen.
        press(rq::dateKey());
        QTRY_COMPARE(QApplication::focusWidget(), to);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        press(rq::dateKey());
        QTRY_COMPARE(QApplication::focusWidget(), from);
        press(Qt::SHIFT | Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), find);

        area.setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
        otherField->clearFocus();
        other->setFocus();
        press(rq::dateKey());
        QTRY_COMPARE(QApplication::focusWidget(), otherField);
        press(rq::dateKey());
        QCOMPARE(QApplication::focusWidget(), otherField);
    }
};

QTEST_MAIN(TstRq)
#include "tst_rq.moc"
