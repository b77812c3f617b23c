/*
 * Fills the material, sheet and line tables from three constant arrays whose dates, units and
 * quantities sit on the edges a statistic has to handle. Lines name their sheet by dh and their
 * material by bh, and seed turns both into keys while it inserts. The rename and the deletion
 * therefore have to come after the lines.
 */
#pragma once
// A works' fortnight of sheets for the statistics: materials of both kinds,
// sheets of the four kinds with lines, a renamed and a deleted material.
#include "sheets/sheettest.h"

namespace statisticstest {

// cllb is the kind, 0 or 1. The code X%_1 and its name hold LIKE wildcards, so a search that does
// not escape them finds too much.
struct Material {
    const char *bh, *mc;
    int cllb;
};
// Y-3RS is renamed after its lines were issued; GONE is deleted.
inline const Material kMaterials[] = {
    {"Y-3RS", "活性黄", 0},    {"R-3BS", "活性红", 0},  {"B-2GLN", "分散蓝", 0}, {"GONE", "已删染料", 0},
    {"NA2CO3", "纯碱", 1},     {"H2O2", "双氧水", 1},   {"HAC", "冰醋酸", 1},    {"X%_1", "百分_料", 1},
};

// zl and ps are texts, some of them empty, padded, or without a leading number.
struct Sheet {
    const char *dh, *rq;
    int djlb;
    const char *bc, *zl, *ps;
};
// The times test the range ends. With rq from 1 May 00:00:00 up to and including 4 May 00:00:00,
// 2405040001 is in, 2405040002 is one second late and 2404300001 one second early.
inline const Sheet kSheets[] = {
    {"2405010001", "2024-05-01 00:00:00", 0, "日班", "380.6", "12PCS"},
    {"2405010001-1", "2024-05-01 09:30:00", 1, "日班", "", ""},
    {"02405020001", "2024-05-02 21:15:00", 2, "夜班", "100", "abc"},
    {"12405030001", "2024-05-03 23:59:59", 3, "夜班", "abc", "3"},
    {"2405040001", "2024-05-04 00:00:00", 0, "夜班", "250.25", " 7 "},
    {"2405040002", "2024-05-04 00:00:01", 0, "日班", "1000", "10"},
    {"2404300001", "2024-04-30 23:59:59", 0, "日班", "50", "5"},
};

// dw varies in spelling and unit, so quantities of one material can need converting before they
// add up.
struct Line {
    const char *dh, *bh, *dw, *scyl;
};
// Within that range Y-3RS has 1000.56 + 234 = 1234.56 g and 2.25 Kg. The 77777 and 88888 belong to
// the two sheets outside it, so a wrong bound shows at once in the sum.
inline const Line kLines[] = {
    {"2405010001", "Y-3RS", "g", "1000.56"},     {"2405010001", "NA2CO3", "Kg", "12.34"},
    {"2405010001", "GONE", "g", "999"},          {"2405010001", "X%_1", "L", "1.25"},
    {"2405010001-1", "Y-3RS", "g", "234"},       {"2405010001-1", "H2O2", "克", "1500"},
    {"02405020001", "Y-3RS", "Kg", "2.25"},      {"02405020001", "R-3BS", "G", "250"},
    {"12405030001", "B-2GLN", "g", "1500"},      {"12405030001", "NA2CO3", "Kg", "12PCS"},
    {"12405030001", "HAC", "Kg", "abc"},         {"2405040001", "B-2GLN", "g", "500"},
    {"2405040001", "HAC", "Kg", ""},             {"2405040001", "R-3BS", "Kg", "0"},
    {"2405040002", "Y-3RS", "g", "77777"},       {"2404300001", "Y-3RS", "g", "88888"},
};

inline void seed(QSqlDatabase db)
{
    using sheettest::run;
    for (const Material &m : kMaterials)
        run(db, QStringLiteral("INSERT INTO clxxb (cllb, bh, mc, dw) VALUES (:cllb, :bh, :mc, 'Kg')"),
            {{"cllb", m.cllb}, {"bh", QString::fromUtf8(m.bh)}, {"mc", QString::fromUtf8(m.mc)}});
    for (const Sheet &s : kSheets)
        run(db, QStringLiteral("INSERT INTO gydxxb (dh, rq, djlb, bc, zl, ps) VALUES (:dh, :rq, :djlb, :bc, :zl, :ps)"),
            {{"dh", s.dh}, {"rq", s.rq}, {"djlb", s.djlb}, {"bc", QString::fromUtf8(s.bc)}, {"zl", s.zl},
             {"ps", s.ps}});
    // The SELECT finds both keys and copies the material's current name into clmc. A dh or bh that
    // matches nothing inserts no line and raises no error.
    for (const Line &l : kLines)
        run(db, QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh, clmc, dw, scyl, gylb) "
                               "SELECT h.gydid, c.clid, c.bh, c.mc, :dw, :scyl, 1 FROM gydxxb h, clxxb c "
                               "WHERE h.dh = :dh AND c.bh = :bh"),
            {{"dh", l.dh}, {"bh", QString::fromUtf8(l.bh)}, {"dw", QString::fromUtf8(l.dw)}, {"scyl", l.scyl}});
    // The Y-3RS lines keep the old name in clmc, so a result shows whether its name came from the
    // line or from clxxb.
    run(db, QStringLiteral("UPDATE clxxb SET mc = :mc WHERE bh = 'Y-3RS'"), {{"mc", QString::fromUtf8("活性黄3RS")}});
    // From here on a join to clxxb by clid no longer finds the material of the 999 g line.
    run(db, QStringLiteral("DELETE FROM clxxb WHERE bh = 'GONE'"));
}

} // namespace statisticstest
