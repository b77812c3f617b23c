#include "fenkclass/editmenu.h"
#include "fenkclass/inputtext.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace rv {

namespace {

// The few things the menu needs of a box, whatever its kind.
struct Box {
    QString text;
    bool hasSelection = false;
    bool editable = false;
};

Box describe(QWidget *w)
{
    Box b;
    if (auto *le = qobject_cast<QLineEdit *>(w)) {
        b.text = le->text();
        b.hasSelection = le->hasSelectedText();
        b.editable = !le->isReadOnly() && le->isEnabled();
    } else if (auto *pe = qobject_cast<QPlainTextEdit *>(w)) {
        b.text = pe->toPlainText();
        b.hasSelection = pe->textCursor().hasSelection();
        b.editable = !pe->isReadOnly() && pe->isEnabled();
    } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
        b.text = te->toPlainText();
        b.hasSelection = te->textCursor().hasSelection();
        b.editable = !te->isReadOnly() && te->isEnabled();
    }
    return b;
}

void removeSelection(QWidget *w)
{
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->del();
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        pe->textCursor().removeSelectedText();
    else if (auto *te = qobject_cast<QTextEdit *>(w))
        te->textCursor().removeSelectedText();
}

void paste(QWidget *w)
{
    if (auto *it = qobject_cast<inputtext *>(w))
        it->pasteText();
    else
        QMetaObject::invokeMethod(w, "paste");
}

} // namespace

QMenu *editmenu(QWidget *box, QWidget *parent)
{
    const Box b = describe(box);
    const bool clipText = !QGuiApplication::clipboard()->text().trimmed().isEmpty();
    auto *menu = new QMenu(parent ? parent : box);
    menu->setObjectName(QStringLiteral("editmenu"));
    QPointer<QWidget> target(box);
    auto add = [&](const QString &caption, bool enabled, auto action) {
        QAction *a = menu->addAction(caption);
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, menu, [target, action] {
            if (target)
                action(target.data());
        });
    };
    add(QStringLiteral("剪切(&T)"), b.hasSelection && b.editable,
        [](QWidget *w) { QMetaObject::invokeMethod(w, "cut"); });
    add(QStringLiteral("复制(&C)"), b.hasSelection, [](QWidget *w) { QMetaObject::invokeMethod(w, "copy"); });
    add(QStringLiteral("粘贴(&P)"), clipText && b.editable, paste);
    add(QStringLiteral("删除(&D)"), b.hasSelection && b.editable, removeSelection);
    menu->addSeparator();
    add(QStringLiteral("全选(&S)"), !b.text.trimmed().isEmpty(),
        [](QWidget *w) { QMetaObject::invokeMethod(w, "selectAll"); });
    return menu;
}

void showEditMenu(QWidget *box, const QPoint &globalPos)
{
    QMenu *menu = editmenu(box);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->exec(globalPos);
}

} // namespace rv
