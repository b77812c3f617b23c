#include "fenkclass/showoutcome.h"

#include <QWidget>

namespace rv {

void showOutcome(const Outcome &outcome, QWidget *window)
{
    outcome.show([window](const QString &name) {
        if (auto *w = window->findChild<QWidget *>(name))
            w->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace rv
