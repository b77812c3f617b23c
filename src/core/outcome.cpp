#include "core/outcome.h"

namespace rv {

void Outcome::tell(const Outcome &message)
{
    for (const Outcome &e : message.earlier)
        tell(e);
    if (message.text.isEmpty())
        return;
    if (!text.isEmpty())
        earlier.push_back(Outcome(text, title, icon));
    text = message.text;
    title = message.title;
    icon = message.icon;
}

void Outcome::show(const std::function<void(const QString &)> &focusOn) const
{
    for (const Outcome &e : earlier)
        e.show();
    if (!text.isEmpty())
        ui().message(text, title, icon);
    if (!focus.isEmpty() && focusOn)
        focusOn(focus);
}

} // namespace rv
