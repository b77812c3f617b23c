#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rv::paths {

namespace {
QStringList g_roots;
}

void setSearchRoots(const QStringList &roots)
{
    g_roots = roots;
}

QStringList searchRoots()
{
    return g_roots.isEmpty() ? defaultRoots(QString()) : g_roots;
}

QString find(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString &root : searchRoots()) {
        const QString p = QDir(root).filePath(rel);
        if (QFileInfo(p).isFile())
            return p;
        // Pictures are named in lower case; accept any case on disk too.
        const QString lower = QDir(root).filePath(rel.toLower());
        if (QFileInfo(lower).isFile())
            return lower;
    }
    return {};
}

QStringList defaultRoots(const QString &workdir)
{
    QStringList roots;
    if (!workdir.isEmpty())
        roots << workdir;
    const QString app = QCoreApplication::applicationDirPath();
    if (!app.isEmpty()) {
        roots << app << QDir(app).filePath(QStringLiteral("../share/ravelyn"));
    }
#ifdef RAVELYN_SOURCE_DIR
    roots << QStringLiteral(RAVELYN_SOURCE_DIR);
#endif
    roots.removeDuplicates();
    return roots;
}

} // namespace rv::paths
