#pragma once
// The pages of the window task bar: one page per open task-bar window, named
// like the window and captioned with its caption; activating a page brings its
// window to the front, double-clicking it asks the task bar to close it.
#include <QObject>
#include <QTabBar>

class QLabel;

namespace rv {

class tpage : public QObject {
    Q_OBJECT
public:
    tpage(const QString &name, const QString &caption, bool marked, QObject *parent = nullptr);

    QString name() const { return objectName(); }
    QString caption() const { return m_caption; }
    // Red and bold: the window was modal when it registered.
    bool marked() const { return m_marked; }

    // Page activation: the window of the page's name comes to the front.
    virtual void activatePage();

private:
    QString m_caption;
    bool m_marked;
};

// The page set: one row of tabs, each standing for one tpage.
class pageframe : public QTabBar {
    Q_OBJECT
public:
    explicit pageframe(QWidget *parent = nullptr);

    // Appends the page (the page set takes it over); returns its position.
    int addPage(tpage *page);
    // The position of the page of that window name (any case), or -1.
    int pageIndex(const QString &name) const;
    tpage *page(int index) const;
    QStringList pageNames() const;
    QLabel *captionLabel(int index) const;
    QString currentName() const;

    // Makes the page the active one without running its activation.
    void selectQuietly(int index);
    // Makes the page the active one and runs its activation.
    void activate(int index);
    // Removes the page without activating another.
    void removePage(int index);

signals:
    void pageDoubleClicked(const QString &name);

private:
    bool m_quiet = false;
};

} // namespace rv
