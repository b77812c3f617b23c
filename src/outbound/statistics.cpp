/*
 * Registers factories for the two statistics forms under their names. Each call builds a new
 * window, opens it through tfrom::openNew and maximises the subwindow around it.
 */
#include "outbound/statistics.h"
#include "fenkclass/doform.h"
#include "outbound/materialusagewindow.h"
#include "outbound/shiftoutputwindow.h"

#include <QMdiSubWindow>

namespace rv::outbound {

namespace {

// The statistics windows stand maximised in the main window.
QWidget *maximised(tfrom *w)
{
    // A null widget, or one whose parent is no QMdiSubWindow, is returned untouched.
    if (w)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->showMaximized();
    return w;
}

} // namespace

void registerStatisticsForms()
{
    registerForm(QStringLiteral("sjtj"), [](const QVariantList &args) -> QWidget * {
        return maximised(tfrom::openNew(new MaterialUsageWindow(MaterialUsage::modeOf(args))));
    });
    registerForm(QStringLiteral("cltj"), [](const QVariantList &) -> QWidget * {
        return maximised(tfrom::openNew(new ShiftOutputWindow));
    });
}

} // namespace rv::outbound
