/*
 * Checks how an Outcome reaches the user: show sends its messages through the rv::UiServices in
 * force and then hands the name of the field to focus to a callback. Recorder takes the place of
 * that service and keeps each message as a list of text, title and icon number. The tests make a
 * Recorder first, call show, and compare what was kept. The remaining checks cover the ok flag and
 * joining outcomes with tell.
 */
#include "core/outcome.h"

#include <QTest>

using rv::MsgIcon;
using rv::Outcome;

namespace {

// Records the messages shown; a core test needs nothing above the seam.
class Recorder final : public rv::UiServices {
public:
    // The constructor puts the object in force and the destructor takes it out again, so it has to
    // live across the show call. Two at once would not nest: the end of either leaves no service
    // set.
    Recorder() { rv::setUi(this); }
    ~Recorder() override { rv::setUi(nullptr); }
    void message(const QString &text, const QString &title, MsgIcon icon) override
    {
        shown << QStringList{text, title, QString::number(int(icon))};
    }
    // Questions are answered with no, and the other services return empty or false, so just the
    // messages can be checked with this class.
    bool question(const QString &, const QString &, bool) override { return false; }
    void statusText(const QString &, rv::StatusPlace) override {}
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool openWithAssociated(const QString &) override { return false; }
    QString choosePrinter(const QStringList &, const QString &) override { return {}; }
    QList<QStringList> shown;
};

// Has to build the list in the same order as Recorder::message, or no comparison would match.
QStringList shownAs(const QString &text, const QString &title, MsgIcon icon)
{
    return {text, title, QString::number(int(icon))};
}

} // namespace

// QtTest carries the column through QVariant, which needs the type declared; this has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(Outcome)

class TstOutcome : public QObject {
    Q_OBJECT
private slots:
    void show_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QList<QStringList>>("shown");
        QTest::addColumn<QStringList>("focused");

        QTest::newRow("empty shows nothing") << Outcome{} << QList<QStringList>{} << QStringList{};
        // Given a text alone, an Outcome takes the title "提示" and the warning icon by default.
        QTest::newRow("text with the usual title and icon")
            << Outcome{QStringLiteral("读取数据失败!")}
            << QList<QStringList>{shownAs(QStringLiteral("读取数据失败!"), QStringLiteral("提示"), MsgIcon::Warning)}
            << QStringList{};
        QTest::newRow("own title and icon, then the focus")
            << Outcome{QStringLiteral("数据已成功保存!!"), QStringLiteral("完成"), MsgIcon::Information,
                       QStringLiteral("khmc")}
            << QList<QStringList>{shownAs(QStringLiteral("数据已成功保存!!"), QStringLiteral("完成"),
                                          MsgIcon::Information)}
            << QStringList{QStringLiteral("khmc")};
        QTest::newRow("no icon")
            << Outcome{QStringLiteral("保存数据失败"), QStringLiteral("提示"), MsgIcon::None}
            << QList<QStringList>{shownAs(QStringLiteral("保存数据失败"), QStringLiteral("提示"), MsgIcon::None)}
            << QStringList{};
        // Title and icon alone open no box; with an empty text just the focus is passed on.
        QTest::newRow("focus without a message")
            << Outcome{QString(), QStringLiteral("提示"), MsgIcon::Warning, QStringLiteral("password")}
            << QList<QStringList>{} << QStringList{QStringLiteral("password")};
    }
    void show()
    {
        QFETCH(Outcome, outcome);
        QFETCH(QList<QStringList>, shown);
        QFETCH(QStringList, focused);
        Recorder ui;
        QStringList focus;
        // The message comes first: the focus is set once the box is closed.
        outcome.show([&](const QString &name) {
            focus << name;
            // With one message expected, a focus set too early would find 0 kept against 1. A
            // failure here leaves only the lambda, so the checks after show still run.
            QCOMPARE(ui.shown.size(), shown.size());
        });
        QCOMPARE(ui.shown, shown);
        // Rows without a field name expect an empty list, so the callback must not be called with
        // an empty name.
        QCOMPARE(focus, focused);
        // isEmpty looks at the message and not at the focus: the last row names a field and still
        // counts as empty.
        QCOMPARE(outcome.isEmpty(), shown.isEmpty());
    }
    void okAndTell()
    {
        QVERIFY(Outcome{}.ok);
        QVERIFY(!Outcome{QStringLiteral("请先输入色号！")}.ok);
        QVERIFY(Outcome::notice(QStringLiteral("配方已成功保存"), QStringLiteral("完成"), MsgIcon::Information).ok);
        // A refusal may carry no text, so isEmpty does not tell success from failure; ok has to be
        // asked.
        QVERIFY(!Outcome::refused(QString()).ok);
        QVERIFY(Outcome::refused(QString()).isEmpty());

        Recorder ui;
        Outcome o = Outcome::refused(QStringLiteral("读取数据失败!"), QStringLiteral("sh"));
        // Telling an empty outcome adds no box, while telling the notice below adds a second one
        // with its own title and icon.
        o.tell(Outcome{});
        o.tell(Outcome::notice(QStringLiteral("没有这个色号"), QStringLiteral("完成"), MsgIcon::Information));
        // The notice told last is ok by itself, but it must not turn the earlier refusal into a
        // success.
        QVERIFY(!o.ok);
        QStringList focus;
        o.show([&](const QString &name) { focus << name; });
        QCOMPARE(ui.shown, (QList<QStringList>{shownAs(QStringLiteral("读取数据失败!"), QStringLiteral("提示"), MsgIcon::Warning),
                                               shownAs(QStringLiteral("没有这个色号"), QStringLiteral("完成"),
                                                       MsgIcon::Information)}));
        // Two messages still lead to one focus call, with the name given to the refusal.
        QCOMPARE(focus, QStringList{QStringLiteral("sh")});
    }
    void showWithoutFocusTaker()
    {
        Recorder ui;
        // show may be called without a callback even when a field is named; the name is then
        // ignored and the message still appears.
        Outcome{QStringLiteral("请选择好打印机!!"), QStringLiteral("提示"), MsgIcon::Warning, QStringLiteral("printer")}
            .show();
        QCOMPARE(ui.shown, QList<QStringList>{shownAs(QStringLiteral("请选择好打印机!!"), QStringLiteral("提示"),
                                                      MsgIcon::Warning)});
    }
};

QTEST_GUILESS_MAIN(TstOutcome)
#include "tst_outcome.moc"
