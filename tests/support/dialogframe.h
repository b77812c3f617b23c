#pragma once
// What a window manager needs to give a shown window a dialog's frame: the
// dialog type, no minimise or maximise hints and the window it stands on as
// its transient parent; and a dialog that a window manager minimises anyway
// comes back.
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace rv::test {

// Empty when the shown window has a dialog's frame on owner, else what is wrong.
inline QString dialogFrameFault(const QWidget *w, const QWidget *owner)
{
    if (!w || !owner)
        return QStringLiteral("no window");
    if (w->windowType() != Qt::Dialog)
        return QStringLiteral("window type %1").arg(int(w->windowType()));
    if (w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        return QStringLiteral("minimise or maximise hint");
    const QWindow *parent = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    if (!parent || parent != owner->windowHandle())
        return QStringLiteral("transient parent %1 instead of %2")
            .arg(parent ? parent->title() : QStringLiteral("none"), owner->windowTitle());
    return {};
}

// Empty when the shown window comes back from a minimise, else what is wrong.
inline QString minimiseFault(QWidget *w)
{
    w->showMinimized();
    return QTest::qWaitFor([w] { return !w->isMinimized() && w->isVisible(); }) ? QString()
                                                                                  : QStringLiteral("stays minimised");
}

} // namespace rv::test
