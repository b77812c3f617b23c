/*
 * Single-line boxes that select their text on entry, an entry box built on them that reports when
 * it is left, and a multi-line box with a length limit. Focus, mouse and key events drive them:
 * each handler lets the Qt base class act first where its own step must override the result, such
 * as a selection. Entering a selectbox runs entryStep, then decides on the selection, which for a
 * click waits until press and release are over. In inputtext, Enter and a loss of focus both lead
 * to left(), with a flag keeping one departure from being reported twice.
 */
#include "fenkclass/inputtext.h"
#include "fenkclass/editmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QDateTime>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>

namespace rv {

namespace {

// Tab passes over a box that cannot be edited; a click still enters it.
void passTabWhenReadOnly(QWidget *box, bool readOnly)
{
    box->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

} // namespace

selectbox::selectbox(QWidget *parent)
    : QLineEdit(parent)
{
}

void selectbox::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange)
        passTabWhenReadOnly(this, isReadOnly());
}

void selectbox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Coming back from a menu or another window is no new entry.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Runs before the selection flags are read, so an override can still change how this very
    // entry selects.
    entryStep();
    if (!m_selectOnEntry) {
        deselect(); // QLineEdit selects on Tab
        return;
    }
    if (e->reason() == Qt::MouseFocusReason) {
        // The press that follows puts the caret; the selection comes after it.
        m_mouseEntry = m_clickselect;
        return;
    }
    selectAll();
}

void selectbox::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    if (m_mouseEntry && e->button() == Qt::LeftButton) {
        m_pressPos = e->position().toPoint();
        selectAll();
    } else {
        m_mouseEntry = false;
    }
}

void selectbox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (!m_mouseEntry)
        return;
    // With a drag distance of 10, a press at (5,5) released at (8,7) moved 3 + 2 = 5 and counts as
    // a click. Clearing the flag first leaves later clicks to place the caret normally.
    m_mouseEntry = false;
    // A click (not a drag meant to select part of the text) keeps everything selected.
    if ((e->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        selectAll();
}

inputtext::inputtext(QWidget *parent)
    : selectbox(parent)
{
    // No ReadOnlyChange event arrives for the initial state, so the colour is set here once.
    refreshBackground();
}

void inputtext::setValue(const QVariant &value)
{
    const int t = value.typeId();
    m_isDate = t == QMetaType::QDate || t == QMetaType::QDateTime;
    // The time of day is dropped: 2024-03-05 14:30 shows as 2024-03-05. An invalid date gives an
    // empty text but still counts as a date.
    if (m_isDate)
        setText(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    else
        setText(value.toString());
}

void inputtext::entryStep()
{
    if (m_isDate)
        setClickselect(false);
}

void inputtext::pasteText()
{
    if (isReadOnly())
        return;
    const QString clip = QApplication::clipboard()->text();
    if (clip.isEmpty())
        return;
    // insert() replaces the selection and keeps to the box's maximum length.
    insert(m_upper ? clip.toUpper() : clip);
}

void inputtext::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    // Enter on the number pad carries the keypad modifier; without masking it would not count as
    // plain Enter.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Backspace && text().isEmpty()) {
        e->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        QLineEdit::keyPressEvent(e); // returnPressed, editingFinished
        e->accept();
        // Left once, though the focus goes on.
        m_leavingByEnter = true;
        emit left();
        if (m_enterMovesOn)
            focusNextChild();
        // Only the focus loss caused by focusNextChild() is silenced. If Enter keeps the focus
        // here, leaving later emits left() again.
        m_leavingByEnter = false;
        return;
    }
    if (m_upper && e->matches(QKeySequence::Paste)) {
        pasteText();
        e->accept();
        return;
    }
    const QString t = e->text();
    // Shortcuts keep their event untouched; a plain "a" is resent as "A", and the result's
    // accepted state is copied back because Qt looks at the original event.
    if (m_upper && !t.isEmpty() && t != t.toUpper() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QKeyEvent up(e->type(), key, e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                     e->nativeModifiers(), t.toUpper(), e->isAutoRepeat(), e->count());
        QLineEdit::keyPressEvent(&up);
        e->setAccepted(up.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void inputtext::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!m_leavingByEnter && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        emit left();
}

void inputtext::inputMethodEvent(QInputMethodEvent *e)
{
    // Only the committed text is upper-cased; the composition (pinyin and
    // its candidates) is left exactly as the input method sends it.
    const QString commit = e->commitString();
    if (m_upper && !commit.isEmpty() && commit != commit.toUpper()) {
        QInputMethodEvent up(e->preeditString(), e->attributes());
        // The replacement range goes along unchanged, so the upper-cased text lands where the
        // input method meant it.
        up.setCommitString(commit.toUpper(), e->replacementStart(), e->replacementLength());
        QLineEdit::inputMethodEvent(&up);
        e->setAccepted(up.isAccepted());
        return;
    }
    QLineEdit::inputMethodEvent(e);
}

void inputtext::contextMenuEvent(QContextMenuEvent *e)
{
    showEditMenu(this, e->globalPos());
}

void inputtext::changeEvent(QEvent *e)
{
    selectbox::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange)
        refreshBackground();
}

void inputtext::refreshBackground()
{
    // setPalette() triggers a change event too, but only ReadOnlyChange leads back here, so this
    // does not recurse.
    QPalette p = palette();
    const QColor c = isReadOnly() ? readOnlyColor() : editableColor();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, c);
    setPalette(p);
}

listtext::listtext(QWidget *parent)
    : selectbox(parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
}

myeditbox::myeditbox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true); // a remark passes Tab on
    // Listening to the text itself covers typing, pasting and setting it from code alike.
    connect(this, &QPlainTextEdit::textChanged, this, &myeditbox::holdToLimit);
}

void myeditbox::changeEvent(QEvent *e)
{
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange)
        passTabWhenReadOnly(this, isReadOnly());
}

void myeditbox::setMaxLength(int limit)
{
    // A negative limit becomes 0, which means unlimited; a shorter limit cuts the present text at
    // once.
    m_maxLength = qMax(0, limit);
    holdToLimit();
}

void myeditbox::holdToLimit()
{
    if (m_maxLength <= 0)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_maxLength)
        return;
    QTextCursor c = textCursor();
    const int pos = qMin(c.position(), m_maxLength);
    // This emits textChanged and re-enters the method, which then returns at the size check. It
    // also moves the caret to the start, hence the saved position: limit 5, "abcdefg" with the
    // caret at 7 becomes "abcde" with the caret at 5.
    setPlainText(text.left(m_maxLength));
    c = textCursor();
    c.setPosition(pos);
    setTextCursor(c);
}

void myeditbox::contextMenuEvent(QContextMenuEvent *e)
{
    showEditMenu(this, e->globalPos());
}

} // namespace rv
