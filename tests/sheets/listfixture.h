/*
 * Fills a test database with known customers, formulas, a material and sheets, and can make the
 * deletion of a sheet fail on purpose. fill comes first: sheets and lines look up the ids of
 * formulas, customers and materials by subselect, so those rows must already be there.
 * standardSheets is the usual input for fill, and addLine then adds lines to a sheet by its gydid.
 * failOnDelete is set up after the sheets exist, and allowDeletes lifts its commit variant again;
 * both build different objects for SQLite and PostgreSQL but have the same effect.
 */
#pragma once
// A few customers, formulas and sheets with chosen dates and texts, for the
// sheet lists.
#include "sheets/sheettest.h"

#include <QDate>

namespace listfixture {

// The day most of the sheets are dated.
inline QDate day()
{
    return QDate(2026, 3, 10);
}

// One sheet as plain UTF-8 texts, so that a table of them can be written as a list. Each dh should
// occur once, because insertSheet finds the new row by it.
struct SheetSpec {
    const char *dh;
    int djlb;
    const char *rq;
    int formula; // 1, 2: the formulas below; 0 the placeholder "0000"
    const char *cpmc;
    const char *bc;
    const char *jh; // nullptr: no value
    // Sent as text, so that values which are not numbers, such as "abc", can be stored too.
    const char *zl;
    const char *ps;
};

// Returns the gydid of the new sheet, or 0 if no row with its dh is found. The customer follows
// from the formula: formula 2 belongs to K2, and 1 and the placeholder to K1.
inline qint64 insertSheet(QSqlDatabase db, const SheetSpec &s)
{
    // A null pointer becomes a typed null, stored as NULL, while "" stays an empty text; the lists
    // have to cope with both.
    auto text = [](const char *v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(QMetaType(QMetaType::QString)); };
    sheettest::run(db,
                   QStringLiteral("INSERT INTO gydxxb (dh, rq, bc, jh, kdr, pfid, sh, cpmc, khid, zl, ps, djlb, bz) "
                                  "VALUES (:dh, :rq, :bc, :jh, '张师傅', "
                                  "(SELECT pfid FROM pfxxb WHERE sh = :sh), :sh, :cpmc, "
                                  "(SELECT khid FROM khxxb WHERE khbh = :khbh), :zl, :ps, :djlb, NULL)"),
                   {{QStringLiteral("dh"), text(s.dh)},
                    {QStringLiteral("rq"), text(s.rq)},
                    {QStringLiteral("bc"), text(s.bc)},
                    {QStringLiteral("jh"), text(s.jh)},
                    {QStringLiteral("sh"), s.formula == 1 ? QStringLiteral("R100")
                                          : s.formula == 2 ? QStringLiteral("B200")
                                                           : QStringLiteral("0000")},
                    {QStringLiteral("cpmc"), text(s.cpmc)},
                    {QStringLiteral("khbh"), s.formula == 2 ? QStringLiteral("K2") : QStringLiteral("K1")},
                    {QStringLiteral("zl"), text(s.zl)},
                    {QStringLiteral("ps"), text(s.ps)},
                    {QStringLiteral("djlb"), s.djlb}});
    QVariantMap row;
    bool found = false;
    // Reads the key back by dh, which works the same way on both engines.
    rv::sql::firstRow(db, QStringLiteral("SELECT gydid FROM gydxxb WHERE dh = :dh"), {{QStringLiteral("dh"), text(s.dh)}},
                      &row, &found);
    return row.value(QStringLiteral("gydid")).toLongLong();
}

// Adds one line with fixed texts; only the stage gylb and the amount scyl vary. The material is
// the one with the lowest clid, which after fill is its single material.
inline void addLine(QSqlDatabase db, qint64 gydid, int gylb, const QString &scyl)
{
    sheettest::run(db,
                   QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh1, clbh, clmc, dw, jbyl, zk, scyl, gylb) "
                                  "VALUES (:g, (SELECT MIN(clid) FROM clxxb), 'F1', 'A1', '纯碱', 'Kg', '1', '1', :s, :l)"),
                   {{QStringLiteral("g"), gydid}, {QStringLiteral("s"), scyl}, {QStringLiteral("l"), gylb}});
}

// Two customers, two formulas (the second without a finished colour), one
// material, and the sheets of the table.
inline void fill(QSqlDatabase db, const QList<SheetSpec> &sheets)
{
    // Customers go in before the formulas, whose khid is looked up from them.
    sheettest::run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc) VALUES ('K1', '华新纺织'), ('K2', '东盛针织')"));
    // The first formula has an empty bz and the second a NULL one, so both forms of "nothing"
    // occur.
    sheettest::run(db, QStringLiteral("INSERT INTO pfxxb (sh, khid, blcf, cpys, bz) VALUES "
                                      "('R100', (SELECT khid FROM khxxb WHERE khbh = 'K1'), '全棉', '大红', ''), "
                                      "('B200', (SELECT khid FROM khxxb WHERE khbh = 'K2'), '涤纶', NULL, NULL)"));
    sheettest::run(db, QStringLiteral("INSERT INTO clxxb (cllb, bh1, bh, mc, dw) VALUES (1, 'F1', 'A1', '纯碱', 'Kg')"));
    for (const SheetSpec &s : sheets)
        insertSheet(db, s);
}

