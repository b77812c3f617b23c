// Notices addressed to one workstation: which one a poll shows, its marking,
// the timer around the poll, and the notice window.
#include "core/dates.h"
#include "db/company.h"
#include "db/sql.h"
#include "shell/noticewindow.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {

// These two addresses stand for the workstation under test. A notice meant for it carries both,
// this one in Lip and kPub in Nip.
const QString kMe = QStringLiteral("192.168.1.20");
const QString kPub = QStringLiteral("61.1.2.3");

// One notice row: text, link, Nip, Lip, bz.
struct Row {
    // The rows are filled by position, so the order counts: Nip comes before Lip. The cases in
    // poll_data name the workstation's own addresses the other way round, Lip first.
    QString msg, http, nip, lip;
    // 0 marks a notice that still waits and 1 one that has been shown, so a row written without
    // this value is waiting.
    int bz = 0;
};

// Writes through the given connection but builds the statement with the session's dialect, so both
// must belong to the same engine. A failure is only logged, because QVERIFY cannot be used in a
// function that returns a value; the caller then gets whatever key was left.
QVariant insertNotice(QSqlDatabase db, const Row &r)
{
    QVariant key;
    QString err;
    const bool ok = session().sqlDialect().insertReturningKey(
        db, QStringLiteral("msg"),
        {{QStringLiteral("msg"), r.msg},
         {QStringLiteral("http"), r.http},
         {QStringLiteral("Nip"), r.nip},
         {QStringLiteral("Lip"), r.lip},
         {QStringLiteral("bz"), r.bz}},
        QStringLiteral("ID"), &key, &err);
    if (!ok)
        qWarning("insert msg: %s", qPrintable(err));
    return key;
}

// Polls until one shows nothing; what each poll showed, "" for the last.
void pollAll(QTimer &timer, int most, QStringList *shown)
{
    // "most" bounds the loop, so a notice that is never marked and keeps coming back ends in a
    // wrong list and not in an endless loop.
    for (int i = 0; i < most; ++i) {
        QString text;
        noticePoll(&timer, [&](const WaitingNotice &n) {
            // The callback stands in for the notice window and must find the timer stopped, so
            // that no second poll starts while a notice is open. A failing QVERIFY leaves only
            // this lambda, which is why callers ask currentTestFailed().
            QVERIFY(!timer.isActive());
            text = n.text();
        });
        // Checked after each poll, with or without a notice. failureIsSilent passes a timer that
        // was never started, so a poll has to start it and not merely leave it running.
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 60000);
        *shown << text;
        // The text stays null if the callback was not called. That counts as empty, is added to
        // the list first and then ends the polling, so a full run ends with "".
        if (text.isEmpty())
            break;
    }
}

// Refuses every address, as the desktop does for what is neither web nor file.
class RefusingUi final : public UiServices {
public:
    // The object installs itself as the program's user interface and its destructor leaves none
    // behind. It should therefore not overlap in lifetime with another one that does the same.
    RefusingUi() { setUi(this); }
    ~RefusingUi() override { setUi(nullptr); }
    // Keeps the text alone; title and icon are dropped, as refusedLinkIsReported compares only the
    // wording.
    void message(const QString &text, const QString &, MsgIcon) override { messages << text; }
    bool question(const QString &, const QString &, bool) override { return false; }
    void statusText(const QString &, StatusPlace) override {}
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool openWithAssociated(const QString &) override { return false; }
    QString choosePrinter(const QStringList &, const QString &) override { return {}; }
    QStringList messages;
};

} // namespace

// Lets a list of rows travel through a test column, which stores its values as QVariant. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Row>)

class TstNotices : public QObject {
    Q_OBJECT
private slots:
    void poll_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("lip");
        QTest::addColumn<QString>("nip");
        QTest::addColumn<QStringList>("shown"); // per poll, "" when nothing

