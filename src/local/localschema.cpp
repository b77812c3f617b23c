/*
 * Holds the statements that build the local SQLite file and the column names that two of its
 * tables accept for writing. LocalStore::ensureTables runs the statements in list order and stops
 * at the first that fails. The two column lists serve LocalStore as a filter: its updates and
 * inserts on sysconf and prtset refuse a field that is not listed.
 */
#include "local/localschema.h"

namespace rv::localschema {

// A table added to the list also reaches files that already exist, at their next ensureTables. A
// column added to an existing statement does not, because IF NOT EXISTS skips a table that is
// already there.
const QList<LocalTable> &tables()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The defaults of sysconf and prtset let a row be inserted from a few fields: one given
    // only a server gets chd 1 and cxts 0.
    static const QList<LocalTable> list = {
        {"sysconf",
         "CREATE TABLE IF NOT EXISTS sysconf ("
         " server TEXT NOT NULL DEFAULT '', \"database\" TEXT NOT NULL DEFAULT '',"
         " \"user\" TEXT NOT NULL DEFAULT '', pw TEXT NOT NULL DEFAULT '',"
         " ver1 TEXT NOT NULL DEFAULT '', chd INTEGER NOT NULL DEFAULT 1,"
         " cxts INTEGER NOT NULL DEFAULT 0, driver TEXT NOT NULL DEFAULT '')"},
        {"prtset",
         "CREATE TABLE IF NOT EXISTS prtset ("
         " \"打印机名称\" TEXT NOT NULL DEFAULT '', \"端口\" TEXT NOT NULL DEFAULT '',"
         " \"纸宽\" NUMERIC NOT NULL DEFAULT 0, \"纸高\" NUMERIC NOT NULL DEFAULT 0,"
         " \"纸张编号\" INTEGER NOT NULL DEFAULT 9, op6 INTEGER NOT NULL DEFAULT 0,"
         " op7 INTEGER NOT NULL DEFAULT 30, op9 INTEGER NOT NULL DEFAULT 0,"
         " op11 INTEGER NOT NULL DEFAULT 1)"},
        {"gydprt",
         "CREATE TABLE IF NOT EXISTS gydprt ("
         " text TEXT, dh TEXT, gylb INTEGER, line INTEGER)"},
        {"gydprt_print",
         "CREATE TABLE IF NOT EXISTS gydprt_print ("
         " text TEXT, dh TEXT, gylb INTEGER, line INTEGER)"},
        {"gydmxb_tmp",
         "CREATE TABLE IF NOT EXISTS gydmxb_tmp ("
         " gydmxid INTEGER, gydid INTEGER, gylb INTEGER, clid INTEGER, bh TEXT, mc TEXT,"
         " dw TEXT, yl TEXT, scyl TEXT, wd TEXT, sj TEXT, xh INTEGER, bz TEXT, cllb INTEGER)"},
        // Values typed into boxes that offer them again as completions.
        {"typedvalues",
         "CREATE TABLE IF NOT EXISTS typedvalues ("
         " box TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (box, value))"},
        // Custom paper forms added to a printer (printer name upper-cased; sizes
        // and printable area in thousandths of a millimetre; numbers from 256).
        {"prtform",
         "CREATE TABLE IF NOT EXISTS prtform ("
         " printer TEXT NOT NULL, name TEXT NOT NULL COLLATE NOCASE,"
         " width INTEGER NOT NULL, height INTEGER NOT NULL,"
         " area_left INTEGER NOT NULL DEFAULT 0, area_top INTEGER NOT NULL DEFAULT 0,"
         " area_right INTEGER NOT NULL DEFAULT 0, area_bottom INTEGER NOT NULL DEFAULT 0,"
         " number INTEGER NOT NULL, PRIMARY KEY (printer, name))"},
    };
    return list;
}

// Must stay in step with the sysconf statement above. A column missing here cannot be written
// through LocalStore, and a name that only stands here passes the check but fails in SQLite. The
// check is case-sensitive, so "Server" is refused.
QStringList sysconfColumns()
{
    return {"server", "database", "user", "pw", "ver1", "chd", "cxts", "driver"};
}

// These names are put into the SQL as they stand, so they must match the prtset statement
// character for character.
QStringList prtsetColumns()
{
    return {"打印机名称", "端口", "纸宽", "纸高", "纸张编号", "op6", "op7", "op9", "op11"};
}

} // namespace rv::localschema
