/*
 * Prepares a workstation folder: local tables, one sysconf row, one prtset row and the report
 * layouts. setupWorkstation stops at the first failing step with false, and seedLayouts comes last
 * because it reports nothing back.
 */
#include "runtime/workstation.h"
#include "core/encrypt.h"
#include "core/paths.h"
#include "local/localstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rv {

void seedLayouts(const QString &workdir)
{
    const QString target = QDir(workdir).filePath(QStringLiteral("reports"));
    if (QFileInfo::exists(target)) // seeded once; a layout missing later stays missing
        return;
    // The first root with a reports folder supplies the layouts; later roots are not merged in.
    // The target itself is passed over as a source.
    for (const QString &root : paths::searchRoots()) {
        const QDir src(QDir(root).filePath(QStringLiteral("reports")));
        if (!src.exists() || QDir(src).absolutePath() == QDir(target).absolutePath())
            continue;
        // Created only once a source is found. An empty folder made earlier would count as seeded
        // on the next call.
        QDir().mkpath(target);
        for (const QString &f : src.entryList({QStringLiteral("*.json")}, QDir::Files)) {
            const QString to = QDir(target).filePath(f);
            if (!QFileInfo::exists(to))
                QFile::copy(src.filePath(f), to);
        }
        return;
    }
}

bool setupWorkstation(const WorkstationSetup &w, QString *error)
{
    // Checked before the local file is opened, so a refused password creates nothing in the
    // folder.
    if (!w.conn.password.isEmpty() && !canScramble(w.conn.password)) {
        if (error)
            *error = QStringLiteral("数据库密码须为 3 到 44 个可打印的英文字符, 不含 \"_\" 和 \"'\"");
        return false;
    }
    LocalStore local;
    if (!local.open(w.workdir, true, error) || !local.ensureTables(error))
        return false;
    if (!local.sysconfRow().isEmpty()) {
        if (error)
            *error = QStringLiteral("该工作站已有连接设置: %1").arg(local.filePath());
        return false;
    }
    const QVariantMap row{{QStringLiteral("server"), storableName(w.conn.server)},
                          {QStringLiteral("database"), storableName(w.conn.database)},
                          {QStringLiteral("user"), storableName(w.conn.user)},
                          {QStringLiteral("pw"), w.conn.password.isEmpty() ? QString() : encrypt(w.conn.password, true)},
                          {QStringLiteral("ver1"), w.ver1},
                          {QStringLiteral("chd"), w.chd},
                          {QStringLiteral("cxts"), w.cxts},
                          {QStringLiteral("driver"), kindText(w.conn.kind)}};
    if (!local.insertSysconf(row, error))
        return false;
    // An existing prtset row is kept, unlike a sysconf row, which makes the setup stop.
    if (local.prtsetRow().isEmpty() && !local.insertPrtset({}, error))
        return false;
    seedLayouts(w.workdir);
    return true;
}

} // namespace rv
