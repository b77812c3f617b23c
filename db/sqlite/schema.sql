-- Ravelyn company database, SQLite.
-- Statements are separated by lines holding only GO.
-- Dates and times are TEXT in the form yyyy-mm-dd hh mm ss (local time, colon separated).
-- Amounts (weights, pieces, quantities, temperatures, times) are decimal text.

-- Operators and their rights (a NULL right denies).
CREATE TABLE yhxxb (
    yhid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key, held by cyhid and myhid of formulas and sheets
    yhbh  TEXT NOT NULL,                      -- login code, upper case
    yhmc  TEXT DEFAULT '',                    -- name shown in the status bar and the event log
    yhmm  TEXT DEFAULT '',                    -- password in its 100-digit scrambled form
    a1    INTEGER DEFAULT 0,                  -- right, customers khgl and their maintenance
    a2    INTEGER DEFAULT 0,                  -- right, dyes ylxx and their maintenance
    a3    INTEGER DEFAULT 0,                  -- right, auxiliaries flxx and their maintenance
    a4    INTEGER DEFAULT 0,                  -- right, fabric compositions blcf and their maintenance
    a5    INTEGER DEFAULT 0,                  -- right, finished colours cpys and their maintenance
    a6    INTEGER DEFAULT 0,                  -- right, product names cpxx and their maintenance
    a7    INTEGER DEFAULT 0,                  -- right, own company record bgsxx
    b1    INTEGER DEFAULT 0,                  -- right, formula list pf_gl
    b11   INTEGER DEFAULT 0,                  -- right, add a formula
    b12   INTEGER DEFAULT 0,                  -- right, delete a formula
    b13   INTEGER DEFAULT 0,                  -- right, change a formula
    b2    INTEGER DEFAULT 0,                  -- right, process-sheet list gyd_gl
    b21   INTEGER DEFAULT 0,                  -- right, add a process sheet
    b22   INTEGER DEFAULT 0,                  -- right, delete a process sheet
    b23   INTEGER DEFAULT 0,                  -- right, change a process sheet
    b3    INTEGER DEFAULT 0,                  -- right, follow-up sheet list jld_gl and presets ysfl
    b31   INTEGER DEFAULT 0,                  -- right, add a follow-up sheet
    b32   INTEGER DEFAULT 0,                  -- right, delete a follow-up sheet
    b33   INTEGER DEFAULT 0,                  -- right, change a follow-up sheet
    c1    INTEGER DEFAULT 0,                  -- right, material usage in detail sjtj_mx
    c2    INTEGER DEFAULT 0,                  -- right, material usage summed sjtj_hz
    c3    INTEGER DEFAULT 0,                  -- right, output by shift cltj
    o1    INTEGER DEFAULT 0,                  -- right, operator management x_yhgl
    o2    INTEGER DEFAULT 0,                  -- right, layout changes, hidden in the operator window and checked nowhere
    o3    INTEGER DEFAULT 0,                  -- right, printer setup setprint
    d1    INTEGER DEFAULT 0,                  -- right, outbound sheets chgl
    CONSTRAINT uq_yhxxb_yhbh UNIQUE (yhbh)
)
GO
-- Operator event log (insert only).
CREATE TABLE MGLOG (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    yhmc      TEXT DEFAULT '',                             -- operator name
    Lip       TEXT DEFAULT '',                             -- local IPv4 address of the workstation
    Nip       TEXT DEFAULT '',                             -- public address of the workstation, read from the page dnbhb.a7
    Mac       TEXT DEFAULT '',                             -- MAC address of the local address
    Hname     TEXT DEFAULT '',                             -- network identification, computer name # user name
    "window"  TEXT DEFAULT '',                             -- where it happened
    Event     TEXT DEFAULT '',                             -- what happened
    sj        TEXT DEFAULT (datetime('now', 'localtime'))  -- time written, server time
)
GO
-- Client presence and version, one row per workstation identification.
CREATE TABLE yhvar (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    lip    TEXT DEFAULT '',                              -- local IPv4 address
    nip    TEXT DEFAULT '',                              -- public address
    hname  TEXT NOT NULL,                                -- network identification, computer name # user name
    yhmc   TEXT DEFAULT '',                              -- operator name
    ver    TEXT DEFAULT '',                              -- program version, sysconf.ver1 of the workstation
    flag   INTEGER DEFAULT 0,                            -- 1 logged in, 0 exited
    sj     TEXT DEFAULT (datetime('now', 'localtime')),  -- time of the last report
    CONSTRAINT uq_yhvar_hname UNIQUE (hname)
)
GO
-- Shared settings: exactly one row, no key; counters hold digits.
CREATE TABLE dnbhb (
    a1     INTEGER DEFAULT 0,          -- meaning not established, written back unchanged by the options window
    a2     INTEGER DEFAULT 0,          -- 1 shows the formula remark beside the dye-recipe title of a sheet, unprinted
    a3     INTEGER DEFAULT 0,          -- 1 labels the piece count 件数 instead of 匹数
    a4     INTEGER DEFAULT 0,          -- meaning not established, written back unchanged by the options window
    a7     TEXT DEFAULT '',            -- address of the web page that gives the public address
    a8     TEXT DEFAULT '',            -- text before the address on that page
    a9     TEXT DEFAULT '',            -- text after the address on that page
    b1     INTEGER DEFAULT 1,          -- 1 writes the event log MGLOG
    gydbh  TEXT NOT NULL DEFAULT '0',  -- counter of process-sheet numbers
    jxdbh  TEXT NOT NULL DEFAULT '0',  -- counter of repair-sheet numbers
    fzdbh  TEXT NOT NULL DEFAULT '0',  -- counter of auxiliary-sheet numbers
    chdbh  TEXT NOT NULL DEFAULT '0'   -- counter of outbound-sheet numbers
)
GO
-- Notices addressed to one workstation; bz 0 waiting, 1 shown.
CREATE TABLE msg (
    ID    INTEGER PRIMARY KEY AUTOINCREMENT,  -- key, the lowest waiting one is shown first
    msg   TEXT DEFAULT '',                    -- notice text
    http  TEXT DEFAULT '',                    -- link the notice offers
    Nip   TEXT NOT NULL DEFAULT '',           -- public address of the workstation addressed
    Lip   TEXT NOT NULL DEFAULT '',           -- local address of the workstation addressed
    bz    INTEGER NOT NULL DEFAULT 0,         -- 0 waiting, 1 shown
    dt2   TEXT                                -- time shown
)
GO
CREATE INDEX ix_msg_addr ON msg (Lip, Nip, bz)
GO
-- Fabric compositions.
CREATE TABLE blcfb (
    blid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key
    blcf  TEXT NOT NULL,                      -- composition text
    CONSTRAINT uq_blcfb_blcf UNIQUE (blcf)
)
GO
-- Finished colours.
CREATE TABLE cpysb (
    ysid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key
    cpys  TEXT NOT NULL,                      -- colour name
    CONSTRAINT uq_cpysb_cpys UNIQUE (cpys)
)
GO
-- Product names.
CREATE TABLE cpxxb (
    cpid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key
    cpmc  TEXT NOT NULL,                      -- product name
    CONSTRAINT uq_cpxxb_cpmc UNIQUE (cpmc)
)
GO
-- Customers; del 1 marks a deleted customer (never removed).
CREATE TABLE khxxb (
    khid   INTEGER PRIMARY KEY AUTOINCREMENT,  -- key, held by formulas and sheets, 0 for none
    khbh   TEXT NOT NULL,                      -- customer code
    khmc   TEXT DEFAULT '',                    -- customer name
    lxr    TEXT DEFAULT '',                    -- contact person
    dz     TEXT DEFAULT '',                    -- address
    dh     TEXT DEFAULT '',                    -- telephone
    sj     TEXT DEFAULT '',                    -- mobile telephone
    cz     TEXT DEFAULT '',                    -- fax
    http   TEXT DEFAULT '',                    -- website
    email  TEXT DEFAULT '',
    bz     TEXT DEFAULT '',                    -- remark
    del    INTEGER NOT NULL DEFAULT 0,         -- 1 deleted
    CONSTRAINT uq_khxxb_khbh UNIQUE (khbh)
)
GO
CREATE INDEX ix_khxxb_khmc ON khxxb (khmc)
GO
-- Materials: cllb 0 dye, 1 auxiliary.
CREATE TABLE clxxb (
    clid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key, held by formula, preset and sheet lines
    cllb  INTEGER NOT NULL DEFAULT 0,         -- 0 dye, 1 auxiliary
    bh1   TEXT DEFAULT '',                    -- material number, typed to look a material up
    bh    TEXT DEFAULT '',                    -- model, among the dyes * is the two-step divider and - a separator
    mc    TEXT DEFAULT '',                    -- Chinese name
    jc    TEXT DEFAULT '',                    -- short name
    dw    TEXT DEFAULT '',                    -- unit
    bz    TEXT DEFAULT ''                     -- remark
)
GO
-- Own company record (one row).
CREATE TABLE bgsxxb (
    gsid   INTEGER PRIMARY KEY AUTOINCREMENT,  -- key
    gsmc   TEXT DEFAULT '',                    -- company name, printed at the head of the layouts
    lxr    TEXT DEFAULT '',                    -- contact person
    dz     TEXT DEFAULT '',                    -- address
    dh     TEXT DEFAULT '',                    -- telephone
    cz     TEXT DEFAULT '',                    -- fax
    http   TEXT DEFAULT '',                    -- website
    email  TEXT DEFAULT '',
    bz     TEXT DEFAULT ''                     -- remark
)
GO
-- Process-step (stage) names offered for presets.
CREATE TABLE gxb (
    gxid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key, the order offered
    gx    TEXT NOT NULL,                      -- stage name
    CONSTRAINT uq_gxb_gx UNIQUE (gx)
)
GO
-- Preset lines; stage gx and preset name lx together name a preset.
CREATE TABLE fljsbN (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    clid  INTEGER NOT NULL DEFAULT 0,  -- auxiliary, clxxb.clid
    gx    TEXT NOT NULL DEFAULT '',    -- stage name, gxb.gx
    lx    TEXT NOT NULL DEFAULT '',    -- preset name
    sl    TEXT DEFAULT ''              -- base quantity, at most eight digits, taken as jbyl of a sheet line
)
GO
CREATE INDEX ix_fljsbN_gx_lx ON fljsbN (gx, lx)
GO
-- Formula headers, one per colour number sh.
CREATE TABLE pfxxb (
    pfid   INTEGER PRIMARY KEY AUTOINCREMENT,  -- key
    sh     TEXT NOT NULL,                      -- colour number
    khid   INTEGER NOT NULL DEFAULT 0,         -- customer, khxxb.khid
    blcf   TEXT DEFAULT '',                    -- fabric composition, text of blcfb
    cpys   TEXT DEFAULT '',                    -- finished colour, text of cpysb
    bz     TEXT DEFAULT '',                    -- remark
    wd1    TEXT DEFAULT '',                    -- dyeing temperature, second step of a two-step recipe
    sj1    TEXT DEFAULT '',                    -- dyeing time
    wd2    TEXT DEFAULT '',                    -- pre-treatment temperature
    sj2    TEXT DEFAULT '',                    -- pre-treatment time
    wd3    TEXT DEFAULT '',                    -- first-step temperature of a two-step recipe
    sj3    TEXT DEFAULT '',                    -- first-step time of a two-step recipe
    cyhid  INTEGER DEFAULT 0,                  -- operator who made it, yhxxb.yhid
    myhid  INTEGER,                            -- operator who last changed it
    mdate  TEXT,                               -- time of the last change
    CONSTRAINT uq_pfxxb_sh UNIQUE (sh)
)
GO
CREATE INDEX ix_pfxxb_khid ON pfxxb (khid)
GO
-- Formula lines: pflb 0 dyeing, 1 pre-treatment; read in pfmxid order.
CREATE TABLE pfmxb (
    pfmxid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key, the line order
    pfid    INTEGER NOT NULL,                   -- formula, pfxxb.pfid
    clid    INTEGER NOT NULL DEFAULT 0,         -- material, clxxb.clid
    pfyl    TEXT DEFAULT '',                    -- base quantity
    zk      TEXT DEFAULT '1',                   -- factor
    sjyl    TEXT DEFAULT '',                    -- actual quantity, pfyl times zk, taken as jbyl by a sheet
    pflb    INTEGER NOT NULL DEFAULT 0          -- 0 dyeing, 1 pre-treatment
)
GO
CREATE INDEX ix_pfmxb_pfid ON pfmxb (pfid)
GO
CREATE INDEX ix_pfmxb_clid ON pfmxb (clid)
GO
-- Sheet headers: djlb 0 process, 1 dosing, 2 repair, 3 auxiliary.
CREATE TABLE gydxxb (
    gydid   INTEGER PRIMARY KEY AUTOINCREMENT,                     -- key
    dh      TEXT NOT NULL,                                         -- sheet number
    rq      TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),  -- server time of the last save
    bc      TEXT DEFAULT '',                                       -- shift, 日班 or 夜班
    jh      TEXT DEFAULT '',                                       -- machine number
    kdr     TEXT DEFAULT '',                                       -- issuing master
    pfid    INTEGER NOT NULL DEFAULT 0,                            -- formula, pfxxb.pfid
    sh      TEXT DEFAULT '',                                       -- colour number of the formula
    cpmc    TEXT DEFAULT '',                                       -- product name
    khid    INTEGER NOT NULL DEFAULT 0,                            -- customer, khxxb.khid
    zl      TEXT DEFAULT '',                                       -- fabric weight in kg
    ps      TEXT DEFAULT '',                                       -- piece count, labelled as dnbhb.a3 says
    qtcl    TEXT DEFAULT '',                                       -- meaning not established, set by no window
    yswd    TEXT DEFAULT '',                                       -- dyeing temperature, from pfxxb.wd1
    yssj    TEXT DEFAULT '',                                       -- dyeing time, from pfxxb.sj1
    yswd2   TEXT,                                                  -- first-step temperature of a two-step recipe, from pfxxb.wd3
    yssj2   TEXT,                                                  -- first-step time, from pfxxb.sj3
    ysbz    TEXT DEFAULT '',                                       -- formula remark, from pfxxb.bz
    zlwd    TEXT DEFAULT '',                                       -- scouring temperature, from pfxxb.wd2
    zlsj    TEXT DEFAULT '',                                       -- scouring time, from pfxxb.sj2
    ypwd    TEXT DEFAULT '',                                       -- oxygen bleaching temperature
    ypsj    TEXT DEFAULT '',                                       -- oxygen bleaching time
    zbwd    TEXT DEFAULT '',                                       -- whitening temperature
    zbsj    TEXT DEFAULT '',                                       -- whitening time
    xswd    TEXT DEFAULT '',                                       -- washing temperature
    xssj    TEXT DEFAULT '',                                       -- washing time
    zhwd    TEXT DEFAULT '',                                       -- neutralising temperature
    zhsj    TEXT DEFAULT '',                                       -- neutralising time
    hywd    TEXT DEFAULT '',                                       -- reduction clearing temperature
    hysj    TEXT DEFAULT '',                                       -- reduction clearing time
    bz      TEXT DEFAULT '',                                       -- remark
    zhprt   INTEGER DEFAULT 0,                                     -- 1 prints the neutralising stage last
    zhprt1  INTEGER DEFAULT 0,                                     -- print-last box of reduction clearing, read by no print
    pfprt   INTEGER DEFAULT 0,                                     -- 1 prints the dye sections first
    djlb    INTEGER NOT NULL DEFAULT 0,                            -- sheet kind
    cyhid   INTEGER DEFAULT 0,                                     -- operator who made it, yhxxb.yhid
    myhid   INTEGER,                                               -- operator who last changed it
    mdate   TEXT,                                                  -- time of the last change
    jlddh   INTEGER NOT NULL DEFAULT 0,                            -- dosing sheets numbered under this sheet so far
    ja      TEXT DEFAULT '未',                                      -- closing state, 未 open or 已结案 closed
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
    gymxid  INTEGER PRIMARY KEY AUTOINCREMENT,  -- key, the line order within a stage
    gydid   INTEGER NOT NULL,                   -- sheet, gydxxb.gydid
    clid    INTEGER NOT NULL DEFAULT 0,         -- material, clxxb.clid
    clbh1   TEXT DEFAULT '',                    -- material number, copied from clxxb.bh1
    clbh    TEXT DEFAULT '',                    -- model, copied from clxxb.bh
    clmc    TEXT DEFAULT '',                    -- material name, copied from clxxb.mc
    dw      TEXT DEFAULT '',                    -- unit
    jbyl    TEXT DEFAULT '',                    -- base quantity
    zk      TEXT DEFAULT '1',                   -- factor
    scyl    TEXT DEFAULT '',                    -- production quantity, from jbyl, zk and the weight zl
    gylb    INTEGER NOT NULL                    -- stage, 1 dye recipe, 2 to 7 auxiliary stages, 8 other materials, 9 dyeing process materials
)
GO
CREATE INDEX ix_gydmxb_gydid ON gydmxb (gydid)
GO
CREATE INDEX ix_gydmxb_clid ON gydmxb (clid)
GO
-- Outbound rows: an outbound sheet is all rows with one chdh.
CREATE TABLE chmxb (
    chid   INTEGER PRIMARY KEY AUTOINCREMENT,            -- key
    chdh   TEXT NOT NULL,                                -- outbound sheet number
    chrq   TEXT NOT NULL,                                -- outbound date
    gydid  INTEGER NOT NULL,                             -- process sheet shipped, gydxxb.gydid
    cpmc   TEXT DEFAULT '',                              -- product name shipped
    chsl   NUMERIC NOT NULL DEFAULT 0,                   -- weight shipped in kg
    yhid   INTEGER DEFAULT 0,                            -- written 0 by the outbound save, meaning not established
    mdate  TEXT DEFAULT (datetime('now', 'localtime')),  -- time of the save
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
