#include "core/outcome.h"

namespace rv {

void Outcome::show(const std::function<void(const QString &)> &focusOn) const
{
    if (!text.isEmpty())
        ui().message(text, title, icon);
    if (!focus.isEmpty() && focusOn)
        focusOn(focus);
}

} // namespace rv
