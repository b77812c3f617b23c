/*
 * Puts the program's messages, questions, file and printer choices and status texts on the screen
 * with Qt widgets. The dialogs block until answered and take their parent from dialogParent().
 * Status texts are labels floating over the main frame: label() makes them on demand, statusText()
 * fills and shows them, and place() positions them. eventFilter() moves them again when the
 * frame's layout shifts and hides the top right one at the operator's first action.
 */
#include "app/qtui.h"
#include "core/openable.h"
#include "fenkclass/centre.h"
#include "fenkclass/keepshown.h"
#include "fenkclass/mainframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStandardPaths>
#include <QUrl>

namespace rv {

namespace {

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    // There is no default branch, so a compiler can warn when a new MsgIcon value is not handled
    // here.
    switch (icon) {
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A box stands on the window in front, so that closing it gives that window
// back the focus.
QWidget *dialogParent()
{
    // Boxes can open from within another modal dialog; that dialog is then the parent, not the
    // main window.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return dialogOwner();
}

} // namespace

QtUi::QtUi()
{
    // A filter on the application sees the events of all its objects, which is how the first key
    // or mouse press is noticed wherever it lands. The application object must exist by now.
    qApp->installEventFilter(this);
}

void QtUi::message(const QString &text, const QString &title, MsgIcon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, dialogParent());
    keepShown(&box);
    // Messages are plain text: a quoted value never turns into markup.
    box.setTextFormat(Qt::PlainText);
    // The button's own text follows Qt's translation, so it is set by hand here and in the
    // questions below.
    if (QAbstractButton *b = box.button(QMessageBox::Ok))
        b->setText(QStringLiteral("确定"));
    box.exec();
}

bool QtUi::question(const QString &text, const QString &title, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    keepShown(&box);
    if (QAbstractButton *b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("是(&Y)"));
    if (QAbstractButton *b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("否(&N)"));
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Leaving the box with Esc counts as No, because No is the only button with a refusing role.
    return box.exec() == QMessageBox::Yes;
}

Answer QtUi::questionWithCancel(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    dialogParent());
    keepShown(&box);
    if (QAbstractButton *b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("是(&Y)"));
    if (QAbstractButton *b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("否(&N)"));
    if (QAbstractButton *b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("取消"));
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and closing the window give Cancel, not No, so the caller can tell a refusal from a
    // break-off.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

namespace {

// The top of the main window's working area.
int statusTop(QWidget *frame)
{
    // Without a main window or a central widget the result is 0, the top edge of the frame.
    auto *mw = qobject_cast<QMainWindow *>(frame);
    QWidget *central = mw ? mw->centralWidget() : nullptr;
    return central ? central->geometry().top() : 0;
}

} // namespace

// Returns the label for a place, made on first use, or null while there is no main frame.
QLabel *QtUi::label(StatusPlace place)
{
    // A reference to the member, so the assignment below stores the new label there. The QPointer
    // turns null when the frame is destroyed together with its child label.
    QPointer<QLabel> &l = place == StatusPlace::Centre ? m_centre : m_topRight;
    MainFrame *frame = mainFrame();
    if (!frame)
        return nullptr;
    // A label that still belongs to an earlier frame is not reused; the current frame gets its
    // own.
    if (!l || l->parentWidget() != frame) {
        l = new QLabel(frame);
        l->setObjectName(place == StatusPlace::Centre ? QStringLiteral("status_centre")
                                                      : QStringLiteral("status_topright"));
        // The label lies over the working area; clicks pass through it to the window below.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("QLabel { background: rgba(255,255,225,230); color: #202020;"
                                        " border: 1px solid #a0a0a0; padding: 4px 8px; }"));
        l->hide();
    }
    return l;
}

void QtUi::statusText(const QString &text, StatusPlace place)
{
    QLabel *l = label(place);
    if (!l)
        return;
    if (text.isEmpty()) {
        l->hide();
        return;
    }
    l->setText(text);
    // The size must be settled first, since place() computes the position from it.
    l->adjustSize();
    // The parameter hides the method of the same name, hence this->.
    this->place(l);
    // The bars installed later move the working area down: the text follows.
    if (auto *mw = qobject_cast<QMainWindow *>(l->parentWidget()); mw && mw->centralWidget())
        mw->centralWidget()->installEventFilter(this);
    l->show();
    l->raise();
    // Callers may go on with long work without returning to the event loop. The label is painted
    // at once and pending events are handled, but user input is held back so that no click starts
    // something in the middle of that work.
    l->repaint();
    if (place == StatusPlace::TopRight)
        m_clearTopRightOnInput = true;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtUi::place(QLabel *l)
{
    QWidget *frame = l->parentWidget();
    // Centre texts use the whole frame. The top right one keeps 12 pixels from the right edge: a
    // label 200 wide in a frame of 1000 starts at x = 788.
    if (l == m_centre)
        centreOn(l, frame->rect());
    else // below the menu bar and the docked bars, where it can be read
        l->move(frame->width() - l->width() - 12, statusTop(frame) + 8);
}

bool QtUi::eventFilter(QObject *watched, QEvent *event)
{
    // The watched widget counts only if it shares its parent with a visible label, as the central
    // widget does. Placing a label raises a move event of its own, but the second placing finds it
    // already in position and the chain ends.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->isWidgetType()) {
        for (QLabel *l : {m_centre.data(), m_topRight.data()})
            if (l && l->isVisible() && l->parentWidget() == static_cast<QWidget *>(watched)->parentWidget())
                place(l);
    }
    // Start-up's last status text stays until the operator's first key or mouse action.
    if (m_clearTopRightOnInput
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
        // Reset first, so later key presses skip this branch until a new top right text is shown.
        m_clearTopRightOnInput = false;
        if (m_topRight)
            m_topRight->hide();
    }
    // The event is not consumed; the key or click that hides the text still reaches its target.
    return QObject::eventFilter(watched, event);
}

QString QtUi::saveFileName(const QString &title, const QString &proposedName, const QString &extension)
{
    const QString filter = extension.isEmpty() ? QString()
                                               : QStringLiteral("*.%1").arg(extension);
    // The dialog does not ask before an existing file is chosen. The extension may still be added
    // below, so only the returned name tells which file is meant, and the question is left to the
    // caller.
    QString name = QFileDialog::getSaveFileName(dialogParent(), title, proposedName, filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    // With extension "xls", "report" becomes "report.xls", while "report.v2" already has a suffix
    // and stays as it is. A cancelled dialog returns an empty name, which must stay empty.
    if (!name.isEmpty() && !extension.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + extension;
    return name;
}

bool QtUi::openWithAssociated(const QString &pathOrUrl)
{
    const QUrl url = openableTarget(pathOrUrl);
    if (url.isEmpty())
        return false;
    // The desktop's opener tells by its exit code whether a program took the
    // document; without one Qt tries what else it finds.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // Local files are passed as a plain path, other targets as a full URL.
    return runOpener(opener, url.toString(QUrl::PreferLocalFile), 1000);
}

QString QtUi::choosePrinter(const QStringList &printers, const QString &current)
{
    bool ok = false;
    // indexOf() gives -1 when the current printer is not in the list; qMax then preselects the
    // first entry. The list can't be edited, so only a listed name can be chosen.
    const QString name = QInputDialog::getItem(dialogParent(), QStringLiteral("选择打印机"),
                                               QStringLiteral("打印机:"), printers,
                                               qMax(0, int(printers.indexOf(current))), false, &ok);
    // Cancel gives a null string, not the current printer.
    return ok ? name : QString();
}

} // namespace rv
