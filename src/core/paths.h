#pragma once
// Files the program ships (pictures, layouts) are looked for in a list of
// folders: the workstation folder first, then the program's own folders.
#include <QStringList>

namespace rv::paths {

void setSearchRoots(const QStringList &roots);
QStringList searchRoots();
// The first existing file of that relative path under the roots; empty when none.
QString find(const QString &relative);
// Default roots for a workstation folder: it, the program's folder, the
// installed share folder and the source tree of a developer build.
QStringList defaultRoots(const QString &workdir);

} // namespace rv::paths
