#pragma once
// What a logic step tells its window to show: a message, and the control that
// takes the focus afterwards, by a name the window maps to its own widget.
#include "core/uiservices.h"

#include <QString>
#include <functional>
#include <utility>

namespace rv {

struct Outcome {
    Outcome() = default;
    Outcome(QString text, QString title = QStringLiteral("提示"), MsgIcon icon = MsgIcon::Warning,
            QString focus = {})
        : text(std::move(text)), title(std::move(title)), icon(icon), focus(std::move(focus))
    {
    }

    QString text;
    QString title = QStringLiteral("提示");
    MsgIcon icon = MsgIcon::Warning;
    QString focus;

    // Nothing to show.
    bool isEmpty() const { return text.isEmpty(); }
    // Shows the message through ui() when there is one, then hands a named
    // focus to focusOn.
    void show(const std::function<void(const QString &)> &focusOn = {}) const;
};

} // namespace rv
