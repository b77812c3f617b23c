#pragma once
// The library's text boxes: the input box with its input habits, the list
// box of the sheet lists and the multi-line edit box.
#include <QLineEdit>
#include <QPlainTextEdit>

namespace rv {

// A single-line box that selects its whole text when it is entered; Tab
// passes over it while it is read-only.
class selectbox : public QLineEdit {
    Q_OBJECT
public:
    explicit selectbox(QWidget *parent = nullptr);

    // Select the whole text whenever the box is entered, by keyboard or by
    // mouse; off: only when entered by keyboard.
    bool clickselect() const { return m_clickselect; }
    void setClickselect(bool on) { m_clickselect = on; }
    // Off: no entry selects the text; the caret stays where the entry puts it.
    bool selectOnEntry() const { return m_selectOnEntry; }
    void setSelectOnEntry(bool on) { m_selectOnEntry = on; }

protected:
    // The entry step; runs before the selection is made.
    virtual void entryStep() {}
    void changeEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_clickselect = true;
    bool m_selectOnEntry = true;
    bool m_mouseEntry = false;
    QPoint m_pressPos;
};

// The input box: typed letters in upper case (Chinese input untouched), the
// whole text selected on entry, Backspace in an empty box swallowed, Enter
// on to the next control, the edit menu, and a background that shows
// whether the box can be edited.
class inputtext : public selectbox {
    Q_OBJECT
public:
    explicit inputtext(QWidget *parent = nullptr);

    static QColor readOnlyColor() { return QColor(220, 236, 252); }
    static QColor editableColor() { return QColor(254, 255, 247); }

    bool upperCase() const { return m_upper; }
    void setUpperCase(bool on) { m_upper = on; }

    // Enter moves on to the next control (and never reaches a dialog's
    // default button). Off for a box whose window handles returnPressed.
    bool enterMovesOn() const { return m_enterMovesOn; }
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }

    // A value for the box; a date is shown as yyyy-mm-dd, and from the next
    // entry on the box selects its text only when entered by keyboard.
    void setValue(const QVariant &value);
    bool holdsDate() const { return m_isDate; }

    // Pastes the clipboard's text, in upper case when the box upper-cases.
    void pasteText();

signals:
    // The operator left the box: by Enter, or by the focus going to another
    // control of the window (not to a menu or another window). Unlike
    // editingFinished, also when the text was not changed.
    void left();

protected:
    void entryStep() override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void refreshBackground();
    bool m_upper = true;
    bool m_enterMovesOn = true;
    bool m_isDate = false;
    bool m_leavingByEnter = false;
};

// The detail box of the sheet lists: whole text selected on every entry.
class listtext : public selectbox {
    Q_OBJECT
public:
    explicit listtext(QWidget *parent = nullptr);
};

// Multi-line edit box with the edit menu; Tab moves on to the next control
// and passes over the box while it is read-only.
class myeditbox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit myeditbox(QWidget *parent = nullptr);
    // Typed or pasted text beyond this many characters is dropped (0: no limit).
    void setMaxLength(int limit);
    int maxLength() const { return m_maxLength; }

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void holdToLimit();
    int m_maxLength = 0;
};

} // namespace rv
