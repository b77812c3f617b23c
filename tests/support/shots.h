#pragma once
// Saves a picture of a window when RAVELYN_SHOTS names a folder, so that a
// developer can look at what a test showed.
#include <QDir>
#include <QWidget>

namespace rv::test {

inline void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("RAVELYN_SHOTS");
    if (dir.isEmpty() || !w)
        return;
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace rv::test
