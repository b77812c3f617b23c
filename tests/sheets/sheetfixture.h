/*
 * Fills a test company's tables with plain inserts so that the sheet tests start from known rows.
 * seedMasterData writes customers and materials first, since its formulas and presets look up
 * their keys by khbh and bh1. seedParent copies from formula R100 and material Y001, so it has to
 * run after seedMasterData; logIn needs neither and puts the ADMIN row's key into the session.
 * Inserts go through run(), which reports a failed statement to the running test but then returns
 * here, so the later inserts still execute.
 */
#pragma once
// Master data of the sheet editor tests: a customer, dyes with the divider
// "*", auxiliaries, presets and formulas of one-step and two-step recipes;
// a parent sheet for the dosing sheets.
#include "sheettest.h"

namespace sheettest {

inline QString u8(const char *s) { return QString::fromUtf8(s); }

inline qint64 key(QSqlDatabase db, const QString &sql, const QVariantMap &p = {})
{
    return text(db, sql, p).toLongLong();
}

// R100: two dyes and one pre-treatment line; D200: one dye; T300: a
// two-step recipe (dye, divider, dye); EMPTY: a formula without lines.
inline void seedMasterData(QSqlDatabase db)
{
    run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc) VALUES ('K01', :m)"), {{"m", u8("客户甲")}});
    // Has del set to 1; no formula below refers to this customer.
    run(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc, del) VALUES ('K02', :m, 1)"), {{"m", u8("旧客户")}});
    const auto material = [&](int cllb, const char *bh1, const char *bh, const char *mc, const char *dw) {
        run(db, QStringLiteral("INSERT INTO clxxb (cllb, bh1, bh, mc, dw) VALUES (:c, :b1, :b, :m, :d)"),
            {{"c", cllb}, {"b1", u8(bh1)}, {"b", u8(bh)}, {"m", u8(mc)}, {"d", u8(dw)}});
    };
    material(0, "Y001", "R-3BS", "活性红", "%");
    material(0, "Y002", "Y-3RS", "活性黄", "%");
    // The divider is a material row of its own, so a formula line points to it by clid just as to
    // a dye.
    material(0, "*", "*", "*", "");
    material(1, "F001", "JL", "精炼剂", "g/L");
    material(1, "F002", "CJ", "纯碱", "g/L");
    const qint64 kh = key(db, QStringLiteral("SELECT khid FROM khxxb WHERE khbh = 'K01'"));
    const auto cl = [&](const char *bh1) {
        return key(db, QStringLiteral("SELECT clid FROM clxxb WHERE bh1 = :b"), {{"b", u8(bh1)}});
    };
    const auto formula = [&](const char *sh, const char *wd3, const char *sj3,
                             QList<std::tuple<const char *, const char *, int>> lines) {
        run(db,
            QStringLiteral("INSERT INTO pfxxb (sh, khid, blcf, cpys, bz, wd1, sj1, wd2, sj2, wd3, sj3) "
                           "VALUES (:sh, :kh, :bl, :ys, :bz, '60', '45', '98', '30', :wd3, :sj3)"),
            {{"sh", u8(sh)}, {"kh", kh}, {"bl", u8("全棉")}, {"ys", u8("大红")}, {"bz", u8("先染后洗")},
             {"wd3", u8(wd3)}, {"sj3", u8(sj3)}});
        const qint64 pf = key(db, QStringLiteral("SELECT pfid FROM pfxxb WHERE sh = :sh"), {{"sh", u8(sh)}});
        // One value is bound to both pfyl and sjyl with zk '1', so the two amounts agree: the
        // first line of R100 gets 1.5 in both.
        for (const auto &[bh1, sjyl, pflb] : lines)
            run(db, QStringLiteral("INSERT INTO pfmxb (pfid, clid, pfyl, zk, sjyl, pflb) VALUES (:p, :c, :y, '1', :y, :k)"),
                {{"p", pf}, {"c", cl(bh1)}, {"y", u8(sjyl)}, {"k", pflb}});
    };
    formula("R100", "", "", {{"Y001", "1.5", 0}, {"Y002", "0.25", 0}, {"F001", "2", 1}});
    formula("D200", "", "", {{"Y002", "0.5", 0}});
    // Alone in filling wd3 and sj3, for its second step; its divider line has an empty amount.
    formula("T300", "80", "20", {{"Y001", "1", 0}, {"*", "", 0}, {"Y002", "0.5", 0}});
    formula("EMPTY", "", "", {});
    const auto preset = [&](const char *gx, const char *lx, const char *bh1, const char *sl) {
        run(db, QStringLiteral("INSERT INTO fljsbN (clid, gx, lx, sl) VALUES (:c, :g, :l, :s)"),
            {{"c", cl(bh1)}, {"g", u8(gx)}, {"l", u8(lx)}, {"s", u8(sl)}});
    };
    preset("氧漂", "标准", "F002", "3");
    preset("煮炼", "常规", "F001", "2");
    run(db, QStringLiteral("INSERT INTO blcfb (blcf) VALUES (:b)"), {{"b", u8("涤棉")}});
}

inline const QString kParent = QStringLiteral("2026123005");

// A process sheet on R100 with one dye line, the parent of the dosing sheets.
inline qint64 seedParent(QSqlDatabase db)
{
    // Takes pfid, sh and khid from R100. Without that formula the SELECT is empty, no sheet is
    // inserted and no error is raised.
    run(db, QStringLiteral("INSERT INTO gydxxb (dh, djlb, pfid, sh, khid, zl, ps, bc, jh, kdr) SELECT :dh, 0, p.pfid, "
                           "p.sh, p.khid, '30', '12', :bc, 'J1', :kdr FROM pfxxb p WHERE p.sh = 'R100'"),
        {{"dh", kParent}, {"bc", u8("日班")}, {"kdr", u8("王师傅")}});
    const qint64 gydid = key(db, QStringLiteral("SELECT gydid FROM gydxxb WHERE dh = :dh"), {{"dh", kParent}});
    // scyl fits the header: 1.5 percent of zl 30 is 0.45, times 1000 gives 450.
    run(db, QStringLiteral("INSERT INTO gydmxb (gydid, clid, clbh1, clbh, clmc, dw, jbyl, zk, scyl, gylb) "
                           "SELECT :g, clid, bh1, bh, mc, dw, '1.5', '1', '450', 1 FROM clxxb WHERE bh1 = 'Y001'"),
        {{"g", gydid}});
    return gydid;
}

// The logged-in operator of the desk: ADMIN.
inline qint64 logIn(rv::test::CompanyFixture &d)
{
    const qint64 yhid = key(d.db(), QStringLiteral("SELECT yhid FROM yhxxb WHERE yhbh = 'ADMIN'"));
    // Replaces the whole operator map, so it holds these two columns and no others of yhxxb.
    d.ws.session().yhxxb = QVariantMap{{QStringLiteral("yhid"), yhid}, {QStringLiteral("yhbh"), QStringLiteral("ADMIN")}};
    return yhid;
}

} // namespace sheettest
