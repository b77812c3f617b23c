-- Ravelyn company database, SQLite.
-- Statements are separated by lines holding only GO.
-- Dates and times are TEXT in the form yyyy-mm-dd hh mm ss (local time, colon separated).
-- Amounts (weights, pieces, quantities, temperatures, times) are decimal text.

-- Operators and their rights (a NULL right denies).
CREATE TABLE yhxxb (
    yhid  INTEGER PRIMARY KEY AUTOINCREMENT,
    yhbh  TEXT NOT NULL,
    yhmc  TEXT DEFAULT '',
    yhmm  TEXT DEFAULT '',
    a1    INTEGER DEFAULT 0,
    a2    INTEGER DEFAULT 0,
    a3    INTEGER DEFAULT 0,
    a4    INTEGER DEFAULT 0,
    a5    INTEGER DEFAULT 0,
    a6    INTEGER DEFAULT 0,
    a7    INTEGER DEFAULT 0,
    b1    INTEGER DEFAULT 0,
    b11   INTEGER DEFAULT 0,
    b12   INTEGER DEFAULT 0,
    b13   INTEGER DEFAULT 0,
    b2    INTEGER DEFAULT 0,
    b21   INTEGER DEFAULT 0,
    b22   INTEGER DEFAULT 0,
    b23   INTEGER DEFAULT 0,
    b3    INTEGER DEFAULT 0,
    b31   INTEGER DEFAULT 0,
    b32   INTEGER DEFAULT 0,
    b33   INTEGER DEFAULT 0,
    c1    INTEGER DEFAULT 0,
    c2    INTEGER DEFAULT 0,
    c3    INTEGER DEFAULT 0,
    o1    INTEGER DEFAULT 0,
    o2    INTEGER DEFAULT 0,
    o3    INTEGER DEFAULT 0,
    d1    INTEGER DEFAULT 0,
    CONSTRAINT uq_yhxxb_yhbh UNIQUE (yhbh)
)
GO
-- Operator event log (insert only).
CREATE TABLE MGLOG (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    yhmc      TEXT DEFAULT '',
    Lip       TEXT DEFAULT '',
    Nip       TEXT DEFAULT '',
    Mac       TEXT DEFAULT '',
    Hname     TEXT DEFAULT '',
    "window"  TEXT DEFAULT '',
    Event     TEXT DEFAULT '',
    sj        TEXT DEFAULT (datetime('now', 'localtime'))
)
GO
-- Client presence and version, one row per workstation identification.
CREATE TABLE yhvar (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    lip    TEXT DEFAULT '',
    nip    TEXT DEFAULT '',
    hname  TEXT NOT NULL,
    yhmc   TEXT DEFAULT '',
    ver    TEXT DEFAULT '',
    flag   INTEGER DEFAULT 0,
    sj     TEXT DEFAULT (datetime('now', 'localtime')),
    CONSTRAINT uq_yhvar_hname UNIQUE (hname)
)
GO
-- Shared settings: exactly one row, no key; counters hold digits.
CREATE TABLE dnbhb (
    a1     INTEGER DEFAULT 0,
    a2     INTEGER DEFAULT 0,
    a3     INTEGER DEFAULT 0,
    a4     INTEGER DEFAULT 0,
    a7     TEXT DEFAULT '',
    a8     TEXT DEFAULT '',
    a9     TEXT DEFAULT '',
    b1     INTEGER DEFAULT 1,
    gydbh  TEXT NOT NULL DEFAULT '0',
    jxdbh  TEXT NOT NULL DEFAULT '0',
    fzdbh  TEXT NOT NULL DEFAULT '0',
    chdbh  TEXT NOT NULL DEFAULT '0'
)
GO
-- Notices addressed to one workstation; bz 0 waiting, 1 shown.
CREATE TABLE msg (
    ID    INTEGER PRIMARY KEY AUTOINCREMENT,
    msg   TEXT DEFAULT '',
    http  TEXT DEFAULT '',
    Nip   TEXT NOT NULL DEFAULT '',
    Lip   TEXT NOT NULL DEFAULT '',
    bz    INTEGER NOT NULL DEFAULT 0,
    dt2   TEXT
)
GO
CREATE INDEX ix_msg_addr ON msg (Lip, Nip, bz)
GO
-- Fabric compositions.
CREATE TABLE blcfb (
    blid  INTEGER PRIMARY KEY AUTOINCREMENT,
    blcf  TEXT NOT NULL,
    CONSTRAINT uq_blcfb_blcf UNIQUE (blcf)
)
GO
-- Finished colours.
CREATE TABLE cpysb (
    ysid  INTEGER PRIMARY KEY AUTOINCREMENT,
    cpys  TEXT NOT NULL,
    CONSTRAINT uq_cpysb_cpys UNIQUE (cpys)
)
GO
-- Product names.
CREATE TABLE cpxxb (
    cpid  INTEGER PRIMARY KEY AUTOINCREMENT,
    cpmc  TEXT NOT NULL,
    CONSTRAINT uq_cpxxb_cpmc UNIQUE (cpmc)
)
GO
-- Customers; del 1 marks a deleted customer (never removed).
CREATE TABLE khxxb (
    khid   INTEGER PRIMARY KEY AUTOINCREMENT,
    khbh   TEXT NOT NULL,
    khmc   TEXT DEFAULT '',
    lxr    TEXT DEFAULT '',
    dz     TEXT DEFAULT '',
    dh     TEXT DEFAULT '',
    sj     TEXT DEFAULT '',
    cz     TEXT DEFAULT '',
    http   TEXT DEFAULT '',
    email  TEXT DEFAULT '',
    bz     TEXT DEFAULT '',
    del    INTEGER NOT NULL DEFAULT 0,
    CONSTRAINT uq_khxxb_khbh UNIQUE (khbh)
)
GO
CREATE INDEX ix_khxxb_khmc ON khxxb (khmc)
GO
-- Materials: cllb 0 dye, 1 auxiliary.
CREATE TABLE clxxb (
    clid  INTEGER PRIMARY KEY AUTOINCREMENT,
    cllb  INTEGER NOT NULL DEFAULT 0,
    bh1   TEXT DEFAULT '',
    bh    TEXT DEFAULT '',
    mc    TEXT DEFAULT '',
    jc    TEXT DEFAULT '',
    dw    TEXT DEFAULT '',
    bz    TEXT DEFAULT ''
)
GO
-- Own company record (one row).
CREATE TABLE bgsxxb (
    gsid   INTEGER PRIMARY KEY AUTOINCREMENT,
    gsmc   TEXT DEFAULT '',
    lxr    TEXT DEFAULT '',
    dz     TEXT DEFAULT '',
    dh     TEXT DEFAULT '',
    cz     TEXT DEFAULT '',
    http   TEXT DEFAULT '',
    email  TEXT DEFAULT '',
    bz     TEXT DEFAULT ''
)
GO
-- Process-step (stage) names offered for presets.
CREATE TABLE gxb (
    gxid  INTEGER PRIMARY KEY AUTOINCREMENT,
    gx    TEXT NOT NULL,
    CONSTRAINT uq_gxb_gx UNIQUE (gx)
)
GO
-- Preset lines; stage gx and preset name lx together name a preset.
CREATE TABLE fljsbN (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    clid  INTEGER NOT NULL DEFAULT 0,
    gx    TEXT NOT NULL DEFAULT '',
    lx    TEXT NOT NULL DEFAULT '',
    sl    TEXT DEFAULT ''
)
GO
CREATE INDEX ix_fljsbN_gx_lx ON fljsbN (gx, lx)
GO
-- Formula headers, one per colour number sh.
CREATE TABLE pfxxb (
    pfid   INTEGER PRIMARY KEY AUTOINCREMENT,
    sh     TEXT NOT NULL,
    khid   INTEGER NOT NULL DEFAULT 0,
    blcf   TEXT DEFAULT '',
    cpys   TEXT DEFAULT '',
    bz     TEXT DEFAULT '',
    wd1    TEXT DEFAULT '',
    sj1    TEXT DEFAULT '',
    wd2    TEXT DEFAULT '',
    sj2    TEXT DEFAULT '',
    wd3    TEXT DEFAULT '',
    sj3    TEXT DEFAULT '',
    cyhid  INTEGER DEFAULT 0,
    myhid  INTEGER,
    mdate  TEXT,
    CONSTRAINT uq_pfxxb_sh UNIQUE (sh)
)
GO
CREATE INDEX ix_pfxxb_khid ON pfxxb (khid)
GO
-- Formula lines: pflb 0 dyeing, 1 pre-treatment; read in pfmxid order.
CREATE TABLE pfmxb (
    pfmxid  INTEGER PRIMARY KEY AUTOINCREMENT,
    pfid    INTEGER NOT NULL,
    clid    INTEGER NOT NULL DEFAULT 0,
    pfyl    TEXT DEFAULT '',
    zk      TEXT DEFAULT '1',
    sjyl    TEXT DEFAULT '',
    pflb    INTEGER NOT NULL DEFAULT 0
)
GO
CREATE INDEX ix_pfmxb_pfid ON pfmxb (pfid)
GO
CREATE INDEX ix_pfmxb_clid ON pfmxb (clid)
GO
-- Sheet headers: djlb 0 process, 1 dosing, 2 repair, 3 auxiliary.
CREATE TABLE gydxxb (
    gydid   INTEGER PRIMARY KEY AUTOINCREMENT,
    dh      TEXT NOT NULL,
    rq      TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    bc      TEXT DEFAULT '',
    jh      TEXT DEFAULT '',
    kdr     TEXT DEFAULT '',
    pfid    INTEGER NOT NULL DEFAULT 0,
    sh      TEXT DEFAULT '',
    cpmc    TEXT DEFAULT '',
    khid    INTEGER NOT NULL DEFAULT 0,
    zl      TEXT DEFAULT '',
    ps      TEXT DEFAULT '',
    qtcl    TEXT DEFAULT '',
    yswd    TEXT DEFAULT '',
    yssj    TEXT DEFAULT '',
    yswd2   TEXT,
    yssj2   TEXT,
    ysbz    TEXT DEFAULT '',
    zlwd    TEXT DEFAULT '',
    zlsj    TEXT DEFAULT '',
    ypwd    TEXT DEFAULT '',
    ypsj    TEXT DEFAULT '',
    zbwd    TEXT DEFAULT '',
    zbsj    TEXT DEFAULT '',
    xswd    TEXT DEFAULT '',
    xssj    TEXT DEFAULT '',
    zhwd    TEXT DEFAULT '',
    zhsj    TEXT DEFAULT '',
    hywd    TEXT DEFAULT '',
    hysj    TEXT DEFAULT '',
    bz      TEXT DEFAULT '',
    zhprt   INTEGER DEFAULT 0,
    zhprt1  INTEGER DEFAULT 0,
    pfprt   INTEGER DEFAULT 0,
    djlb    INTEGER NOT NULL DEFAULT 0,
    cyhid   INTEGER DEFAULT 0,
    myhid   INTEGER,
    mdate   TEXT,
    jlddh   INTEGER NOT NULL DEFAULT 0,
    ja      TEXT DEFAULT '未',
    CONSTRAINT uq_gydxxb_dh UNIQUE (dh)
)
GO
CREATE INDEX ix_gydxxb_rq ON gydxxb (rq)
GO
CREATE INDEX ix_gydxxb_sh ON gydxxb (sh)
GO
CREATE INDEX ix_gydxxb_pfid ON gydxxb (pfid)
GO
CREATE INDEX ix_gydxxb_khid ON gydxxb (khid)
GO
-- The lists and statistics: one kind over a date range.
CREATE INDEX ix_gydxxb_djlb_rq ON gydxxb (djlb, rq)
GO
-- The outbound list: the open sheets, counted from the index alone.
CREATE INDEX ix_gydxxb_djlb_ja ON gydxxb (djlb, ja)
GO
-- Sheet lines: gylb is the stage 1..9; read by gylb, then gymxid.
CREATE TABLE gydmxb (
    gymxid  INTEGER PRIMARY KEY AUTOINCREMENT,
    gydid   INTEGER NOT NULL,
    clid    INTEGER NOT NULL DEFAULT 0,
    clbh1   TEXT DEFAULT '',
    clbh    TEXT DEFAULT '',
    clmc    TEXT DEFAULT '',
    dw      TEXT DEFAULT '',
    jbyl    TEXT DEFAULT '',
    zk      TEXT DEFAULT '1',
    scyl    TEXT DEFAULT '',
    gylb    INTEGER NOT NULL
)
GO
CREATE INDEX ix_gydmxb_gydid ON gydmxb (gydid)
GO
CREATE INDEX ix_gydmxb_clid ON gydmxb (clid)
GO
-- Outbound rows: an outbound sheet is all rows with one chdh.
CREATE TABLE chmxb (
    chid   INTEGER PRIMARY KEY AUTOINCREMENT,
    chdh   TEXT NOT NULL,
    chrq   TEXT NOT NULL,
    gydid  INTEGER NOT NULL,
    cpmc   TEXT DEFAULT '',
    chsl   NUMERIC NOT NULL DEFAULT 0,
    yhid   INTEGER DEFAULT 0,
    mdate  TEXT DEFAULT (datetime('now', 'localtime')),
    CONSTRAINT uq_chmxb_chdh_gydid UNIQUE (chdh, gydid)
)
GO
CREATE INDEX ix_chmxb_gydid ON chmxb (gydid)
GO
CREATE INDEX ix_chmxb_chrq ON chmxb (chrq)
GO

-- Rows every company database holds.
INSERT INTO dnbhb (a1, a2, a3, a4, a7, a8, a9, b1, gydbh, jxdbh, fzdbh, chdbh)
VALUES (0, 0, 0, 0, '', '', '', 1, '0', '0', '0', '0')
GO
INSERT INTO bgsxxb (gsmc, lxr, dz, dh, cz, http, email, bz)
VALUES ('本公司', '', '', '', '', '', '', '')
GO
-- Placeholder formula of sheets without a dye recipe (no lines, no customer).
INSERT INTO pfxxb (sh, khid, blcf, cpys, bz, wd1, sj1, wd2, sj2, wd3, sj3, cyhid)
VALUES ('0000', 0, '', '', '', '', '', '', '', '', '', 0)
GO
-- Stage names, in the order the preset editor offers them (gxid).
INSERT INTO gxb (gx) VALUES
    ('染色'),
    ('煮炼'),
    ('氧漂'),
    ('增白'),
    ('洗水'),
    ('中和'),
    ('还原清洗')
GO
