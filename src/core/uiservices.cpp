#include "core/uiservices.h"

#include <QtGlobal>

namespace rv {

namespace {

// Used until the program or a test installs its own: answers "no" and shows nothing.
class SilentUi final : public UiServices {
public:
    void message(const QString &text, const QString &title, MsgIcon) override
    {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
    }
    bool question(const QString &, const QString &, bool) override { return false; }
    void statusText(const QString &, StatusPlace) override {}
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    bool openWithAssociated(const QString &) override { return false; }
    QString choosePrinter(const QStringList &, const QString &) override { return {}; }
};

SilentUi g_silent;
UiServices *g_ui = &g_silent;

} // namespace

UiServices &ui()
{
    return *g_ui;
}

void progressText(const QString &text)
{
    const QString pad(10, QLatin1Char(' '));
    ui().statusText(text.isEmpty() ? QString() : pad + text + pad, StatusPlace::Centre);
}

void setUi(UiServices *services)
{
    g_ui = services ? services : &g_silent;
}

} // namespace rv
