#include "db/settingsrow.h"
#include "db/session.h"
#include "db/sql.h"

namespace rv {

bool readDnbhb(Session &s, QString *error)
{
    QVariantMap row;
    bool found = false;
    const QString sql = QStringLiteral("SELECT dnbhb.*, %1 AS p_today FROM dnbhb --password")
                            .arg(s.sqlDialect().nowExpr());
    if (!sql::firstRow(s.db(), sql, {}, &row, &found, error))
        return false;
    if (!found) {
        if (error)
            *error = QStringLiteral("表 dnbhb 中没有记录");
        return false;
    }
    s.dnbhb = row;
    return true;
}

} // namespace rv
