#pragma once
// The base window of the working windows: a connection test before it opens,
// a status text for progress, working copies closed by name, and its side of
// the window task bar.
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace rv {

class tfrom : public QWidget {
    Q_OBJECT
public:
    explicit tfrom(QWidget *parent = nullptr);
    ~tfrom() override;

    // Settings a derived window may change before open().
    void setModal(bool modal) { m_modal = modal; }
    bool isModalWindow() const { return m_modal; }
    void setTaskBarWindow(bool on) { m_taskBar = on; }
    bool isTaskBarWindow() const { return m_taskBar; }
    QString windowName() const { return objectName(); }

    // Quick-find text of windows that filter while the operator types.
    QString l_cxstr;

    // 1 when the connection is usable (at once or after reconnecting), -1 when
    // no new connection could be made.
    int connecttest();
    // Shows the text, padded with ten blanks on each side, in the middle of the
    // main window; an empty text clears it.
    static void waitwindow(const QString &text);

    // Working copies by name.
    void opentable(const QString &name, QObject *copy);
    QObject *table(const QString &name) const;
    void closetable(const QString &name);

    // Runs the loading and opening steps and shows the window: modal windows
    // wait until they close and return their result; others return at once.
    // false in *opened when the loading step abandoned the opening (the window
    // is then deleted).
    QVariant open(bool *opened = nullptr);
    // Opens a window made with new; returns null when the opening was abandoned.
    template <class W> static W *openNew(W *w)
    {
        bool ok = false;
        QPointer<W> guard(w);
        w->open(&ok);
        return ok ? guard.data() : nullptr;
    }

    // What a modal window returns when it closes (choose dialogs: key or text, 0 for none).
    void setResult(const QVariant &v) { m_result = v; }
    QVariant result() const { return m_result; }

signals:
    void closing();

protected:
    // Loading step: the connection test; false abandons the opening.
    virtual bool loadStep();
    // Opening step: once the controls exist, before the window shows.
    virtual void initStep();
    // After a window that is not modal has been shown (its first query runs
    // here, so that the window appears before its rows).
    virtual void shownStep() {}
    // Activation step: each time the window becomes active.
    virtual void activateStep();
    // Closing step: when the window goes, whatever closed it.
    virtual void destroyStep();
    // Asked before closing; false keeps the window open.
    virtual bool queryClose() { return true; }

    // The base window's own steps, for derived windows that keep them.
    void baseInitStep();
    void baseDestroyStep();

    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *e) override;

private:
    void showAsChild();
    bool m_modal = true;
    bool m_taskBar = false;
    bool m_closed = false;
    QVariant m_result;
    QHash<QString, QPointer<QObject>> m_tables;
};

} // namespace rv
