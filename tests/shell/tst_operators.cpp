// Operators and rights: the new-operator checks, add and save, delete, group rights, quick find.
#include "core/encrypt.h"
#include "db/sql.h"
#include "fenkclass/quickfind.h"
#include "shell/operators.h"
#include "support/companyfixture.h"

#include <QTest>

using namespace rv;
using namespace rv::shell;
using namespace rv::test;

namespace {
// Gives the index of the first row whose yhbh, trimmed, equals code, or -1 when no row does. Only
// the stored value is trimmed and the comparison is case-sensitive, so the tests pass the stored
// form "W1", not the typed "w1".
int rowOf(ca &c, const QString &code)
{
    for (int r = 0; r < c.rows(); ++r)
        if (c.value(r, QStringLiteral("yhbh")).toString().trimmed() == code)
            return r;
    return -1;
}
} // namespace

// Exercises the operator logic without a window. The entry checks and quick find run on plain
// values, while addSaveDelete takes one operator through fill, edit, save and delete, and reads
// the database after each stage to tell stored values from the ones still held in the copy.
class TstOperators : public QObject {
    Q_OBJECT
private slots:
    void newOperatorChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A leading underscore has its own message. "a_bc" further down gets the general password
        // message instead, so the two cases need separate rows.
        QTest::newRow("underscore first") << "W1" << "王" << "_abc" << "密码不能以下划线开头,请重新输入" << "yhmm";
        QTest::newRow("quote in password") << "W1" << "王" << "ab'c" << "密码不能有单引号,请重新输入" << "yhmm";
        QTest::newRow("quote in name") << "W1" << "o'k" << "abc" << "用户编号和名称不能有单引号,请检查!" << "yhbh";
        // A name made only of blanks counts as missing.
        QTest::newRow("empty name") << "W1" << "  " << "abc" << "数据没有输入完整,请重新输入!" << "yhbh";
        // The existing code is "ADMIN" and the new one "admin", so this row also proves that the
        // duplicate check ignores case.
        QTest::newRow("same code") << "admin" << "王" << "abc" << "相同编号的用户已经存在!" << "";
        QTest::newRow("too short to keep") << "W1" << "王" << "ab" << "密码须为3到44个英文字母、数字或符号, 不能含有下划线,请重新输入" << "yhmm";
        QTest::newRow("underscore inside") << "W1" << "王" << "a_bc" << "密码须为3到44个英文字母、数字或符号, 不能含有下划线,请重新输入" << "yhmm";
        // Three characters is the shortest password accepted; "ab" above falls one short.
        QTest::newRow("accepted") << "W1" << "王" << "abc" << "" << "";
    }
    void newOperatorChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const Outcome check = Operators::checkNew(code, name, password, {QStringLiteral("ADMIN")});
        QCOMPARE(check.text, message);
        // An empty message column stands for an accepted entry, so ok needs no column of its own.
        QCOMPARE(check.ok, message.isEmpty());
        QCOMPARE(check.focus, focus);
    }

    void addSaveDelete_data() { addEngineColumn(); }
    void addSaveDelete()
    {
        RV_COMPANY(w);
        Operators ops;
        QVERIFY(ops.fill().ok);
        QCOMPARE(ops.copy().rows(), 1);
        ops.addOperator(QStringLiteral("w1"), QStringLiteral("王一"), QStringLiteral("pass1"));
        // Row 1 is the operator just added, because fill() gave exactly one row, at index 0.
        // Setting the group right b1 must also set b11, b12 and b13, which are checked after the
        // save.
        ops.setRight(1, QStringLiteral("b1"), true);
        ops.setRight(1, QStringLiteral("a7"), true);
        QVERIFY(ops.save().ok);

        QString err;
        QVariantMap row;
        bool found = false;
        QVERIFY(w.session().sqlDialect().yhdl(w.session().db(), QStringLiteral("W1"), &row, &found, &err));
        QVERIFY(found);
        QCOMPARE(encrypt(row.value(QStringLiteral("yhmm")).toString(), false), QStringLiteral("pass1"));
        for (const char *f : {"b1", "b11", "b12", "b13", "a7"})
            QCOMPARE(row.value(QLatin1String(f)).toInt(), 1);
        for (const char *f : {"a1", "b2", "o1", "d1"})
            QCOMPARE(row.value(QLatin1String(f)).toInt(), 0);

        // Clearing the group right clears its sub-rights.
        QVERIFY(ops.fill().ok);
        // The copy was filled again, so the row is looked up by code. Finding "W1" also shows that
        // the typed "w1" was stored in upper case.
        const int r = rowOf(ops.copy(), QStringLiteral("W1"));
        ops.setRight(r, QStringLiteral("b1"), false);
        // After a failed connection test nothing is stored.
        QCOMPARE(ops.save(false).text, QStringLiteral("保存数据失败,请稍候再试!"));
        // Three sub-rights of 1 each add up to 3, so the cleared rights have not reached the
        // table.
        QCOMPARE(scalarInt(w.session().db(), QStringLiteral("SELECT b11 + b12 + b13 FROM yhxxb WHERE yhbh = 'W1'")), 3);
        // No right is set again here: the change outlives the refused save, and this call takes
        // the sum from 3 to 0.
        QVERIFY(ops.save().ok);
        QCOMPARE(scalarInt(w.session().db(), QStringLiteral("SELECT b11 + b12 + b13 FROM yhxxb WHERE yhbh = 'W1'")), 0);

        // ADMIN is never deleted; another operator is, at once.
        const int admin = rowOf(ops.copy(), QStringLiteral("ADMIN"));
        // The trailing blank must not hide the administrator's code.
        QCOMPARE(Operators::canDelete(QStringLiteral("ADMIN "), ops.copy().value(admin, QStringLiteral("yhid"))).text,
                 QStringLiteral("不能删除管理员！"));
        // An id of 0 stands for no selected row.
        QCOMPARE(Operators::canDelete(QStringLiteral("X"), 0).text, QStringLiteral("请先在左边表格内选择一行记录!"));
        const int w1 = rowOf(ops.copy(), QStringLiteral("W1"));
        QVERIFY(Operators::canDelete(QStringLiteral("W1"), ops.copy().value(w1, QStringLiteral("yhid"))).ok);
        const Outcome deleted = ops.deleteOperator(w1);
        QVERIFY2(deleted.ok, qPrintable(deleted.text));
        QCOMPARE(deleted.text, QStringLiteral("用户已成功删除!"));
        QCOMPARE(ops.copy().rows(), 1);
        // The deletion leaves nothing waiting for a later save().
        QVERIFY(!ops.copy().hasPending());
        QCOMPARE(scalarInt(w.session().db(), QStringLiteral("SELECT COUNT(*) FROM yhxxb")), 1);
        QCOMPARE(Operators::deleteQuestion(QStringLiteral("W1 ")), QStringLiteral("用户编号:W1\n\n确实要删除用户吗？"));
    }

    void quickFind()
    {
        // The filter is trimmed, case is ignored and the cells are searched as one joined text:
        // "min系统" spans the end of "ADMIN" and the start of "系统管理员".
        QVERIFY(QuickFindProxy::matches({QStringLiteral("ADMIN"), QStringLiteral("系统管理员")}, QStringLiteral(" min系统 ")));
        QVERIFY(QuickFindProxy::matches({QStringLiteral("w1"), QStringLiteral("王一")}, QStringLiteral("W1")));
        QVERIFY(QuickFindProxy::matches({QStringLiteral("x")}, QStringLiteral("   ")));
        // Blanks inside the filter count, and the cells are joined without a separator: "ADMIN"
        // does not contain "AD MIN".
        QVERIFY(!QuickFindProxy::matches({QStringLiteral("AD"), QStringLiteral("MIN")}, QStringLiteral("AD MIN")));
        QCOMPARE(Operators::countText(3), QStringLiteral("共找到 3 条记录"));
        QCOMPARE(subRights(QStringLiteral("b3")), (QStringList{"b31", "b32", "b33"}));
    }
};

QTEST_MAIN(TstOperators)
#include "tst_operators.moc"
