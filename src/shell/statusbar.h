#pragma once
// The status bar, registered as "tools1": docked at the bottom, with the printer-setup,
// operators and quit icons and the strip that shows the server, the database,
// the operator and the login time.
#include "fenkclass/tools.h"

class QLabel;
class QToolButton;

namespace rv::shell {

class StatusBar : public tools {
    Q_OBJECT
public:
    explicit StatusBar(MainFrame &frame);

    // Docks the bar at the bottom and fills the strip.
    void openStep() override;

    QToolButton *printerIcon, *userIcon, *quitIcon;
    QWidget *strip;
    QLabel *serverValue, *databaseValue, *userValue, *timeValue;

public slots:
    void clickPrinter();
    void clickUser();
    void clickQuit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *icon(const QString &name, const QString &picture, const QString &tip);
    void openIfAllowed(const QString &right, const QString &form);
    void fitStrip();
};

} // namespace rv::shell
