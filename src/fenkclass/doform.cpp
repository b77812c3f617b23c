#include "fenkclass/doform.h"
#include "core/uiservices.h"

#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace rv {

namespace {

QMap<QString, FormFactory> &factories()
{
    static QMap<QString, FormFactory> map;
    return map;
}

QList<QPointer<QWidget>> &openWindows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

bool isPresent(const QVariant &v)
{
    return v.isValid() && v.typeId() != QMetaType::Bool;
}

} // namespace

void registerForm(const QString &formName, FormFactory factory)
{
    factories().insert(formName.toLower(), std::move(factory));
}

bool hasForm(const QString &formName)
{
    return factories().contains(formName.toLower());
}

void trackWindow(QWidget *window)
{
    auto &list = openWindows();
    list.removeAll(nullptr);
    if (!list.contains(window))
        list.append(window);
}

QWidget *findWindow(const QString &windowName)
{
    auto &list = openWindows();
    list.removeAll(nullptr);
    for (const auto &w : list)
        if (w->objectName().compare(windowName, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

QVariant absent()
{
    return QVariant();
}

QVariantList formArguments(const QVariant &p1, const QVariant &p2, const QVariant &windowName)
{
    const bool a = isPresent(p1), b = isPresent(p2), c = isPresent(windowName);
    if (a && b && c)
        return {p1, p2, windowName};
    if (a && b)
        return {p1, p2};
    if (a && !b && !c)
        return {p1};
    return {};
}

void activateWindowOf(QWidget *w)
{
    if (!w)
        return;
    QWidget *top = w;
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
            if (sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            top = sub;
            break;
        }
    }
    if (top->isMinimized())
        top->showNormal();
    top->raise();
    top->activateWindow();
}

QWidget *doform(const QString &formName, const QVariant &p1, const QVariant &p2, const QVariant &windowName)
{
    const QString name = isPresent(windowName) ? windowName.toString() : formName;
    if (QWidget *open = findWindow(name)) {
        activateWindowOf(open);
        return open;
    }
    const auto it = factories().constFind(formName.toLower());
    if (it == factories().constEnd()) {
        ui().message(QStringLiteral("该功能尚未提供: %1").arg(formName));
        return nullptr;
    }
    return (*it)(formArguments(p1, p2, windowName));
}

} // namespace rv
