// The input box, the list box, the edit menu and the two button bars, driven
// with keys and the mouse.
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/editmenu.h"
#include "fenkclass/inputtext.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace rv;

namespace {

// A window with a box before and after the one under test.
struct Form {
    // The three boxes are children of this window, so they are deleted with it and the raw
    // pointers below own nothing.
    QWidget window;
    QLineEdit *before;
    inputtext *box;
    QLineEdit *after;
    Form()
    {
        auto *l = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        box = new inputtext(&window);
        after = new QLineEdit(&window);
        l->addWidget(before);
        l->addWidget(box);
        l->addWidget(after);
        window.resize(300, 120);
        window.show();
        window.activateWindow();
    }
    // Focus changes and hasFocus() hold only in an active window, so a test waits here before it
    // moves the focus. The result is false when the wait runs out.
    bool ready() { return QTest::qWaitForWindowActive(&window); }
};

// Runs fn on the popup menu once it is shown.
void onPopup(std::function<void(QMenu *)> fn)
{
    // The zero timer fires at the next pass of an event loop, so onPopup has to be called before
    // the click that opens the menu. A menu that runs its own loop inside that click would
    // otherwise hold up the code meant to answer it.
    QTimer::singleShot(0, [fn] {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // A failed check leaves this lambda and not the test function around it. The failure is
        // still recorded.
        QVERIFY(m);
        fn(m);
    });
}

// A right click as the window system delivers it: press, context menu, release.
void rightClick(QWidget *w, const QPoint &p)
{
    QTest::mousePress(w, Qt::RightButton, {}, p);
    // The event carries the point twice, in the widget's coordinates and in the screen's.
    // sendEvent returns once it has been handled, so the release below comes after a menu that
    // runs modally has closed.
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
    QTest::mouseRelease(w, Qt::RightButton, {}, p);
}

// Compares the whole text, mnemonic included, so the caption to pass is "剪切(&T)" with its
// ampersand. Gives null when no entry matches.
QAction *entry(QMenu *m, const QString &caption)
{
    for (QAction *a : m->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

// QTest finds the private slots through the meta object and runs them as tests. A slot whose name
// ends in _data fills the table for its namesake, which then runs once per row.
class TstControls : public QObject {
    Q_OBJECT
private slots:
    void selectOnEntry_data()
    {
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<bool>("allSelected");
        QTest::newRow("text, keyboard") << false << false << true;
        QTest::newRow("text, mouse") << false << true << true;
        QTest::newRow("date, keyboard") << true << false << true;
        // The one row that expects no full selection: a click into a date leaves the cursor where
        // it fell, so that a part of the date can be changed.
        QTest::newRow("date, mouse") << true << true << false;
    }
    void selectOnEntry()
    {
        QFETCH(bool, date);
        QFETCH(bool, byMouse);
        QFETCH(bool, allSelected);
        Form f;
        QVERIFY(f.ready());
        // The type of the value handed to setValue, a date or a string, is the sole difference
        // between the date rows and the text rows.
        if (date)
            f.box->setValue(QDate(2024, 3, 9));
        else
            f.box->setValue(QStringLiteral("ABCDEFGH"));
        // The box must be entered from elsewhere, since a click or key in a box that already has
        // the focus is no entry.
        f.before->setFocus();
        if (byMouse) {
            // Into the middle of the text.
            const int x = 6 + f.box->fontMetrics().horizontalAdvance(f.box->text().left(5));
            // For "ABCDEFGH" the point lies 6 pixels beyond the width of "ABCDE", well inside the
            // text. A cursor set by the click can so be told from one put at either end.
            QTest::mouseClick(f.box, Qt::LeftButton, {}, QPoint(x, f.box->height() / 2));
        } else
            QTest::keyClick(f.before, Qt::Key_Tab);
        QVERIFY(f.box->hasFocus());
        // Compared with the box's own text because a date is shown in a format the box chooses.
        // The comparison gives a bool, so one line serves rows that expect a selection and the row
        // that does not.
        QCOMPARE(f.box->selectedText() == f.box->text(), allSelected);
        if (date && byMouse) {
            // A partial selection would also pass the comparison above, so the date row asks for
            // none at all.
            QVERIFY(!f.box->hasSelectedText());
            QVERIFY(f.box->cursorPosition() > 0 && f.box->cursorPosition() < f.box->text().size());
        }
    }

    void backspaceInEmptyBoxStays()
    {
        Form f;
        QVERIFY(f.ready());
        f.box->setFocus();
        // There is nothing to delete here, and the key must not be taken as a wish to go back to
        // the box before.
        QTest::keyClick(f.box, Qt::Key_Backspace);
        QVERIFY(f.box->hasFocus());
        QTest::keyClicks(f.box, QStringLiteral("ab"));
        QTest::keyClick(f.box, Qt::Key_Backspace);
        // The two letters were raised to "AB" as they were typed, and the second Backspace deletes
        // just the B.
        QCOMPARE(f.box->text(), QStringLiteral("A"));
        QVERIFY(f.box->hasFocus());
    }

    void backgroundShowsReadOnly()
    {
        inputtext box;
        box.resize(120, 26);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Reads the middle pixel of the 120 by 26 box. The box holds no text, so the background is
        // what shows there. Each call grabs anew and sees the current state.
        auto centre = [&] { return box.grab().toImage().pixelColor(60, 13); };
        QCOMPARE(centre(), QColor(254, 255, 247));
        box.setReadOnly(true);
        QCOMPARE(centre(), QColor(220, 236, 252));
        box.setReadOnly(false);
        // Going back to writable must restore the first colour, which a change made in one
        // direction would miss.
        QCOMPARE(centre(), QColor(254, 255, 247));
    }

    void upperCaseKeepsChineseInput()
    {
        Form f;
        QVERIFY(f.ready());
        f.box->setFocus();
        QTest::keyClicks(f.box, QStringLiteral("ab1c"));
        QCOMPARE(f.box->text(), QStringLiteral("AB1C"));

        // Pinyin composition stays as the input method sends it; only what it commits counts.
        QInputMethodEvent compose(QStringLiteral("zhong"), {});
        // The composing string is displayed but is no part of text(). Both the text and what the
        // input method is told about it must stay "AB1C" until something is committed; rewriting
        // the text at this point could break off the composition.
        QApplication::sendEvent(f.box, &compose);
        QCOMPARE(f.box->text(), QStringLiteral("AB1C"));
        QCOMPARE(f.box->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("AB1C"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("中"));
        // This event has an empty composing string, so it ends the composition as it inserts the
        // character. 中 has no case and passes unchanged.
        QApplication::sendEvent(f.box, &commit);
        QCOMPARE(f.box->text(), QStringLiteral("AB1C中"));
        QInputMethodEvent latin;
        latin.setCommitString(QStringLiteral("x"));
        // Latin letters may come from an input method without any key press, so upper-casing has
        // to cover committed text as well.
        QApplication::sendEvent(f.box, &latin);
        QCOMPARE(f.box->text(), QStringLiteral("AB1C中X"));

        f.box->setUpperCase(false);
        // Switching the rule off affects what is typed from now on; the capitals already held stay
        // as they are.
        QTest::keyClicks(f.box, QStringLiteral("de"));
        QCOMPARE(f.box->text(), QStringLiteral("AB1C中Xde"));
    }

    void enterMovesOnNotToDefaultButton()
    {
        QDialog dlg;
        auto *l = new QVBoxLayout(&dlg);
        auto *first = new inputtext(&dlg);
        auto *second = new inputtext(&dlg);
        auto *ok = new QPushButton(QStringLiteral("确定"), &dlg);
        // A dialog presses its default button when an Enter key reaches it. Moving the focus is
        // therefore not enough: the box must also keep the key from the dialog.
        ok->setDefault(true);
        l->addWidget(first);
        l->addWidget(second);
        l->addWidget(ok);
        int pressed = 0, returned = 0;
        connect(ok, &QPushButton::clicked, &dlg, [&] { ++pressed; });
        connect(second, &QLineEdit::returnPressed, &dlg, [&] { ++returned; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(second->hasFocus());
        // A box whose window gives Enter its own meaning.
        second->setEnterMovesOn(false);
        // The keypad's Enter has a key code of its own, Key_Enter against Key_Return, and is tried
        // here so that both are covered.
        QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(returned, 1);
        QVERIFY(second->hasFocus());
        // Checked after both key presses, so it speaks for the box that moves on as well as for
        // the one that stays.
        QCOMPARE(pressed, 0);
        QVERIFY(dlg.isVisible());
    }

    // Left once however the box is left, changed or not; a menu or another
    // window taking the focus is no leave.
    void leftEveryTime()
    {
        Form f;
        QVERIFY(f.ready());
        int left = 0;
        connect(f.box, &inputtext::left, &f.window, [&] { ++left; });
        f.box->setText(QStringLiteral("30"));
        f.box->setFocus();
        QTest::keyClick(f.box, Qt::Key_Tab);
        // Exactly one: neither setText nor receiving the focus may count, though the connection
        // was made before both.
        QCOMPARE(left, 1);
        f.box->setFocus();
        QTest::keyClick(f.box, Qt::Key_Return); // moves on
        QVERIFY(f.after->hasFocus());
        // Enter and the loss of focus it causes are one leave, so the count goes from 1 to 2 and
        // not to 3.
        QCOMPARE(left, 2);
        f.box->setFocus();
        f.box->setEnterMovesOn(false);
        QTest::keyClick(f.box, Qt::Key_Return);
        // The focus stays in the box this time, yet Enter still reports a leave, so a window can
        // act on the value.
        QCOMPARE(left, 3);
        // Sent straight to the box, so that the reason inside the event is all that differs from a
        // real leave. The count must stay at 3 after both events.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(f.box, &popup);
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(f.box, &away);
        QCOMPARE(left, 3);
    }

    // Enter presses the "..." button with the focus as Space does.
    void enterPressesEnterCommand()
    {
        QDialog dlg;
        auto *l = new QVBoxLayout(&dlg);
        auto *dots = new entercommand(QStringLiteral("..."), &dlg);
        auto *ok = new QPushButton(QStringLiteral("确定"), &dlg);
        ok->setDefault(true);
        l->addWidget(dots);
        l->addWidget(ok);
        int pressed = 0, confirmed = 0;
        connect(dots, &QPushButton::clicked, &dlg, [&] { ++pressed; });
        connect(ok, &QPushButton::clicked, &dlg, [&] { ++confirmed; });
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dots->setFocus();
        QTest::keyClick(dots, Qt::Key_Return);
        QTest::keyClick(dots, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(dots, Qt::Key_Space);
        // Return, keypad Enter and Space give one click apiece. A key handled by the button and
        // then passed on to the dialog would show up in the other counter.
        QCOMPARE(pressed, 3);
        QCOMPARE(confirmed, 0);
        QVERIFY(dlg.isVisible());
    }

    void editMenuOffers_data()
    {
        QTest::addColumn<bool>("editBox"); // myeditbox, else inputtext
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("enabled"); // T C P D S
        // The same rows run for both kinds of box, since the menu must offer the same entries
        // whichever it is built for.
        for (bool editBox : {false, true}) {
            const QByteArray k = editBox ? "edit box: " : "input box: ";
            // Text of blanks counts as empty, so not even select all is offered, and an empty
            // clipboard rules out paste.
            QTest::newRow(k + "blank, empty clipboard") << editBox << "  " << false << "" << false << "";
            QTest::newRow(k + "no selection") << editBox << "ABC" << false << "x" << false << "PS";
            QTest::newRow(k + "blank clipboard") << editBox << "ABC" << false << " \t" << false << "S";
            QTest::newRow(k + "selection") << editBox << "ABC" << true << "x" << false << "TCPDS";
            // Cut, paste and delete would change the text and are off although there is a
            // selection and a filled clipboard.
            QTest::newRow(k + "selection, read-only") << editBox << "ABC" << true << "x" << true << "CS";
            QTest::newRow(k + "read-only") << editBox << "ABC" << false << "x" << true << "S";
        }
    }
    void editMenuOffers()
    {
        QFETCH(bool, editBox);
        QFETCH(QString, text);
        QFETCH(bool, selected);
        QFETCH(QString, clipboard);
        QFETCH(bool, readOnly);
        QFETCH(QString, enabled);
        // Set before the menu is built, because the entries are examined as returned, without the
        // menu being shown.
        QApplication::clipboard()->setText(clipboard);
        std::unique_ptr<QWidget> box;
        if (editBox) {
            auto *e = new myeditbox;
            e->setPlainText(text);
            if (selected)
                e->selectAll();
            e->setReadOnly(readOnly);
            box.reset(e);
        } else {
            auto *e = new inputtext;
            e->setText(text);
            if (selected)
                e->selectAll();
            e->setReadOnly(readOnly);
            box.reset(e);
        }
        // Declared after the box and so destroyed before it. In the reverse order a menu that is a
        // child of the box would be deleted twice.
        std::unique_ptr<QMenu> menu(editmenu(box.get()));
        QStringList captions;
        QString on;
        for (QAction *a : menu->actions()) {
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // Collects the letter after the ampersand of each enabled entry: in "剪切(&T)" the
            // ampersand is at index 3, so index 4 gives T. The letters come in menu order, which
            // is the order the table uses.
            if (a->isEnabled() && !a->isSeparator())
                on += a->text().at(a->text().indexOf(QLatin1Char('&')) + 1);
        }
        QCOMPARE(captions, (QStringList{"剪切(&T)", "复制(&C)", "粘贴(&P)", "删除(&D)", "-", "全选(&S)"}));
        QCOMPARE(on, enabled);
    }

    void editMenuActsOnItsBox()
    {
        Form f;
        QVERIFY(f.ready());
        f.box->setText(QStringLiteral("ABC"));
        f.box->setFocus();
        // Cut is offered only with a selection, so the right click below must leave this one
        // alone.
        f.box->selectAll();
        onPopup([](QMenu *m) { QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(entry(m, QStringLiteral("剪切(&T)"))).center()); });
        rightClick(f.box, QPoint(10, 10));
        // Polled, since the chosen entry may take effect only after the event loop has run again.
        QTRY_COMPARE(f.box->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ABC"));

        // Pasted text is upper-cased like typed text.
        QApplication::clipboard()->setText(QStringLiteral("xyz"));
        onPopup([](QMenu *m) { QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(entry(m, QStringLiteral("粘贴(&P)"))).center()); });
        rightClick(f.box, QPoint(10, 10));
        // The cut left the box empty, so the pasted text is all it holds.
        QTRY_COMPARE(f.box->text(), QStringLiteral("XYZ"));
    }

    void listtextSelectsOnClick()
    {
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        auto *other = new QLineEdit(&w);
        auto *box = new listtext(&w);
        l->addWidget(other);
        l->addWidget(box);
        box->setText(QStringLiteral("20240309-1"));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Puts the focus elsewhere, so that the click below is an entry into the box.
        other->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), box->text());
        // The first letter replaces the selected text, which shows that the selection survived the
        // mouse release.
        QTest::keyClicks(box, QStringLiteral("ab"));
        QCOMPARE(box->text(), QStringLiteral("ab")); // no upper-casing here
    }

    // A drop-down does not grow with its longest entry, which it elides.
    void comboKeepsItsWidth()
    {
        mycombo box;
        box.addItems({QStringLiteral("纯棉"), QString(146, QChar(0x68C9)) + QString(146, QLatin1Char('x'))});
        const int longText = box.fontMetrics().horizontalAdvance(box.itemText(1));
        // The second entry is 292 characters long. A width taken from the longest entry would be
        // at least its full length, far over the quarter allowed here.
        QVERIFY(box.sizeHint().width() < longText / 4);
        // The lower bound, six Chinese characters, keeps the box from shrinking to its short first
        // entry of two.
        QVERIFY(box.sizeHint().width() >= box.fontMetrics().horizontalAdvance(QStringLiteral("纯棉纯棉纯棉")));
        QCOMPARE(box.view()->textElideMode(), Qt::ElideRight);
    }

    // A remark box holds no more than its column: typing and pasting stop there.
    void editBoxHoldsItsLimit()
    {
        myeditbox box;
        box.setMaxLength(5);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClicks(&box, QStringLiteral("abcdefgh"));
        QCOMPARE(box.toPlainText(), QStringLiteral("abcde"));
        box.clear();
        QApplication::clipboard()->setText(QString(600, QChar(0x68C9)));
        // Puts in 600 characters at once, a path on which no single key press can be refused.
        box.paste();
        // The paste is cut to the first five characters and not rejected as a whole; the cursor
        // ends behind them.
        QCOMPARE(box.toPlainText().size(), 5);
        QCOMPARE(box.textCursor().position(), 5);
    }

    void bottomJbxxOrderAndStates()
    {
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        auto *bar = new bottom_jbxx(&w);
        l->addWidget(bar);
        w.resize(700, 60);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QList<QPushButton *> byPlace = bar->findChildren<QPushButton *>();
        // findChildren follows the order of creation, so the buttons are sorted by their x
        // position. That needs the window shown, for until then the layout has given them no
        // places.
        std::sort(byPlace.begin(), byPlace.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        QStringList names, captions;
        for (QPushButton *b : byPlace) {
            names << b->objectName();
            captions << b->text();
        }
        QCOMPARE(names, (QStringList{"Command1", "Command2", "Command5", "Command6", "Command3", "Command4"}));
        QCOMPARE(captions, (QStringList{"新增(&A)", "删除(&D)", "取消(&U)", "关闭(&C)", "修改(&R)", "保存(&S)"}));
        auto states = [&] {
            QString s;
            for (QPushButton *b : byPlace)
                s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        // One digit per button from left to right: cancel and save, the third and the sixth, are
        // off until an edit begins.
        QCOMPARE(states(), QStringLiteral("110110"));
        QVERIFY(!bar->pending());
        bar->edit();
        QCOMPARE(states(), QStringLiteral("111111"));
        QVERIFY(bar->pending());
        bar->Command1->setEnabled(false); // a window's own choice while editing
        bar->browse();
        // browse() sets the states afresh, so the first button comes back on although the window
        // had switched it off.
        QCOMPARE(states(), QStringLiteral("110110"));
    }

    void bottomJchClosesItsWindow()
    {
        // Made with new because the attribute below deletes the window when it closes; a local
        // variable would then be destroyed a second time.
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> guard(w);
        auto *l = new QVBoxLayout(w);
        auto *bar = new bottom_jch(w);
        l->addWidget(bar);
        QPushButton *print = bar->addButton(QStringLiteral("Command5"), QStringLiteral("打印(&P)"));
        w->resize(600, 60);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(bar->Command1->text(), QStringLiteral("提交(&T)"));
        // The added button goes before the closing button, not at the end, although that one was
        // there first.
        QVERIFY(print->x() < bar->Command4->x() && print->x() > bar->Command3->x());
        QTest::mouseClick(bar->Command1, Qt::LeftButton);
        // Nothing is connected to the first button here, so pressing it must leave the window
        // open.
        QVERIFY(w->isVisible());
        QTest::mouseClick(bar->Command4, Qt::LeftButton);
        // The guard turns null once the window is deleted. Qt defers that deletion to the event
        // loop, hence the polling.
        QTRY_VERIFY(!guard);
    }
};

QTEST_MAIN(TstControls)
#include "tst_controls.moc"