        // Null and empty are told apart here because the public address can be missing in either
        // form, and both must lead to the same notices.
        const QString none; // a null text: the address was not found
        const QString empty = QStringLiteral("");
        struct Case {
            const char *name;
            QList<Row> rows;
            QString lip, nip;
            QStringList shown;
        };
        // In "lowest ID first" the middle row is for another workstation, so the polls give "一",
        // "二" and then nothing. Without a public address only the notice whose Nip is empty is
        // shown. Without a local address nothing is, not even a row with both addresses empty.
        const QList<Case> cases{
            {"own notice", {{"停机检修", "", kPub, kMe}}, kMe, kPub, {"停机检修", ""}},
            {"lowest ID first, one per poll",
             {{"一", "", kPub, kMe}, {"别人", "", kPub, "192.168.1.21"}, {"二", "", kPub, kMe}},
             kMe,
             kPub,
             {"一", "二", ""}},
            {"blanks removed", {{"  注意 \r\n", "", kPub, kMe}}, kMe, kPub, {"注意", ""}},
            {"other local address", {{"x", "", kPub, "192.168.1.21"}}, kMe, kPub, {""}},
            {"other public address", {{"x", "", "61.9.9.9", kMe}}, kMe, kPub, {""}},
            {"already shown", {{"x", "", kPub, kMe, 1}, {"y", "", kPub, kMe}}, kMe, kPub, {"y", ""}},
            {"public address not found",
             {{"有公网", "", kPub, kMe}, {"无公网", "", "", kMe}},
             kMe,
             empty,
             {"无公网", ""}},
            {"public address null", {{"有公网", "", kPub, kMe}, {"无公网", "", "", kMe}}, kMe, none, {"无公网", ""}},
            {"no local address", {{"无地址", "", "", ""}}, empty, empty, {""}},
        };
        // The nine cases run on both engines and make 18 rows, named like "sqlite/own notice". The
        // engine travels as an int and is turned back by engineOf().
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)})
            for (const Case &c : cases)
                QTest::addRow("%s/%s", engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql", c.name)
                    << engine << c.rows << c.lip << c.nip << c.shown;
    }
    void poll()
    {
        QFETCH(int, engine);
        QFETCH(QList<Row>, rows);
        QFETCH(QString, lip);
        QFETCH(QString, nip);
        QFETCH(QStringList, shown);
        RV_NEED_ENGINE(engineOf(engine));
        CompanyFixture w(engineOf(engine));
        QVERIFY2(w.ok(), qPrintable(w.error()));
        TestUi ui;
        w.session().p_lip = lip;
        w.session().p_nip = nip;
        // The notices are written over a second connection, as if another program had sent them,
        // while the poll reads through the session's own.
        QSqlDatabase other = w.company.open(QStringLiteral("writer"));
        QList<QVariant> keys;
        for (const Row &r : rows)
            keys << insertNotice(other, r);

        QVariantMap before;
        // The time is asked of the database before and after the polls, so dt2 is held against the
        // same clock that the check reads, and a difference from the test machine's clock does no
        // harm.
        const QString now = QStringLiteral("SELECT %1 AS t").arg(w.session().sqlDialect().nowExpr());
        QVERIFY(sql::firstRow(other, now, {}, &before));

        QTimer timer;
        timer.setInterval(60000);
        timer.start();
        QStringList polled;
        // One poll for each row and one more for the empty answer is the most that can be needed.
        // The three rows of "lowest ID first" allow four polls and use three.
        pollAll(timer, rows.size() + 1, &polled);
        // A failed check inside pollAll() returns only from there, so the failure has to be asked
        // for before going on.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(polled, shown);
        QVERIFY(ui.messages.isEmpty());

        QVariantMap after;
        QVERIFY(sql::firstRow(other, now, {}, &after));
        for (int i = 0; i < rows.size(); ++i) {
            QVariantMap r;
            QVERIFY(sql::firstRow(other, QStringLiteral("SELECT bz, dt2 FROM msg WHERE ID = :id"),
                                  {{QStringLiteral("id"), keys[i]}}, &r));
            // A row counts as shown if it was still waiting and its trimmed text is among the
            // expected ones, so texts within one case must differ. In "already shown", x has bz 1
            // and keeps it with no dt2, while y goes from 0 to 1 and receives one.
            const bool wasShown = !rows[i].bz && shown.contains(rows[i].msg.trimmed());
            QCOMPARE(r.value(QStringLiteral("bz")).toInt(), wasShown ? 1 : rows[i].bz);
            const QDateTime dt2 = readDateTime(r.value(QStringLiteral("dt2")));
            QCOMPARE(dt2.isValid(), wasShown);
            if (wasShown) {
                // The stamp must lie between the two database times, both ends included, since a
                // quick run can give equal values.
                QVERIFY(readDateTime(before.value(QStringLiteral("t"))) <= dt2);
                QVERIFY(dt2 <= readDateTime(after.value(QStringLiteral("t"))));
            }
        }
    }

    // Another copy with the same addresses marked it between fetch and marking.
    void markedElsewhereIsNotShown_data() { addEngineColumn(); }
    void markedElsewhereIsNotShown()
    {
        RV_COMPANY(w);
        Session &s = w.session();
        QSqlDatabase other = w.company.open(QStringLiteral("writer"));
        const QVariant id = insertNotice(other, {"一次", "", kPub, kMe});
        const NoticeBox box(s.db(), s.sqlDialect());
        WaitingNotice n;
        // next() only fetches and leaves bz at 0, which opens the gap that this test fills with an
        // update over the other connection.
        QVERIFY(box.next(kMe, kPub, &n));
        // Compared as numbers, because the key from the insert and the one from the query may come
        // back as different QVariant types.
        QCOMPARE(n.id.toLongLong(), id.toLongLong());
        QVERIFY(sql::run(other, QStringLiteral("UPDATE msg SET bz = 1 WHERE ID = :id"), {{QStringLiteral("id"), id}}));
        // The row already has bz 1, so marking must report that this copy did not win the notice.
        // take() then finds nothing either, as this was the only row.
        QVERIFY(!box.markShown(n.id));
        QVERIFY(!box.take(kMe, kPub, &n));
    }

    // A failed fetch is silent and the timer runs on.
    void failureIsSilent_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("dropTable"); // else the connection is closed
        for (int engine : {int(DbKind::Sqlite), int(DbKind::PostgreSql)}) {
            const char *e = engine == int(DbKind::Sqlite) ? "sqlite" : "postgresql";
            QTest::addRow("%s/no table", e) << engine << true;
            QTest::addRow("%s/no connection", e) << engine << false;
        }
    }
    void failureIsSilent()
    {
        QFETCH(int, engine);
        QFETCH(bool, dropTable);
        RV_NEED_ENGINE(engineOf(engine));
        CompanyFixture w(engineOf(engine));
        QVERIFY2(w.ok(), qPrintable(w.error()));
        TestUi ui;
        w.session().p_lip = kMe;
        w.session().p_nip = kPub;
        // A notice that would be shown is waiting, so an empty poll below comes from the failure
        // and not from an empty table.
        insertNotice(w.session().db(), {"x", "", kPub, kMe});
        if (dropTable)
            QVERIFY(sql::run(w.session().db(), QStringLiteral("DROP TABLE msg")));
        else
            closeCompany(w.session());
        QTimer timer;
        timer.setInterval(60000);
        QStringList polled;
        pollAll(timer, 2, &polled);
        if (QTest::currentTestFailed())
            return;
        // Two polls are allowed, but the first shows nothing and ends the loop, so one empty entry
        // is the whole result.
        QCOMPARE(polled, QStringList{QString()});
        QVERIFY(ui.messages.isEmpty());
    }

    // The real window: modal while the timer stands, closed with "关闭".
    void pollOpensWindow()
    {
        CompanyFixture w(DbKind::Sqlite);
        QVERIFY2(w.ok(), qPrintable(w.error()));
        w.session().p_lip = kMe;
        w.session().p_nip = kPub;
        insertNotice(w.session().db(), {"今晚停电", "http://intra/notice", kPub, kMe});
        QTimer timer;
        timer.setInterval(60000);
        QString seen;
        bool stopped = false;
        // noticePoll() returns only after the modal window has closed, so the click has to be
        // queued beforehand. It runs in the window's own event loop, where the timer's state is
        // read too; after the return the timer runs again.
        QTimer::singleShot(0, [&] {
            auto *m = qobject_cast<NoticeWindow *>(QApplication::activeModalWidget());
            if (!m)
                return;
            seen = m->textBox->toPlainText();
            stopped = !timer.isActive();
            QTest::mouseClick(m->closeButton, Qt::LeftButton);
        });
        noticePoll(&timer);
        QCOMPARE(seen, QStringLiteral("今晚停电"));
        QVERIFY(stopped);
        // The timer was never started by the test, so it is the poll that set it going once the
        // window had closed.
        QVERIFY(timer.isActive());
    }

    void window_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("http");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("shownLink"); // empty: no link line
        QTest::addColumn<bool>("opens");        // a click hands the link to the desktop
        // The blanks around text and link are expected to be gone both from what is shown and from
        // what is handed to the desktop.
        QTest::newRow("text and link") << "  请到办公室  " << " http://intra/a?b=1 " << "请到办公室"
                                       << "http://intra/a?b=1" << true;
        QTest::newRow("no link") << "无链接" << "" << "无链接" << "" << false;
        QTest::newRow("blank link") << "空白" << " \t " << "空白" << "" << false;
        // A null link, as a NULL column would give, must behave like the empty and the blank one:
        // no link line at all.
        QTest::newRow("null link") << "空" << QString() << "空" << "" << false;
        // The tags must appear letter by letter. As a link, the same kind of text is no address,
        // so the click is refused and quoted.
        QTest::newRow("markup stays text") << "<b>粗</b><img src=x>" << "<a href=\"http://x\">y</a>"
                                           << "<b>粗</b><img src=x>" << "<a href=\"http://x\">y</a>" << false;
        QTest::newRow("missing document") << "见附件" << "/srv/share/通知.pdf" << "见附件" << "/srv/share/通知.pdf"
                                          << false;
    }
    void window()
    {
        QFETCH(QString, text);
        QFETCH(QString, http);
        QFETCH(QString, shownText);
        QFETCH(QString, shownLink);
        QFETCH(bool, opens);
        TestUi ui;
        NoticeWindow m(WaitingNotice{1, text, http});
        // The window has to be shown first: isVisible() of the link line is false for as long as
        // its window is hidden, whatever the link holds.
        m.show();
        QCOMPARE(m.windowTitle(), QStringLiteral("来自系统的消息"));
        QVERIFY(m.isModal());
        QVERIFY(m.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(m.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(m.textBox->isReadOnly());
        QCOMPARE(m.textBox->toPlainText(), shownText);
        QCOMPARE(m.linkLine->isVisible(), !shownLink.isEmpty());
        QCOMPARE(m.linkLine->textFormat(), Qt::PlainText);
        QCOMPARE(m.closeButton->text(), QStringLiteral("关闭"));
        if (!shownLink.isEmpty()) {
            QCOMPARE(m.linkLine->text(), shownLink);
            QCOMPARE(m.linkLine->cursor().shape(), Qt::PointingHandCursor);
            // The refusal is announced before the click that causes it. Afterwards exactly one of
            // two results may stand: the link in "opened", or the message that quotes it.
            if (!opens)
                ui.expectMessage(QStringLiteral("无法打开：“%1”").arg(shownLink));
            QTest::mouseClick(m.linkLine, Qt::LeftButton);
            QCOMPARE(ui.opened, opens ? QStringList{shownLink} : QStringList());
            QCOMPARE(ui.messageTexts(),
                     opens ? QStringList() : QStringList{QStringLiteral("无法打开：“%1”").arg(shownLink)});
        } else {
            QVERIFY(ui.messages.isEmpty());
        }
        QTest::mouseClick(m.closeButton, Qt::LeftButton);
        QVERIFY(!m.isVisible());
    }

    void refusedLinkIsReported()
    {
        RefusingUi ui;
        NoticeWindow m(WaitingNotice{1, QStringLiteral("x"), QStringLiteral("cmd.exe /c del *")});
        m.show();
        QTest::mouseClick(m.linkLine, Qt::LeftButton);
        QCOMPARE(ui.messages, QStringList{QStringLiteral("无法打开：“cmd.exe /c del *”")});
        // The refusal must not close the notice, so the operator can still read it.
        QVERIFY(m.isVisible());
    }

    // Only web addresses and existing documents that are not programs open.
    void linkTargets_data()
    {
        QTest::addColumn<QString>("link"); // "@" stands for the test's folder
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << "http://intra.works/notice?id=3" << true;
        // The blanks around the address are part of the test: linkTargets expects the trimmed
        // address to be opened.
        QTest::newRow("https") << " https://intra.works/a.pdf " << true;
        QTest::newRow("document") << "@/通知.pdf" << true;
        QTest::newRow("document as file url") << "file://@/通知.pdf" << true;
        QTest::newRow("text document") << "@/readme.txt" << true;
        QTest::newRow("missing document") << "@/none.pdf" << false;
        QTest::newRow("folder") << "@" << false;
        // The name looks like a document, yet the execute bit set in linkTargets() must be enough
        // to refuse it. The next row reaches the same file through a link, so the check has to
        // look at the target.
        QTest::newRow("execute bit") << "@/report.pdf" << false;
        QTest::newRow("link to execute bit") << "@/link.pdf" << false;
        QTest::newRow("windows program") << "@/setup.exe" << false;
        QTest::newRow("batch file") << "@/run.bat" << false;
        QTest::newRow("desktop entry") << "@/start.desktop" << false;
        QTest::newRow("script without suffix") << "@/notes" << false;
        QTest::newRow("command line") << "cmd.exe /c del *" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("other scheme") << "smb://server/share/a.pdf" << false;
        // The third slash ends an empty host and makes the rest a path, so the http scheme alone
        // must not be enough.
        QTest::newRow("http without host") << "http:///etc/passwd" << false;
    }
    void linkTargets()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        // The name is converted from UTF-8 because one of the files has a Chinese name. The
        // execute bit is added after closing, on top of the permissions the new file already has.
        const auto write = [&](const char *name, const QByteArray &content, bool exec) {
            QFile f(dir.filePath(QString::fromUtf8(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            f.close();
            if (exec)
                f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        };
        write("通知.pdf", "%PDF-1.4\n", false);
        write("readme.txt", "hello\n", false);
        write("report.pdf", "%PDF-1.4\n", true);
        write("setup.exe", "MZ", false);
        write("run.bat", "del *\r\n", false);
        write("start.desktop", "[Desktop Entry]\nExec=rm -rf ~\n", false);
        write("notes", "#!/bin/sh\nrm -rf ~\n", false);
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("report.pdf")), dir.filePath(QStringLiteral("link.pdf"))));
        // The folder exists only from here on, so the table could not name it. A link without "@"
        // passes unchanged.
        link.replace(QLatin1Char('@'), dir.path());
        TestUi ui;
        NoticeWindow m(WaitingNotice{1, QStringLiteral("x"), link});
        m.show();
        if (!opens)
            ui.expectMessage(QStringLiteral("无法打开：“%1”").arg(link.trimmed()));
        QTest::mouseClick(m.linkLine, Qt::LeftButton);
        QCOMPARE(ui.opened, opens ? QStringList{link.trimmed()} : QStringList());
        QCOMPARE(ui.messageTexts(), opens ? QStringList() : QStringList{QStringLiteral("无法打开：“%1”").arg(link.trimmed())});
    }

    // A link to an existing file opens only for the types of documents and
    // pictures; pages, help files, add-ins, launchers and libraries are quoted.
    void linkTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        // "通知.PDF" and "a.b.Docx" show that upper and lower case do not matter and that the part
        // after the last dot decides.
        for (const char *name : {"a.pdf", "a.txt", "a.doc", "a.docx", "a.xls", "a.xlsx", "a.ppt", "a.pptx", "a.odt",
                                 "a.ods", "a.odp", "a.rtf", "a.csv", "a.png", "a.jpg", "a.jpeg", "a.gif", "a.bmp",
                                 "a.tif", "a.tiff", "通知.PDF", "a.b.Docx"})
            QTest::newRow(name) << QString::fromUtf8(name) << true;
        // "a.pdf.html" is refused by its last suffix in spite of the "pdf" before it; "a" has no
        // suffix and "a." an empty one. The macro forms "a.xlsm" and "a.docm" are refused although
        // "a.xlsx" and "a.docx" open.
        for (const char *name : {"a.html", "a.htm", "a.chm", "a.xll", "a.jnlp", "a.dll", "a.svg", "a.xml", "a.xlsm",
                                 "a.docm", "a.iso", "a.zip", "a.pdf.html", "a", "a."})
            QTest::newRow(name) << QString::fromUtf8(name) << false;
    }
    void linkTypes()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file exists, has harmless content and gets no execute bit, so within this test the
        // name alone decides between opening and refusing.
        f.write("x\n");
        f.close();
        const QString link = f.fileName();
        TestUi ui;
        NoticeWindow m(WaitingNotice{1, QStringLiteral("x"), link});
        m.show();
        const QString refused = QStringLiteral("无法打开：“%1”").arg(link);
        if (!opens)
            ui.expectMessage(refused);
        QTest::mouseClick(m.linkLine, Qt::LeftButton);
        QCOMPARE(ui.opened, opens ? QStringList{link} : QStringList());
        QCOMPARE(ui.messageTexts(), opens ? QStringList() : QStringList{refused});
    }
};

QTEST_MAIN(TstNotices)
#include "tst_notices.moc"
