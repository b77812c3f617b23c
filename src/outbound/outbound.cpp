/*
 * Registers the form name "chgl" with a factory that ignores its arguments and opens a new
 * OutboundListWindow.
 */
#include "outbound/outbound.h"

#include "fenkclass/doform.h"
#include "outbound/outboundlistwindow.h"

namespace rv::outbound {

void registerForms()
{
    registerForm(QStringLiteral("chgl"), [](const QVariantList &) -> QWidget * {
        return tfrom::openNew(new OutboundListWindow);
    });
}

} // namespace rv::outbound
