/*
 * Looks up the length limit of a text column in a fixed hash whose keys have the form
 * table.column. CompanyRecordWindow asks it for each of its boxes and passes the answer on as the
 * maximum length.
 */
#include "masterdata/columnwidths.h"

#include <QHash>

namespace rv::masterdata {

int columnWidth(const QString &table, const QString &column)
{
    // Write new keys in lower case: only the names asked for are lowered, so a key with a capital
    // would never be found.
    static const QHash<QString, int> widths{
        {QStringLiteral("blcfb.blcf"), 100},   {QStringLiteral("cpysb.cpys"), 100},
        {QStringLiteral("cpxxb.cpmc"), 100},

        {QStringLiteral("khxxb.khbh"), 50},    {QStringLiteral("khxxb.khmc"), 100},
        {QStringLiteral("khxxb.lxr"), 50},     {QStringLiteral("khxxb.dz"), 200},
        {QStringLiteral("khxxb.dh"), 50},      {QStringLiteral("khxxb.sj"), 50},
        {QStringLiteral("khxxb.cz"), 50},      {QStringLiteral("khxxb.http"), 200},
        {QStringLiteral("khxxb.email"), 100},  {QStringLiteral("khxxb.bz"), 500},

        {QStringLiteral("clxxb.bh1"), 50},     {QStringLiteral("clxxb.bh"), 50},
        {QStringLiteral("clxxb.mc"), 100},     {QStringLiteral("clxxb.jc"), 50},
        {QStringLiteral("clxxb.dw"), 20},      {QStringLiteral("clxxb.bz"), 200},

        {QStringLiteral("bgsxxb.gsmc"), 100},  {QStringLiteral("bgsxxb.lxr"), 100},
        {QStringLiteral("bgsxxb.dz"), 200},    {QStringLiteral("bgsxxb.dh"), 100},
        {QStringLiteral("bgsxxb.cz"), 100},    {QStringLiteral("bgsxxb.http"), 200},
        {QStringLiteral("bgsxxb.email"), 100}, {QStringLiteral("bgsxxb.bz"), 500},

        {QStringLiteral("fljsbn.lx"), 50},

        {QStringLiteral("pfxxb.sh"), 50},      {QStringLiteral("pfxxb.bz"), 500},
    };
    // BGSXXB and Dz become "bgsxxb.dz" and give 200. A missing key gives 0, which is no usable
    // limit: a plain QLineEdit with maximum length 0 takes no text.
    return widths.value(table.toLower() + QLatin1Char('.') + column.toLower());
}

} // namespace rv::masterdata
