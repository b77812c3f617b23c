#pragma once
// The dialog "删除旧数据" (scsj): deletes the sheets dated before a day.
#include "sheets/cleanup.h"

#include <QDialog>

namespace rv {
class rq;
class mycommand;
class inputtext;
} // namespace rv

namespace rv::sheets {

class CleanupWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit CleanupWindow(Session &s, QWidget *parent = nullptr);

    // Opens the dialog modally, centred on the screen, and returns when it
    // has closed.
    static void openWindow();

    rq *dateBox() const { return m_date; }
    inputtext *passwordBox() const { return m_password; }
    mycommand *deleteButton() const { return m_delete; }
    mycommand *cancelButton() const { return m_cancel; }

public slots:
    // No close box: the dialog ends only through its buttons.
    void reject() override {}

private:
    void onDelete();

    Cleanup m_logic;
    rq *m_date;
    inputtext *m_password;
    mycommand *m_delete, *m_cancel;
};


} // namespace rv::sheets
