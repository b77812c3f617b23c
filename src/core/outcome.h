#pragma once
// What a logic step tells its window: whether it went through, the message
// to show, and the control that takes the focus afterwards, by a name the
// window maps to its own widget (in a grid also the line and the column).
//
// A step that also hands back data returns its Outcome and writes the data
// through a pointer parameter:
//
//     Outcome open(int pfid);                       // nothing beside it
//     Outcome names(QList<PresetName> *out);        // the rows beside it
//
// The window shows it with showOutcome (fenkclass/showoutcome.h).
#include "core/uiservices.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace rv {

struct Outcome {
    Outcome() = default;
    // A message makes a refusal (not ok); an empty text is a step that went
    // through. A step that went through and says so is a notice().
    Outcome(QString text, QString title = QStringLiteral("提示"), MsgIcon icon = MsgIcon::Warning,
            QString focus = {})
        : text(std::move(text)), title(std::move(title)), icon(icon), focus(std::move(focus)),
          ok(this->text.isEmpty())
    {
    }
    // A step that went through, with its message.
    static Outcome notice(QString text, QString title, MsgIcon icon)
    {
        Outcome o(std::move(text), std::move(title), icon);
        o.ok = true;
        return o;
    }
    // A refusal or failure, whether or not it has a message.
    static Outcome refused(QString text, QString focus = {})
    {
        Outcome o(std::move(text), QStringLiteral("提示"), MsgIcon::Warning, std::move(focus));
        o.ok = false;
        return o;
    }

    QString text;
    QString title = QStringLiteral("提示");
    MsgIcon icon = MsgIcon::Warning;
    QString focus;
    // The step went through; false when it was refused or failed.
    bool ok = true;
    // In the focused grid: the line that becomes current and the column, by
    // the name of its field (-1 and empty: the grid's own).
    int row = -1;
    QString column;
    // Messages shown before this one, when a step met more than one.
    std::vector<Outcome> earlier;

    // Nothing to show.
    bool isEmpty() const { return text.isEmpty() && earlier.empty(); }
    // Adds a message to be shown after the ones held; ok and the focus stay.
    void tell(const Outcome &message);
    // Shows the messages through ui(), earlier ones first, then hands a named
    // focus to focusOn.
    void show(const std::function<void(const QString &)> &focusOn = {}) const;
};

} // namespace rv
