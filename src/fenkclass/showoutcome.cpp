/*
 * Hands an outcome to its show() with a callback that places the focus. The window form wraps
 * focusTarget in such a callback and passes it to the other form.
 */
#include "fenkclass/showoutcome.h"

#include <QAbstractItemView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace rv {

QWidget *focusTarget(QWidget *window, const QString &name)
{
    auto *target = window->findChild<QWidget *>(name);
    // A tab widget's page sits in the tab widget's own stack.
    for (QWidget *w = target; w && w != window; w = w->parentWidget()) {
        // The walk goes up to the window, so for tabs nested in tabs every enclosing page is made
        // current, the innermost first.
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(w);
    }
    return target;
}

void showOutcome(const Outcome &outcome, QWidget *window)
{
    showOutcome(outcome, [window](const Outcome &o) {
        QWidget *w = focusTarget(window, o.focus);
        if (!w)
            return;
        w->setFocus(Qt::OtherFocusReason);
        auto *view = qobject_cast<QAbstractItemView *>(w);
        // A negative row leaves the current cell alone; with no current column, -1 becomes 0.
        if (view && view->model() && o.row >= 0)
            view->setCurrentIndex(view->model()->index(o.row, qMax(0, view->currentIndex().column())));
    });
}

void showOutcome(const Outcome &outcome, const std::function<void(const Outcome &)> &focusOn)
{
    outcome.show([&](const QString &) {
        if (focusOn)
            focusOn(outcome);
    });
}

} // namespace rv
