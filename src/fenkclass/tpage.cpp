/*
 * Shows pages as tabs and brings a page's window up when its tab is chosen. A tab's data points to
 * its tpage, which finds the window by name at the moment of activation. The user's changes reach
 * activatePage() through the tab bar's signals, while changes made by the code set m_quiet, so
 * that moving the tabs does not by itself activate a window.
 */
#include "fenkclass/tpage.h"
#include "fenkclass/doform.h"

#include <QLabel>

namespace rv {

tpage::tpage(const QString &name, const QString &caption, bool marked, QObject *parent)
    : QObject(parent)
    , m_caption(caption)
    , m_marked(marked)
{
    setObjectName(name);
}

void tpage::activatePage()
{
    activateWindowOf(findWindow(name()));
}

pageframe::pageframe(QWidget *parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("pageframe1"));
    setDrawBase(false);
    setExpanding(false);
    setMovable(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDocumentMode(true);
    setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
    connect(this, &QTabBar::currentChanged, this, [this](int i) {
        if (!m_quiet && page(i))
            page(i)->activatePage();
    });
    // A click on the page already active still brings its window up.
    connect(this, &QTabBar::tabBarClicked, this, [this](int i) {
        // A click beside the tabs gives -1; a click on another tab is left to currentChanged.
        if (i >= 0 && i == currentIndex() && page(i))
            page(i)->activatePage();
    });
    connect(this, &QTabBar::tabBarDoubleClicked, this, [this](int i) {
        if (page(i))
            emit pageDoubleClicked(page(i)->name());
    });
}

int pageframe::addPage(tpage *page)
{
    page->setParent(this);
    // The caption is a label on the tab, so that a marked page can be bold.
    auto *label = new QLabel(page->caption());
    label->setObjectName(QStringLiteral("caption"));
    if (page->marked()) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label->setPalette(pal);
    }
    // The first tab added becomes current at once, which would otherwise activate its window.
    m_quiet = true;
    // The text stays empty because the label shows the caption.
    const int i = addTab(QString());
    setTabData(i, QVariant::fromValue<QObject *>(page));
    setTabButton(i, QTabBar::LeftSide, label);
    setTabToolTip(i, page->caption());
    m_quiet = false;
    return i;
}

int pageframe::pageIndex(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (page(i) && page(i)->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

tpage *pageframe::page(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return qobject_cast<tpage *>(tabData(index).value<QObject *>());
}

QStringList pageframe::pageNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << (page(i) ? page(i)->name() : QString());
    return names;
}

QLabel *pageframe::captionLabel(int index) const
{
    return qobject_cast<QLabel *>(tabButton(index, QTabBar::LeftSide));
}

QString pageframe::currentName() const
{
    return page(currentIndex()) ? page(currentIndex())->name() : QString();
}

void pageframe::selectQuietly(int index)
{
    m_quiet = true;
    setCurrentIndex(index);
    m_quiet = false;
}

void pageframe::activate(int index)
{
    // Quiet first, then an explicit activation: the window comes up once, and also when the tab
    // was already current.
    selectQuietly(index);
    if (page(index))
        page(index)->activatePage();
}

void pageframe::removePage(int index)
{
    tpage *p = page(index);
    if (!p)
        return;
    // Removing the current tab selects another, whose window must not come up for that.
    m_quiet = true;
    removeTab(index);
    m_quiet = false;
    // Deletion waits for the event loop, so a caller still using the page can finish.
    p->deleteLater();
}

} // namespace rv
