#pragma once
// Plain controls of the library, each with its few fixed settings.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QAbstractItemView>
#include <QShortcut>
#include <QTabWidget>

namespace rv {

class tlabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

class myshape : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};

class mycheck : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
};

// A drop-down list: the operator picks an entry, never types one. Its width
// does not follow its longest entry (a long text would widen the window
// beyond the screen); entries too long for it are elided.
class mycombo : public QComboBox {
    Q_OBJECT
public:
    explicit mycombo(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        setEditable(false);
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(12);
        view()->setTextElideMode(Qt::ElideRight);
    }
};

// A page set: two pages at start, tabs in one row, each as wide as its caption.
class mypageframe : public QTabWidget {
    Q_OBJECT
public:
    explicit mypageframe(QWidget *parent = nullptr)
        : QTabWidget(parent)
    {
        setUsesScrollButtons(true);
        setElideMode(Qt::ElideNone);
        setDocumentMode(false);
        addTab(new QWidget(this), QStringLiteral("Page1"));
        addTab(new QWidget(this), QStringLiteral("Page2"));
    }
};

// Keys that press the button while the focus is anywhere in the window
// form, as a click does: the focus goes to the button first, leaving a box
// being edited.
inline QShortcut *pressByKeys(QWidget *form, QAbstractButton *button, const QKeySequence &keys)
{
    return new QShortcut(keys, form, [button] {
        if (!button->isVisible() || !button->isEnabled())
            return;
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    }, Qt::WidgetWithChildrenShortcut);
}

// A push button; its action is the window's. Never a dialog's default
// button, so that Enter in a box moves on instead of pressing it.
class mycommand : public QPushButton {
    Q_OBJECT
public:
    explicit mycommand(const QString &caption = QString(), QWidget *parent = nullptr)
        : QPushButton(caption, parent)
    {
        setAutoDefault(false);
    }
};

// A push button that Enter presses as Space does, while it has the focus
// (the "..." choosers, the move buttons of a list).
class entercommand : public mycommand {
    Q_OBJECT
public:
    using mycommand::mycommand;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            e->accept();
            click();
            return;
        }
        mycommand::keyPressEvent(e);
    }
};

} // namespace rv
