// The three grids: editable columns, the cell boxes a column describes, the
// list grid's cell boxes and the refresh of bound controls, its right click
// and what rclick2 returns.
#include "fenkclass/grids.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDataWidgetMapper>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace rv;

// Lets a CellColumn be stored in a QVariant, as a column of a test table needs. The macro has to
// stand outside any namespace, with the type's name in full.
Q_DECLARE_METATYPE(rv::CellColumn)

namespace {

// A grid of one editable column in a window of its own; its second cell
// made current opens its box.
struct CellRig {
    // Declared before the grid and so destroyed after it: the grid does not outlive the model it
    // shows.
    QStandardItemModel model;
    mygrid grid;
    explicit CellRig(const CellColumn &c, const QString &value = QStringLiteral("old"))
    {
        model.setRowCount(2);
        model.setColumnCount(1);
        model.setItem(0, 0, new QStandardItem(value));
        // The model takes ownership of the items. The tests use this second row because a view
        // that receives the focus may make its first cell current by itself, and setting the same
        // cell again would then be no change.
        model.setItem(1, 0, new QStandardItem(value));
        grid.setModel(&model);
        grid.setReadOnly(false);
        grid.setCellColumn(0, c);
        grid.show();
        grid.activateWindow();
    }
    // Null when the window does not become active or the open box is not a line edit, so callers
    // check the result before typing.
    QLineEdit *open()
    {
        if (!QTest::qWaitForWindowActive(&grid))
            return nullptr;
        grid.setFocus();
        grid.setCurrentIndex(model.index(1, 0));
        return qobject_cast<QLineEdit *>(grid.cellBox());
    }
    QStandardItem *cell() const { return model.item(1, 0); }
};

// The texts name their own place, so a wrong cell shows in a failed comparison: row 4, column 2
// holds "r4c2".
void fill(QStandardItemModel &m, int rows, int columns)
{
    m.setRowCount(rows);
    m.setColumnCount(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
}

// A list grid in a window of its own, with a box bound to column 1.
struct ListRig {
    QWidget window;
    QStandardItemModel model;
    listgrid *grid;
    QLineEdit *bound;
    QDataWidgetMapper mapper;
    // Thirty rows overfill the window, while tests that need empty space below the rows ask for
    // three. setUp goes to the grid's constructor unchanged.
    explicit ListRig(int rows = 30, int columns = 8, bool setUp = true)
    {
        fill(model, rows, columns);
        auto *l = new QVBoxLayout(&window);
        grid = new listgrid(&window, setUp);
        grid->setModel(&model);
        bound = new QLineEdit(&window);
        l->addWidget(grid);
        l->addWidget(bound);
        // The model comes before the mapping, because a change of model drops the mappings a
        // QDataWidgetMapper holds.
        mapper.setModel(&model);
        mapper.addMapping(bound, 1);
        grid->bindMapper(&mapper);
        window.resize(520, 420);
        window.show();
        window.activateWindow();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window); }
    // In the coordinates of the viewport, so clicks at this point must be sent to grid->viewport()
    // and not to the grid.
    QPoint cell(int row, int column) const { return grid->visualRect(model.index(row, column)).center(); }
    // Five pixels above the lower edge of the viewport. This is empty space only when the rows do
    // not fill it.
    QPoint belowRows() const { return QPoint(20, grid->viewport()->height() - 5); }
};

// A right click as the window system delivers it: press, context menu, release.
void rightClick(QWidget *w, const QPoint &p)
{
    QTest::mousePress(w, Qt::RightButton, {}, p);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
    QTest::mouseRelease(w, Qt::RightButton, {}, p);
}

// Picks an entry of the next popup menu by its caption (empty: dismiss it).
void choose(const QString &caption)
{
    // The caption is captured by value, as the timer fires after choose() has returned. Call this
    // before the right click, since the menu may hold up the code that follows the click.
    QTimer::singleShot(0, [caption] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(m);
        for (QAction *a : m->actions())
            if (!caption.isEmpty() && a->text() == caption) {
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
                return;
            }
        // Reached with an empty caption or when no entry matches. Closing the menu keeps the test
        // from hanging in it; a missing entry then shows up in the caller's checks.
        m->close();
    });
}

} // namespace