// Process sheets around the day; a dosing, a repair and an auxiliary sheet.
inline const QList<SheetSpec> &standardSheets()
{
    // The times sit on the edges of the day: one second before it, its last second, midnight after
    // it and one second later. "100%棉" beside "100X棉" and "A_B" beside "AXB" show whether a search
    // takes % and _ as plain characters, and O'Neil whether quotes are handled. The rows are not
    // in order of date, so a sorted list differs from the order of insertion.
    static const QList<SheetSpec> list = {
        {"20260309005", 0, "2026-03-09 23:59:59", 1, "汗布", "夜班", "B02", "10", "1"},
        {"20260310001", 0, "2026-03-10 08:00:00", 1, "汗布", "日班", "A01", "100", "10"},
        {"20260310002", 0, "2026-03-10 23:59:59", 2, "100%棉", "夜班", nullptr, "50.5", "2.5kg"},
        {"20260311003", 0, "2026-03-11 00:00:00", 1, "100X棉", "夜班", "B02", "abc", ""},
        {"20260311004", 0, "2026-03-11 00:00:01", 1, "A_B", "日班", "B02", "1", "1"},
        {"20260312006", 0, "2026-03-12 09:00:00", 1, "AXB", "日班", "B02", "1", "1"},
        {"20260312007", 0, "2026-03-12 10:00:00", 1, "O'Neil", "日班", "B02", "1", "1"},
        {"20260310001-1", 1, "2026-03-10 09:00:00", 1, "汗布", "日班", "A01", "5", ""},
        {"020260310001", 2, "2026-03-10 10:00:00", 1, "汗布", "日班", "A01", "20", "2"},
        {"120260310001", 3, "2026-03-10 07:00:00", 0, "汗布", "日班", "A03", "30", "3"},
    };
    return list;
}

// Makes the delete of a sheet fail: at its delete of the lines, or (a
// deferred check) at its commit.
inline void failOnDelete(QSqlDatabase db, rv::DbKind kind, bool atCommit)
{
    // Call it once for a database: the objects named keeper are created without a check for
    // existing ones.
    if (kind == rv::DbKind::Sqlite) {
        if (atCommit) {
            // SQLite ignores this setting inside a transaction and keeps it per connection, so it
            // must be made outside one and on the connection that will delete.
            sheettest::run(db, QStringLiteral("PRAGMA foreign_keys = ON"));
            sheettest::run(db, QStringLiteral("CREATE TABLE keeper (gydid INTEGER REFERENCES gydxxb (gydid) "
                                              "DEFERRABLE INITIALLY DEFERRED)"));
            // Refers to each sheet present now; one inserted later can still be deleted. Because
            // the check is deferred, the delete itself succeeds and the commit fails.
            sheettest::run(db, QStringLiteral("INSERT INTO keeper SELECT gydid FROM gydxxb"));
        } else {
            // Fires for each deleted line, so a sheet without lines is not held back; add one with
            // addLine first.
            sheettest::run(db, QStringLiteral("CREATE TRIGGER keeper BEFORE DELETE ON gydmxb "
                                              "BEGIN SELECT RAISE(ABORT, 'kept'); END"));
        }
        return;
    }
    // Both variants share this function. Its body is a quoted string, hence the doubled quotes
    // around the message.
    sheettest::run(db, QStringLiteral("CREATE FUNCTION keeper() RETURNS trigger LANGUAGE plpgsql AS "
                                      "'BEGIN RAISE EXCEPTION ''kept''; END'"));
    // The deferred constraint trigger runs at the commit, after the delete of the header has gone
    // through; the plain one stops the first line that is deleted.
    if (atCommit)
        sheettest::run(db, QStringLiteral("CREATE CONSTRAINT TRIGGER keeper AFTER DELETE ON gydxxb "
                                          "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION keeper()"));
    else
        sheettest::run(db, QStringLiteral("CREATE TRIGGER keeper BEFORE DELETE ON gydmxb "
                                          "FOR EACH ROW EXECUTE FUNCTION keeper()"));
}

// Lets deletes through again after failOnDelete(..., true).
inline void allowDeletes(QSqlDatabase db, rv::DbKind kind)
{
    // On SQLite keeper is a table, and emptying it removes the references that blocked the commit.
    // On PostgreSQL the trigger is dropped while its function stays.
    if (kind == rv::DbKind::Sqlite)
        sheettest::run(db, QStringLiteral("DELETE FROM keeper"));
    else
        sheettest::run(db, QStringLiteral("DROP TRIGGER keeper ON gydxxb"));
}

} // namespace listfixture
