// The date field: today at 00:00 when made, yyyy-mm-dd, a drop-down
// calendar, the date only, and no tab stop.
#include "fenkclass/rq.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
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
};

QTEST_MAIN(TstRq)
#include "tst_rq.moc"