class TstGrids : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this after each test and each table row. The handler is shared by all grids, and
    // the lambdas set here refer to variables of a test that has ended, so none may stay behind.
    void cleanup() { setRclick2({}); }

    void rclick2Results_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // The first two characters are a code and the rest is a number: "023" reads as 02 and 3,
        // and three columns are locked.
        QTest::newRow("02 3 freezes three") << QVariant(QStringLiteral("023")) << 0 << 3;
        QTest::newRow("02 0 unfreezes") << QVariant(QStringLiteral("020")) << 2 << 0;
        // A negative number is no request to unfreeze. Starting with two locked columns shows the
        // difference between leaving them and setting 0.
        QTest::newRow("02 -1 changes nothing") << QVariant(QStringLiteral("02-1")) << 2 << 2;
        QTest::newRow("01 changes nothing") << QVariant(QStringLiteral("013")) << 0 << 0;
        QTest::newRow("01 0 changes nothing") << QVariant(QStringLiteral("010")) << 2 << 2;
        QTest::newRow("03 changes nothing") << QVariant(QStringLiteral("033")) << 0 << 0;
        // A result that is not text in the expected form is ignored.
        QTest::newRow("a number") << QVariant(23) << 0 << 0;
        QTest::newRow("no result") << QVariant() << 2 << 2;
        // Reads as 02 and 12, but the grid has eight columns, so the two already locked stay.
        QTest::newRow("beyond the columns") << QVariant(QStringLiteral("0212")) << 2 << 2;
    }
    void rclick2Results()
    {
        QFETCH(QVariant, result);
        QFETCH(int, before);
        QFETCH(int, after);
        // Three rows leave room below them for the first click.
        ListRig rig(3);
        QVERIFY(rig.ready());
        rig.grid->lockColumns(before);
        QList<int> calls;
        setRclick2([&](int djlb, listgrid &, const QPoint &) {
            calls << djlb;
            return result;
        });
        // The empty area below the rows does nothing; the header hands over.
        rightClick(rig.grid->viewport(), rig.belowRows());
        QVERIFY(calls.isEmpty());
        QCOMPARE(rig.grid->lockedColumns(), before);
        rightClick(rig.grid->horizontalHeader()->viewport(), QPoint(30, 10));
        // One call with 0 for one right click; a second entry would mean that press and context
        // menu had both called the handler.
        QCOMPARE(calls, QList<int>{0});
        QCOMPARE(rig.grid->lockedColumns(), after);
        // With nothing locked, the frozen view may be missing or merely hidden. Both count as
        // absent, and the null test has to come first.
        QCOMPARE(rig.grid->frozenView() != nullptr && rig.grid->frozenView()->isVisible(), after > 0);
    }

    void rightClickOnACellOpensTheEditMenu()
    {
        ListRig rig;
        QVERIFY(rig.ready());
        int calls = 0;
        setRclick2([&](int, listgrid &, const QPoint &) {
            ++calls;
            return QVariant();
        });
        QString offered;
        // Set before the click. It notes what the menu offers and closes it without a choice, so
        // the cell and the clipboard are left alone.
        QTimer::singleShot(0, [&] {
            auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(m);
            for (QAction *a : m->actions())
                if (a->isEnabled() && !a->isSeparator())
                    offered += a->text() + QLatin1Char(' ');
            m->close();
        });
        rightClick(rig.grid->viewport(), rig.cell(4, 2));
        QCOMPARE(calls, 0);
        // The right click also makes its cell current, so the menu belongs to the cell under the
        // mouse.
        QCOMPARE(rig.grid->currentIndex(), rig.model.index(4, 2));
        // A read-only cell box: copy and select all only.
        QCOMPARE(offered, QStringLiteral("复制(&C) 全选(&S) "));

        // The header and a grid whose cells cannot be selected hand over.
        rightClick(rig.grid->horizontalHeader()->viewport(), QPoint(30, 10));
        QCOMPARE(calls, 1);
        // Without selectable cells there is no cell box to edit, so a right click on a cell goes
        // to the handler as one on the header does.
        rig.grid->setAllowCellSelection(false);
        rightClick(rig.grid->viewport(), rig.cell(1, 1));
        QCOMPARE(calls, 2);
    }

    void columnMenuFreezesAndUnfreezes()
    {
        ListRig rig(3);
        QVERIFY(rig.ready());
        // Eight columns of 110 make 880 pixels, more than the window's 520, so there is something
        // to scroll, and the first three take exactly 330.
        for (int c = 0; c < 8; ++c)
            rig.grid->setColumnWidth(c, 110);
        choose(QStringLiteral("冻结前 3 列"));
        rightClick(rig.grid->horizontalHeader()->viewport(), QPoint(30, 10));
        QCOMPARE(rig.grid->lockedColumns(), 3);

        // Scrolled to the far right, the first three columns stay in place.
        QTableView *frozen = rig.grid->frozenView();
        QVERIFY(frozen && frozen->isVisible());
        rig.grid->horizontalScrollBar()->setValue(rig.grid->horizontalScrollBar()->maximum());
        QCOMPARE(frozen->width(), 330);
        QCOMPARE(frozen->indexAt(QPoint(5, 5)).column(), 0);
        // Column 2 covers 220 to 329, so 325 falls just inside the last frozen column.
        QCOMPARE(frozen->indexAt(QPoint(325, 5)).column(), 2);
        // Just right of the frozen columns. Unscrolled, column 3 would be here, from 330 to 439,
        // so a higher number proves that the rest has moved beneath them.
        QVERIFY(rig.grid->columnAt(335) > 3);

        // A cell box in a frozen column sits in the frozen columns and still refreshes.
        rig.window.activateWindow(); // the menus took it
        QVERIFY(rig.ready());
        // The frozen columns are a view with a viewport of its own, so the click goes there. The
        // current cell and the bound box must follow all the same.
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(rig.model.index(2, 1)).center());
        QCOMPARE(rig.grid->currentIndex(), rig.model.index(2, 1));
        QTRY_COMPARE(rig.bound->text(), QStringLiteral("r2c1"));
        // The cell box has to be a child of the frozen view; in the grid's own viewport it would
        // lie under the frozen columns or scroll away.
        QVERIFY(frozen->isAncestorOf(QApplication::focusWidget()));

        choose(QStringLiteral("取消冻结"));
        rightClick(rig.grid->horizontalHeader()->viewport(), QPoint(30, 10));
        QCOMPARE(rig.grid->lockedColumns(), 0);
        // Unfreezing must remove the view in the end and not just hide it; the polling leaves time
        // for a deferred deletion.
        QTRY_VERIFY(!rig.grid->frozenView());
        // An empty caption dismisses the menu, which must leave the columns as they are.
        choose(QString());
        rightClick(rig.grid->horizontalHeader()->viewport(), QPoint(30, 10));
        QCOMPARE(rig.grid->lockedColumns(), 0);
    }

    void boundControlsFollowTheCurrentRow()
    {
        ListRig rig;
        QVERIFY(rig.ready());
        QList<int> refreshed;
        connect(rig.grid, &listgrid::refreshed, rig.grid, [&](int row) { refreshed << row; });
        QTest::mouseClick(rig.grid->viewport(), Qt::LeftButton, {}, rig.cell(0, 3));
        auto *box = qobject_cast<gridtextbox *>(QApplication::focusWidget());
        QVERIFY(box);
        QVERIFY(box->isReadOnly());
        // Entering a cell selects its whole text, ready to be copied, though the box is read-only.
        QCOMPARE(box->selectedText(), QStringLiteral("r0c3"));
        QCOMPARE(rig.bound->text(), QStringLiteral("r0c1"));
        for (int row = 1; row <= 3; ++row) {
            // The focus widget is asked for again at each step, because the next row may have its
            // text in another box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(rig.bound->text(), QStringLiteral("r%1c1").arg(row));
            QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->selectedText(),
                     QStringLiteral("r%1c3").arg(row));
        }
        // Looks at the last three signals alone, so it does not matter how many the first click
        // caused. After it, one row down must give one refresh.
        QCOMPARE(refreshed.mid(refreshed.size() - 3), (QList<int>{1, 2, 3}));
        QCOMPARE(rig.model.item(0, 3)->text(), QStringLiteral("r0c3")); // nothing written back
    }

    void gridWithoutSetUp()
    {
        ListRig rig(30, 8, false);
        QVERIFY(rig.ready());
        // The fixed heights hold without the set-up too, 22 for the header and 20 for a row.
        QCOMPARE(rig.grid->horizontalHeader()->height(), 22);
        QCOMPARE(rig.grid->rowHeight(0), 20);
        int calls = 0;
        setRclick2([&](int, listgrid &, const QPoint &) {
            ++calls;
            return QVariant();
        });
        QTest::mouseClick(rig.grid->viewport(), Qt::LeftButton, {}, rig.cell(2, 1));
        QVERIFY(!qobject_cast<gridtextbox *>(QApplication::focusWidget()));
        // The mapper has not been moved to any row, so the bound box is still empty although a
        // cell was clicked.
        QCOMPARE(rig.bound->text(), QString()); // no refresh on entry
        rightClick(rig.grid->viewport(), rig.cell(2, 1));
        QCOMPARE(calls, 0);
        // With setUp false a right click on a cell leads to neither the handler nor the edit menu.
        QVERIFY(!QApplication::activePopupWidget());
    }

    void editableColumns_data()
    {
        QTest::addColumn<bool>("input"); // inputgrid, else mygrid
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("edits");
        QTest::newRow("mygrid, read-only column") << false << 1 << false;
        QTest::newRow("mygrid, opened column") << false << 2 << true;
        QTest::newRow("inputgrid, any column") << true << 1 << true;
    }
    void editableColumns()
    {
        QFETCH(bool, input);
        QFETCH(int, column);
        QFETCH(bool, edits);
        QStandardItemModel model;
        fill(model, 5, 4);
        // Both kinds are held as mygrid, the base class. The grid is declared after the model and
        // is destroyed before it.
        std::unique_ptr<mygrid> grid(input ? new inputgrid : new mygrid);
        grid->setModel(&model);
        // An inputgrid gets no such call, which shows that its columns can be edited from the
        // start.
        if (!input)
            grid->setColumnReadOnly(2, false);
        grid->show();
        grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(grid.get()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model.index(1, column)).center());
        // Sent to whatever has the focus after the click. In a read-only column the letters are
        // lost and the cell keeps "r1c1".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Compares two bools: the typed text must have arrived in the rows that edit and must not
        // have in the other.
        QCOMPARE(model.item(1, column)->text() == QStringLiteral("xy"), edits);
    }

    void cellColumnsTakeWhatTheySay_data()
    {
        using Box = CellColumn::Box;
        using Takes = CellColumn::Takes;
        QTest::addColumn<CellColumn>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the grid's box") << CellColumn{} << "ab 1" << "ab 1";
        // From "1a2-345" the letter and the minus are dropped, which leaves 1, 2, 3; at three
        // characters the box is full, so 4 and 5 are refused.
        QTest::newRow("digits") << CellColumn{.takes = Takes::Digits, .length = 3} << "1a2-345" << "123";
        // The blank and the x are dropped. Minus and point are kept and count towards the length:
        // "-1.52" is exactly five characters.
        QTest::newRow("amount") << CellColumn{.box = Box::Select, .takes = Takes::Amount, .length = 5} << "-1 .x52"
                                << "-1.52";
        // Here the blank and the plus are kept and the x is not. "1 2+" fills the four places, so
        // the 3 is refused.
        QTest::newRow("spaced amount") << CellColumn{.box = Box::Input, .takes = Takes::SpacedAmount, .length = 4}
                                       << "1 x2+3" << "1 2+";
        // The length limits the digits before the point: 1 and 2 are taken and 3 refused. The
        // point and one decimal may still follow, so the 4 is taken and the 5 is not.
        QTest::newRow("one decimal") << CellColumn{.box = Box::Select, .takes = Takes::OneDecimal, .length = 2}
                                     << "123.45" << "12.4";
        QTest::newRow("typed") << CellColumn{.box = Box::Select, .takes = Takes::Typed, .length = 3} << "wxyz"
                               << "wxy";
        QTest::newRow("max length") << CellColumn{.box = Box::Input, .maxLength = 2} << "abc" << "ab";
        QTest::newRow("upper case") << CellColumn{.box = Box::Input, .upperCase = true} << "ab1" << "AB1";
    }
    void cellColumnsTakeWhatTheySay()
    {
        QFETCH(CellColumn, column);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // QFETCH gives a local copy, so the name can be set here without touching the table. The
        // check below expects it as the box's object name.
        column.name = QStringLiteral("cell");
        CellRig rig(column);
        QLineEdit *box = rig.open();
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("cell"));
        // Typing replaces the value; the cell is written as it is left.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Tab leaves the cell, and leaving is what writes it; before that the model may still hold
        // the old value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(rig.cell()->text(), kept);
    }

    void cellWritesAndReselects_data()
    {
        QTest::addColumn<bool>("writeAsTyped");
        QTest::addColumn<bool>("reselect");
        QTest::newRow("written when left") << false << false;
        QTest::newRow("written as typed") << true << false;
        QTest::newRow("reselected") << false << true;
    }
    void cellWritesAndReselects()
    {
        QFETCH(bool, writeAsTyped);
        QFETCH(bool, reselect);
        CellRig rig({.box = CellColumn::Box::Select, .reselect = reselect, .writeAsTyped = writeAsTyped});
        QLineEdit *box = rig.open();
        QVERIFY(box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        // The box is still open at this point, so the model has "12" only if each key is written
        // through.
        QCOMPARE(rig.cell()->text(), writeAsTyped ? QStringLiteral("12") : QStringLiteral("old"));
        // In the written-as-typed row the model's change comes back to the open box. The cursor
        // must stay behind the typed text, or the next key would land in the wrong place.
        QCOMPARE(box->cursorPosition(), 2);
        // A value put in while the box is open.
        rig.cell()->setText(QStringLiteral("345"));
        QCOMPARE(box->text(), QStringLiteral("345"));
        // The open box takes over a new value in either case; reselect decides whether it is then
        // selected, so that typing replaces it.
        QCOMPARE(box->selectedText(), reselect ? QStringLiteral("345") : QString());
    }

    void enterStaysInTheGrid()
    {
        QDialog dlg;
        auto *l = new QVBoxLayout(&dlg);
        QStandardItemModel model;
        fill(model, 5, 3);
        auto *grid = new listgrid(&dlg);
        grid->setModel(&model);
        auto *ok = new QPushButton(QStringLiteral("确定"), &dlg);
        ok->setDefault(true);
        l->addWidget(grid);
        l->addWidget(ok);
        int pressed = 0, entered = 0;
        connect(ok, &QPushButton::clicked, &dlg, [&] { ++pressed; });
        connect(grid, &mygrid::enterPressed, &dlg, [&] { ++entered; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model.index(1, 1)).center());
        // The key goes to the open cell box and not to the grid, so the box has to pass it on to
        // the grid without letting it reach the dialog and its default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(entered, 1);
        QCOMPARE(pressed, 0);
        // A dialog that took the key could also have closed, which the click counter alone would
        // not tell.
        QVERIFY(dlg.isVisible());
    }
};

QTEST_MAIN(TstGrids)
#include "tst_grids.moc"
