// A step's outcome in a window: the messages, earlier ones first, then the
// focus on the named child, on its tab page and at its grid line.
#include "fenkclass/showoutcome.h"
#include "support/testui.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace rv;

// The one test function builds the same window for each data row, so the rows differ only in the
// child and line the outcome asks for and in where the focus should land.
class TestShowOutcome : public QObject {
    Q_OBJECT
private slots:
    void focusOnPageAndLine_data()
    {
        // The first two columns go into the outcome, the other three are what must be found
        // afterwards. A currentRow of -1 is what Qt gives for a grid without a current line.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QString>("focused");
        QTest::newRow("box outside the tabs") << QStringLiteral("sh") << -1 << 0 << -1 << QStringLiteral("sh");
        QTest::newRow("box on the second page") << QStringLiteral("zl") << -1 << 1 << -1 << QStringLiteral("zl");
        // Lines and pages count from 0, so this asks for the third of the grid's four lines and
        // expects the second tab.
        QTest::newRow("grid line on the second page") << QStringLiteral("grid") << 2 << 1 << 2 << QStringLiteral("grid");
        QTest::newRow("no such child: the focus stays") << QStringLiteral("nowhere") << -1 << 0 << -1
                                                        << QStringLiteral("first");
    }
    void focusOnPageAndLine()
    {
        QFETCH(QString, focus);
        QFETCH(int, row);
        QFETCH(int, page);
        QFETCH(int, currentRow);
        QFETCH(QString, focused);
        test::TestUi ui;
        QWidget window;
        auto *lay = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        first->setObjectName(QStringLiteral("first"));
        lay->addWidget(first);
        auto *sh = new QLineEdit(&window);
        sh->setObjectName(QStringLiteral("sh"));
        lay->addWidget(sh);
        auto *tabs = new QTabWidget(&window);
        lay->addWidget(tabs);
        // A tab widget makes the first page added to it the current one, so the children of the
        // second page stay hidden until something turns to it.
        tabs->addTab(new QWidget, QStringLiteral("1"));
        auto *second = new QWidget;
        auto *inner = new QVBoxLayout(second);
        auto *zl = new QLineEdit(second);
        zl->setObjectName(QStringLiteral("zl"));
        inner->addWidget(zl);
        QStandardItemModel model(4, 2);
        auto *grid = new QTableView(second);
        grid->setObjectName(QStringLiteral("grid"));
        grid->setModel(&model);
        inner->addWidget(grid);
        tabs->addTab(second, QStringLiteral("2"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();

        // The outcome's own message comes first and the one told to it second, the same order in
        // which they are expected below.
        Outcome out(QStringLiteral("没有填生产重量,请重新输入!"));
        out.tell(Outcome(QStringLiteral("没有这个色号")));
        out.focus = focus;
        out.row = row;
        ui.expectMessage(QStringLiteral("没有填生产重量,请重新输入!"));
        ui.expectMessage(QStringLiteral("没有这个色号"));
        showOutcome(out, &window);
        QVERIFY(ui.verifyMet());
        QCOMPARE(tabs->currentIndex(), page);
        // The window's focusWidget() is the child that has, or would get, the focus in this
        // window. It does not need the window to be active, so waiting for it to be exposed is
        // enough.
        QCOMPARE(window.focusWidget(), window.findChild<QWidget *>(focused));
        QCOMPARE(grid->currentIndex().row(), currentRow);
    }
};

QTEST_MAIN(TestShowOutcome)
#include "tst_showoutcome.moc"
