// Deleting old sheets: the administrator's password, the question, and the
// rows that go (headers and lines before the day) and those that stay.
#include "core/encrypt.h"
#include "fenkclass/controls.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/rq.h"
#include "sheets/cleanupwindow.h"
#include "sheettest.h"
#include "support/daysaround.h"
#include "support/testui.h"

#include <optional>

using namespace rv;
using namespace rv::sheets;
using namespace sheettest;

namespace {

// The day chosen in the dialog. It is itself kept: a sheet of 2024-05-09 23:59:59 goes, one of
// 2024-05-10 00:00:00 stays.
const QString kCutoff = QStringLiteral("2024-05-10");
const QString kDeleted = QString::fromUtf8("数据已成功删除！");
const QString kWrong = QString::fromUtf8("密码错误！");
const QString kFetch = QString::fromUtf8("获取数据失败！");
const QString kFailed = QString::fromUtf8("删除数据失败\n\n数据未删除!");

// dh, rq, djlb; each sheet has two lines whose model is its number.
struct Row {
    const char *dh, *rq;
    int djlb;
};
// Old sheets exist for each djlb from 0 to 3 and all of them are to go, so the date alone decides.
const Row kSheets[] = {
    {"P-OLD", "2023-11-02 08:15:00", 0},     {"P-LAST", "2024-05-09 23:59:59", 0},
    {"P-OLD-1", "2024-02-01 10:00:00", 1},   {"R-OLD", "2024-03-01 10:00:00", 2},
    {"F-OLD", "2024-04-01 10:00:00", 3},     {"P-MIDNIGHT", "2024-05-10 00:00:00", 0},
    {"P-EDITED", "2024-05-20 09:00:00", 0},  {"P-EDITED-1", "2024-06-01 12:00:00", 1},
};
// Both lists stand in the order of the ORDER BY queries below, because QCOMPARE compares them
// position by position.
const QStringList kAll = {"F-OLD", "P-EDITED", "P-EDITED-1", "P-LAST", "P-MIDNIGHT", "P-OLD", "P-OLD-1", "R-OLD"};
const QStringList kLater = {"P-EDITED", "P-EDITED-1", "P-MIDNIGHT"};

void seed(QSqlDatabase db)
{
    for (const Row &r : kSheets) {
        run(db, QStringLiteral("INSERT INTO gydxxb (dh, rq, djlb) VALUES (:dh, :rq, :djlb)"),
            {{"dh", r.dh}, {"rq", r.rq}, {"djlb", r.djlb}});
        // The model of a line holds the sheet's number, so the lines can still be matched to their
        // sheet when the header has been deleted.
        for (int gylb : {1, 2})
            run(db, QStringLiteral("INSERT INTO gydmxb (gydid, clbh, gylb) "
                                   "SELECT gydid, dh, :gylb FROM gydxxb WHERE dh = :dh"),
                {{"dh", r.dh}, {"gylb", gylb}});
        // An outbound row of every sheet.
        run(db, QStringLiteral("INSERT INTO chmxb (chdh, chrq, gydid, chsl) "
                               "SELECT :chdh, '2024-06-02 00:00:00', gydid, 1 FROM gydxxb WHERE dh = :dh"),
            {{"chdh", QStringLiteral("C-") + r.dh}, {"dh", r.dh}});
    }
}

// Meant for queries with one column, as first() takes the value of the first key of the row. A
// failed query prints a warning and gives an empty list, which then fails against the expected
// sheets, none of which are empty lists.
QStringList column(QSqlDatabase db, const QString &sql)
{
    QList<QVariantMap> rows;
    QString err;
    if (!rv::sql::rows(db, sql, {}, &rows, &err))
        qWarning() << err;
    QStringList out;
    for (const auto &r : rows)
        out << r.first().toString().trimmed();
    return out;
}

QStringList headers(QSqlDatabase db)
{
    return column(db, QStringLiteral("SELECT dh FROM gydxxb ORDER BY dh"));
}
// The sheets that still have both their lines.
QStringList lineOwners(QSqlDatabase db)
{
    return column(db, QStringLiteral("SELECT clbh FROM gydmxb GROUP BY clbh HAVING COUNT(*) = 2 ORDER BY clbh"));
}
// Lists a sheet with at least one line left, where lineOwners asks for both. Checked against the
// same list, the two show that no sheet has lost just one of its lines.
QStringList lineModels(QSqlDatabase db)
{
    return column(db, QStringLiteral("SELECT DISTINCT clbh FROM gydmxb ORDER BY clbh"));
}
// seed() put "C-" before the number, so the text from the third character on is the sheet again:
// "C-P-OLD" gives "P-OLD".
QStringList outbound(QSqlDatabase db)
{
    return column(db, QStringLiteral("SELECT substr(chdh, 3) FROM chmxb ORDER BY chdh"));
}

// Lets the header delete fail after the lines have gone.
void refuseHeaderDelete(rv::test::CompanyFixture &d)
{
    // RAISE(ABORT) undoes the refused statement but leaves the transaction open, so the lines come
    // back only if the program rolls back. On PostgreSQL the exception fails the whole
    // transaction, and its trigger needs a function of its own.
    if (d.company.kind() == DbKind::Sqlite) {
        run(d.db(), QStringLiteral("CREATE TRIGGER no_del BEFORE DELETE ON gydxxb "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    } else {
        run(d.db(), QStringLiteral("CREATE FUNCTION no_del() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
        run(d.db(), QStringLiteral("CREATE TRIGGER no_del BEFORE DELETE ON gydxxb "
                                   "FOR EACH ROW EXECUTE FUNCTION no_del()"));
    }
}

// The dialog under test, already open on kCutoff. The tests judge by isVisible() whether it
// closed, so it has to be shown.
struct Dialog {
    explicit Dialog(rv::test::CompanyFixture &d) : w(d.ws.session())
    {
        w.dateBox()->setValue(QDate::fromString(kCutoff, Qt::ISODate));
        w.show();
    }
    // The password check, the question, the deletion and the message all happen within this click,
    // so the expected answers must be registered with TestUi beforehand.
    void press(const QString &password)
    {
        w.passwordBox()->setText(password);
        QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    }
    CleanupWindow w;
};

} // namespace

class CleanupTest : public QObject {
    Q_OBJECT
private slots:
    void deletion_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("deleted");

        // The message shows how far a case gets: kWrong and kFetch come before the question,
        // kFailed after a Yes, and a No brings none. Blanks around the password are dropped and
        // case counts. An empty password is refused even when the stored one is empty.
        const QList<std::tuple<const char *, QString, QString, bool, QString, bool>> cases = {
            {"right password", {}, "admin", true, kDeleted, true},
            {"blanks around it", {}, "  admin ", true, kDeleted, true},
            {"wrong password", {}, "admin2", true, kWrong, false},
            {"other case", {}, "ADMIN", true, kWrong, false},
            {"empty password", {}, "", true, kWrong, false},
            {"empty, ADMIN stored empty", "emptyAdmin", "", true, kWrong, false},
            {"no ADMIN row", "noAdmin", "admin", true, kWrong, false},
            {"yhdl fails", "noOperators", "admin", true, kFetch, false},
            {"answered No", {}, "admin", false, {}, false},
            {"lines delete fails", "noLines", "admin", true, kFailed, false},
            {"header delete fails", "refuseHeaders", "admin", true, kFailed, false},
        };
        // Every case runs on every engine. The number of the engine goes into the "engine" column,
        // which RV_COMPANY reads to open the company.
        for (const auto &[engine, kind] : engines())
            for (const auto &[name, setup, password, yes, message, deleted] : cases)
                QTest::addRow("%s: %s", engine, name)
                    << int(kind) << setup << password << yes << message << deleted;
    }
    void deletion()
    {
        RV_COMPANY(d);
        QFETCH(QString, setup);
        QFETCH(QString, password);
        QFETCH(bool, yes);
        QFETCH(QString, message);
        QFETCH(bool, deleted);

        seed(d.db());
        // Comes after seed(), which needs the tables under their own names. A missing ADMIN row
        // counts as a wrong password, while a missing yhxxb table is a failed read with a message
        // of its own.
        if (setup == "emptyAdmin")
            run(d.db(), QStringLiteral("UPDATE yhxxb SET yhmm = '' WHERE yhbh = 'ADMIN'"));
        else if (setup == "noAdmin")
            run(d.db(), QStringLiteral("DELETE FROM yhxxb WHERE yhbh = 'ADMIN'"));
        else if (setup == "noOperators")
            run(d.db(), QStringLiteral("ALTER TABLE yhxxb RENAME TO yhxxb_gone"));
        else if (setup == "noLines")
            run(d.db(), QStringLiteral("ALTER TABLE gydmxb RENAME TO gydmxb_gone"));
        else if (setup == "refuseHeaders")
            refuseHeaderDelete(d);

        rv::test::TestUi ui;
        // The question is put once the password has passed, so the two messages of the password
        // step exclude it.
        const bool asked = message != kWrong && message != kFetch;
        if (asked)
            ui.expectQuestion(QString::fromUtf8("确实要删除数据吗？"), yes);
        if (!message.isEmpty())
            ui.expectMessage(message);
        Dialog dlg(d);
        dlg.press(password);

        QCOMPARE(ui.messages.size(), message.isEmpty() ? 0 : 1);
        if (!ui.messages.isEmpty()) {
            QCOMPARE(ui.messages.first().title, deleted ? QString::fromUtf8("完成") : QString::fromUtf8("提示"));
            QCOMPARE(ui.messages.first().icon, deleted ? MsgIcon::Information : MsgIcon::Warning);
        }
        QCOMPARE(ui.questions.isEmpty(), !asked);
        if (asked)
            QCOMPARE(ui.questions.first().title, QString::fromUtf8("请确认"));
        // Only a deletion closes the dialog; otherwise the typed text stays.
        QCOMPARE(dlg.w.isVisible(), !deleted);
        if (!deleted)
            QCOMPARE(dlg.w.passwordBox()->text(), password);

        // The table gets its name back so that the checks below can read the lines.
        if (setup == "noLines")
            run(d.db(), QStringLiteral("ALTER TABLE gydmxb_gone RENAME TO gydmxb"));
        // There is no state in between: when either delete fails, headers and lines must both be
        // complete.
        const QStringList kept = deleted ? kLater : kAll;
        QCOMPARE(headers(d.db()), kept);
        QCOMPARE(lineOwners(d.db()), kept);
        QCOMPARE(lineModels(d.db()), kept);
        // Outbound rows stay in every case, even those whose sheet has been deleted.
        QCOMPARE(outbound(d.db()), kAll);
    }

    // After No the dialog stays for another try.
    void retryAfterNo_data() { rv::test::addEngineColumn(); }
    void retryAfterNo()
    {
        RV_COMPANY(d);
        seed(d.db());
        rv::test::TestUi ui;
        // The answers are used up in this order, No for the first click and Yes for the second.
        ui.expectQuestion(QString::fromUtf8("确实要删除数据吗？"), false)
            .expectQuestion(QString::fromUtf8("确实要删除数据吗？"), true);
        Dialog dlg(d);
        dlg.press(QStringLiteral("admin"));
        QVERIFY(dlg.w.isVisible());
        QCOMPARE(headers(d.db()), kAll);
        ui.expectMessage(kDeleted);
        // The password is not typed again; the text kept from the first try has to serve.
        QTest::mouseClick(dlg.w.deleteButton(), Qt::LeftButton);
        QVERIFY(!dlg.w.isVisible());
        QCOMPARE(dlg.w.result(), int(QDialog::Accepted));
        QCOMPARE(headers(d.db()), kLater);
    }

    // The picker opens on today: sheets saved today stay, older ones go.
    void todayCutoff_data() { rv::test::addEngineColumn(); }
    void todayCutoff()
    {
        RV_COMPANY(d);
        rv::test::TestUi ui;
        ui.expectQuestion(QString::fromUtf8("确实要删除数据吗？"), true).expectMessage(kDeleted);
        // Built inside the callback, so that daysAround can note the day before and after. Should
        // midnight fall in between, either day is accepted as the picker's.
        std::optional<CleanupWindow> w;
        const QList<QDate> days = rv::test::daysAround([&] { w.emplace(d.ws.session()); });
        QVERIFY(rv::test::dayTexts(days, QStringLiteral("yyyy-MM-dd"), {}, QStringLiteral(" 00:00:00"))
                    .contains(w->dateBox()->valueText()));
        // The sheets around the day the picker shows, the later one saved now.
        const QString yesterday = w->dateBox()->date().addDays(-1).toString(Qt::ISODate);
        // One second before the picker's day, counted from the date shown and not from the clock,
        // so that a change of day during the test does no harm.
        run(d.db(), QStringLiteral("INSERT INTO gydxxb (dh, rq, djlb) VALUES ('OLD', :rq, 2)"),
            {{"rq", yesterday + QStringLiteral(" 23:59:59")}});
        // Gives no rq, leaving the time of saving to the table.
        run(d.db(), QStringLiteral("INSERT INTO gydxxb (dh, djlb) VALUES ('NOW', 1)"));
        w->show();
        w->passwordBox()->setText(QStringLiteral("admin"));
        QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
        QCOMPARE(headers(d.db()), QStringList{"NOW"});
    }

    // "取消" deletes nothing; Esc does not close the dialog.
    void cancel_data() { rv::test::addEngineColumn(); }
    void cancel()
    {
        RV_COMPANY(d);
        seed(d.db());
        rv::test::TestUi ui;
        Dialog dlg(d);
        // The right password is in place, so nothing but the way the dialog is left keeps the
        // sheets from being deleted.
        dlg.w.passwordBox()->setText(QStringLiteral("admin"));
        QTest::keyClick(&dlg.w, Qt::Key_Escape);
        QVERIFY(dlg.w.isVisible());
        QCOMPARE(dlg.w.windowTitle(), QString::fromUtf8("删除旧数据"));
        // With neither a close button nor Esc, the dialog is left through its own buttons.
        QVERIFY(!(dlg.w.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(dlg.w.passwordBox()->echoMode(), QLineEdit::Password);
        // The style answers with the character code of the mask, and it is asked for this very box
        // because a style may answer differently for each widget.
        QCOMPARE(dlg.w.passwordBox()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                         dlg.w.passwordBox()),
                 int('#'));
        QCOMPARE(dlg.w.deleteButton()->text(), QString::fromUtf8("删除数据"));
        QCOMPARE(dlg.w.cancelButton()->text(), QString::fromUtf8("取消"));
        QTest::mouseClick(dlg.w.cancelButton(), Qt::LeftButton);
        QVERIFY(!dlg.w.isVisible());
        QCOMPARE(dlg.w.result(), int(QDialog::Rejected));
        // No question was announced either: 取消 closes the dialog without asking.
        QVERIFY(ui.messages.isEmpty() && ui.questions.isEmpty());
        QCOMPARE(headers(d.db()), kAll);
    }
};

QTEST_MAIN(CleanupTest)
#include "tst_cleanup.moc"
