#pragma once
// The options window "系统设置" (form "set"): the two display options shared by every
// workstation.
#include "shell/options.h"

#include <QWidget>

namespace rv {
class mycheck;
class mycommand;
}

namespace rv::shell {

class OptionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit OptionsWindow(Session &s, QWidget *parent = nullptr);

    // Builds and shows the window; null (after a message) when the settings
    // row cannot be read.
    static OptionsWindow *openWindow(Session &s);
    // The same on the program's session, as doform does for its form.
    static QWidget *openForm(const QVariantList &args);

    mycheck *remarkBox() const { return m_a2; }
    mycheck *piecesBox() const { return m_a3; }
    mycommand *okButton() const { return m_ok; }
    mycommand *cancelButton() const { return m_cancel; }

protected:
    // Enter where no button has the focus is "确定".
    void keyPressEvent(QKeyEvent *event) override;

private:
    void onOk();

    Options m_logic;
    mycheck *m_a2;
    mycheck *m_a3;
    mycommand *m_ok;
    mycommand *m_cancel;
};

} // namespace rv::shell
