/*
 * Serves UiServices calls through one QObject, which lets the same object watch other objects'
 * events in eventFilter. The status labels sit in QPointers, which turn null when Qt deletes a
 * label, so each use has to allow for a missing one.
 */
#pragma once
// The program's own UiServices: Qt message boxes and dialogs, and the status
// texts drawn over the main window.
#include "core/uiservices.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace rv {

class QtUi final : public QObject, public UiServices {
    Q_OBJECT
public:
    QtUi();
    void message(const QString &text, const QString &title, MsgIcon icon) override;
    bool question(const QString &text, const QString &title, bool defaultYes) override;
    Answer questionWithCancel(const QString &text, const QString &title) override;
    void statusText(const QString &text, StatusPlace place) override;
    QString saveFileName(const QString &title, const QString &proposedName, const QString &extension) override;
    bool openWithAssociated(const QString &pathOrUrl) override;
    QString choosePrinter(const QStringList &printers, const QString &current) override;

protected:
    // Returning true stops the event here; false lets it go on to the watched object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *label(StatusPlace place);
    void place(QLabel *l);
    QPointer<QLabel> m_centre, m_topRight;
    bool m_clearTopRightOnInput = false;
};

} // namespace rv
