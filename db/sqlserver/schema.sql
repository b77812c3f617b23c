-- Ravelyn company database, SQL Server.
-- Statements are separated by lines holding only GO.
-- Text that may hold Chinese is nvarchar; amounts are decimal text in varchar.

-- Operators and their rights (a NULL right denies).
CREATE TABLE yhxxb (
    yhid  int IDENTITY(1,1) PRIMARY KEY,  -- key, held by cyhid and myhid of formulas and sheets
    yhbh  nvarchar(50) NOT NULL,          -- login code, upper case
    yhmc  nvarchar(50) DEFAULT N'',       -- name shown in the status bar and the event log
    yhmm  nvarchar(100) DEFAULT N'',      -- password in its 100-digit scrambled form
    a1    smallint DEFAULT 0,             -- right, customers khgl and their maintenance
    a2    smallint DEFAULT 0,             -- right, dyes ylxx and their maintenance
    a3    smallint DEFAULT 0,             -- right, auxiliaries flxx and their maintenance
    a4    smallint DEFAULT 0,             -- right, fabric compositions blcf and their maintenance
    a5    smallint DEFAULT 0,             -- right, finished colours cpys and their maintenance
    a6    smallint DEFAULT 0,             -- right, product names cpxx and their maintenance
    a7    smallint DEFAULT 0,             -- right, own company record bgsxx
    b1    smallint DEFAULT 0,             -- right, formula list pf_gl
    b11   smallint DEFAULT 0,             -- right, add a formula
    b12   smallint DEFAULT 0,             -- right, delete a formula
    b13   smallint DEFAULT 0,             -- right, change a formula
    b2    smallint DEFAULT 0,             -- right, process-sheet list gyd_gl
    b21   smallint DEFAULT 0,             -- right, add a process sheet
    b22   smallint DEFAULT 0,             -- right, delete a process sheet
    b23   smallint DEFAULT 0,             -- right, change a process sheet
    b3    smallint DEFAULT 0,             -- right, follow-up sheet list jld_gl and presets ysfl
    b31   smallint DEFAULT 0,             -- right, add a follow-up sheet
    b32   smallint DEFAULT 0,             -- right, delete a follow-up sheet
    b33   smallint DEFAULT 0,             -- right, change a follow-up sheet
    c1    smallint DEFAULT 0,             -- right, material usage in detail sjtj_mx
    c2    smallint DEFAULT 0,             -- right, material usage summed sjtj_hz
    c3    smallint DEFAULT 0,             -- right, output by shift cltj
    o1    smallint DEFAULT 0,             -- right, operator management x_yhgl
    o2    smallint DEFAULT 0,             -- right, layout changes, hidden in the operator window and checked nowhere
    o3    smallint DEFAULT 0,             -- right, printer setup setprint
    d1    smallint DEFAULT 0,             -- right, outbound sheets chgl
    CONSTRAINT uq_yhxxb_yhbh UNIQUE (yhbh)
)
GO
-- Operator event log (insert only).
CREATE TABLE MGLOG (
    id        int IDENTITY(1,1) PRIMARY KEY,
    yhmc      nvarchar(50) DEFAULT N'',   -- operator name
    Lip       nvarchar(50) DEFAULT N'',   -- local IPv4 address of the workstation
    Nip       nvarchar(50) DEFAULT N'',   -- public address of the workstation, read from the page dnbhb.a7
    Mac       nvarchar(50) DEFAULT N'',   -- MAC address of the local address
    Hname     nvarchar(200) DEFAULT N'',  -- network identification, computer name # user name
    [window]  nvarchar(100) DEFAULT N'',  -- where it happened
    Event     nvarchar(200) DEFAULT N'',  -- what happened
    sj        datetime DEFAULT GETDATE()  -- time written, server time
)
GO
-- Client presence and version, one row per workstation identification.
CREATE TABLE yhvar (
    id     int IDENTITY(1,1) PRIMARY KEY,
    lip    nvarchar(50) DEFAULT N'',    -- local IPv4 address
    nip    nvarchar(50) DEFAULT N'',    -- public address
    hname  nvarchar(200) NOT NULL,      -- network identification, computer name # user name
    yhmc   nvarchar(50) DEFAULT N'',    -- operator name
    ver    nvarchar(50) DEFAULT N'',    -- program version, sysconf.ver1 of the workstation
    flag   int DEFAULT 0,               -- 1 logged in, 0 exited
    sj     datetime DEFAULT GETDATE(),  -- time of the last report
    CONSTRAINT uq_yhvar_hname UNIQUE (hname)
)
GO
-- Shared settings: exactly one row, no key; counters hold digits.
CREATE TABLE dnbhb (
    a1     int DEFAULT 0,                     -- meaning not established, written back unchanged by the options window
    a2     int DEFAULT 0,                     -- 1 shows the formula remark beside the dye-recipe title of a sheet, unprinted
    a3     int DEFAULT 0,                     -- 1 labels the piece count 件数 instead of 匹数
    a4     int DEFAULT 0,                     -- meaning not established, written back unchanged by the options window
    a7     nvarchar(500) DEFAULT N'',         -- address of the web page that gives the public address
    a8     nvarchar(200) DEFAULT N'',         -- text before the address on that page
    a9     nvarchar(200) DEFAULT N'',         -- text after the address on that page
    b1     int DEFAULT 1,                     -- 1 writes the event log MGLOG
    gydbh  varchar(20) NOT NULL DEFAULT '0',  -- counter of process-sheet numbers
    jxdbh  varchar(20) NOT NULL DEFAULT '0',  -- counter of repair-sheet numbers
    fzdbh  varchar(20) NOT NULL DEFAULT '0',  -- counter of auxiliary-sheet numbers
    chdbh  varchar(20) NOT NULL DEFAULT '0'   -- counter of outbound-sheet numbers
)
GO
-- Notices addressed to one workstation; bz 0 waiting, 1 shown.
CREATE TABLE msg (
    ID    int IDENTITY(1,1) PRIMARY KEY,      -- key, the lowest waiting one is shown first
    msg   nvarchar(1000) DEFAULT N'',         -- notice text
    http  nvarchar(500) DEFAULT N'',          -- link the notice offers
    Nip   nvarchar(50) NOT NULL DEFAULT N'',  -- public address of the workstation addressed
    Lip   nvarchar(50) NOT NULL DEFAULT N'',  -- local address of the workstation addressed
    bz    int NOT NULL DEFAULT 0,             -- 0 waiting, 1 shown
    dt2   datetime                            -- time shown
)
GO
CREATE INDEX ix_msg_addr ON msg (Lip, Nip, bz)
GO
-- Fabric compositions.
CREATE TABLE blcfb (
    blid  int IDENTITY(1,1) PRIMARY KEY,  -- key
    blcf  nvarchar(100) NOT NULL,         -- composition text
    CONSTRAINT uq_blcfb_blcf UNIQUE (blcf)
)
GO
-- Finished colours.
CREATE TABLE cpysb (
    ysid  int IDENTITY(1,1) PRIMARY KEY,  -- key
    cpys  nvarchar(100) NOT NULL,         -- colour name
    CONSTRAINT uq_cpysb_cpys UNIQUE (cpys)
)
GO
-- Product names.
CREATE TABLE cpxxb (
    cpid  int IDENTITY(1,1) PRIMARY KEY,  -- key
    cpmc  nvarchar(100) NOT NULL,         -- product name
    CONSTRAINT uq_cpxxb_cpmc UNIQUE (cpmc)
)
GO
-- Customers; del 1 marks a deleted customer (never removed).
CREATE TABLE khxxb (
    khid   int IDENTITY(1,1) PRIMARY KEY,  -- key, held by formulas and sheets, 0 for none
    khbh   nvarchar(50) NOT NULL,          -- customer code
    khmc   nvarchar(100) DEFAULT N'',      -- customer name
    lxr    nvarchar(50) DEFAULT N'',       -- contact person
    dz     nvarchar(200) DEFAULT N'',      -- address
    dh     nvarchar(50) DEFAULT N'',       -- telephone
    sj     nvarchar(50) DEFAULT N'',       -- mobile telephone
    cz     nvarchar(50) DEFAULT N'',       -- fax
    http   nvarchar(200) DEFAULT N'',      -- website
    email  nvarchar(100) DEFAULT N'',
    bz     nvarchar(500) DEFAULT N'',      -- remark
    del    int NOT NULL DEFAULT 0,         -- 1 deleted
    CONSTRAINT uq_khxxb_khbh UNIQUE (khbh)
)
GO
CREATE INDEX ix_khxxb_khmc ON khxxb (khmc)
GO
-- Materials: cllb 0 dye, 1 auxiliary.
CREATE TABLE clxxb (
    clid  int IDENTITY(1,1) PRIMARY KEY,  -- key, held by formula, preset and sheet lines
    cllb  int NOT NULL DEFAULT 0,         -- 0 dye, 1 auxiliary
    bh1   nvarchar(50) DEFAULT N'',       -- material number, typed to look a material up
    bh    nvarchar(50) DEFAULT N'',       -- model, among the dyes * is the two-step divider and - a separator
    mc    nvarchar(100) DEFAULT N'',      -- Chinese name
    jc    nvarchar(50) DEFAULT N'',       -- short name
    dw    nvarchar(20) DEFAULT N'',       -- unit
    bz    nvarchar(200) DEFAULT N''       -- remark
)
GO
-- Own company record (one row).
CREATE TABLE bgsxxb (
    gsid   int IDENTITY(1,1) PRIMARY KEY,  -- key
    gsmc   nvarchar(100) DEFAULT N'',      -- company name, printed at the head of the layouts
    lxr    nvarchar(100) DEFAULT N'',      -- contact person
    dz     nvarchar(200) DEFAULT N'',      -- address
    dh     nvarchar(100) DEFAULT N'',      -- telephone
    cz     nvarchar(100) DEFAULT N'',      -- fax
    http   nvarchar(200) DEFAULT N'',      -- website
    email  nvarchar(100) DEFAULT N'',
    bz     nvarchar(500) DEFAULT N''       -- remark
)
GO
-- Process-step (stage) names offered for presets.
CREATE TABLE gxb (
    gxid  int IDENTITY(1,1) PRIMARY KEY,  -- key, the order offered
    gx    nvarchar(50) NOT NULL,          -- stage name
    CONSTRAINT uq_gxb_gx UNIQUE (gx)
)
GO
-- Preset lines; stage gx and preset name lx together name a preset.
CREATE TABLE fljsbN (
    id    int IDENTITY(1,1) PRIMARY KEY,
    clid  int NOT NULL DEFAULT 0,             -- auxiliary, clxxb.clid
    gx    nvarchar(50) NOT NULL DEFAULT N'',  -- stage name, gxb.gx
    lx    nvarchar(50) NOT NULL DEFAULT N'',  -- preset name
    sl    varchar(20) DEFAULT ''              -- base quantity, at most eight digits, taken as jbyl of a sheet line
)
GO
CREATE INDEX ix_fljsbN_gx_lx ON fljsbN (gx, lx)
GO
-- Formula headers, one per colour number sh.
CREATE TABLE pfxxb (
    pfid   int IDENTITY(1,1) PRIMARY KEY,  -- key
    sh     nvarchar(50) NOT NULL,          -- colour number
    khid   int NOT NULL DEFAULT 0,         -- customer, khxxb.khid
    blcf   nvarchar(100) DEFAULT N'',      -- fabric composition, text of blcfb
    cpys   nvarchar(100) DEFAULT N'',      -- finished colour, text of cpysb
    bz     nvarchar(500) DEFAULT N'',      -- remark
    wd1    varchar(20) DEFAULT '',         -- dyeing temperature, second step of a two-step recipe
    sj1    varchar(20) DEFAULT '',         -- dyeing time
    wd2    varchar(20) DEFAULT '',         -- pre-treatment temperature
    sj2    varchar(20) DEFAULT '',         -- pre-treatment time
    wd3    varchar(20) DEFAULT '',         -- first-step temperature of a two-step recipe
    sj3    varchar(20) DEFAULT '',         -- first-step time of a two-step recipe
    cyhid  int DEFAULT 0,                  -- operator who made it, yhxxb.yhid
    myhid  int,                            -- operator who last changed it
    mdate  datetime,                       -- time of the last change
    CONSTRAINT uq_pfxxb_sh UNIQUE (sh)
)
GO
CREATE INDEX ix_pfxxb_khid ON pfxxb (khid)
GO
-- Formula lines: pflb 0 dyeing, 1 pre-treatment; read in pfmxid order.
CREATE TABLE pfmxb (
    pfmxid  int IDENTITY(1,1) PRIMARY KEY,  -- key, the line order
    pfid    int NOT NULL,                   -- formula, pfxxb.pfid
    clid    int NOT NULL DEFAULT 0,         -- material, clxxb.clid
    pfyl    varchar(20) DEFAULT '',         -- base quantity
    zk      varchar(20) DEFAULT '1',        -- factor
    sjyl    varchar(20) DEFAULT '',         -- actual quantity, pfyl times zk, taken as jbyl by a sheet
    pflb    int NOT NULL DEFAULT 0          -- 0 dyeing, 1 pre-treatment
)
GO
CREATE INDEX ix_pfmxb_pfid ON pfmxb (pfid)
GO
CREATE INDEX ix_pfmxb_clid ON pfmxb (clid)
GO
-- Sheet headers: djlb 0 process, 1 dosing, 2 repair, 3 auxiliary.
CREATE TABLE gydxxb (
    gydid   int IDENTITY(1,1) PRIMARY KEY,        -- key
    dh      nvarchar(50) NOT NULL,                -- sheet number
    rq      datetime NOT NULL DEFAULT GETDATE(),  -- server time of the last save
    bc      nvarchar(10) DEFAULT N'',             -- shift, 日班 or 夜班
    jh      nvarchar(20) DEFAULT N'',             -- machine number
    kdr     nvarchar(20) DEFAULT N'',             -- issuing master
    pfid    int NOT NULL DEFAULT 0,               -- formula, pfxxb.pfid
    sh      nvarchar(50) DEFAULT N'',             -- colour number of the formula
    cpmc    nvarchar(100) DEFAULT N'',            -- product name
    khid    int NOT NULL DEFAULT 0,               -- customer, khxxb.khid
    zl      varchar(20) DEFAULT '',               -- fabric weight in kg
    ps      varchar(20) DEFAULT '',               -- piece count, labelled as dnbhb.a3 says
    qtcl    nvarchar(200) DEFAULT N'',            -- meaning not established, set by no window
    yswd    varchar(20) DEFAULT '',               -- dyeing temperature, from pfxxb.wd1
    yssj    varchar(20) DEFAULT '',               -- dyeing time, from pfxxb.sj1
    yswd2   varchar(20),                          -- first-step temperature of a two-step recipe, from pfxxb.wd3
    yssj2   varchar(20),                          -- first-step time, from pfxxb.sj3
    ysbz    nvarchar(500) DEFAULT N'',            -- formula remark, from pfxxb.bz
    zlwd    varchar(20) DEFAULT '',               -- scouring temperature, from pfxxb.wd2
    zlsj    varchar(20) DEFAULT '',               -- scouring time, from pfxxb.sj2
    ypwd    varchar(20) DEFAULT '',               -- oxygen bleaching temperature
    ypsj    varchar(20) DEFAULT '',               -- oxygen bleaching time
    zbwd    varchar(20) DEFAULT '',               -- whitening temperature
    zbsj    varchar(20) DEFAULT '',               -- whitening time
    xswd    varchar(20) DEFAULT '',               -- washing temperature
    xssj    varchar(20) DEFAULT '',               -- washing time
    zhwd    varchar(20) DEFAULT '',               -- neutralising temperature
    zhsj    varchar(20) DEFAULT '',               -- neutralising time
    hywd    varchar(20) DEFAULT '',               -- reduction clearing temperature
    hysj    varchar(20) DEFAULT '',               -- reduction clearing time
    bz      nvarchar(500) DEFAULT N'',            -- remark
    zhprt   int DEFAULT 0,                        -- 1 prints the neutralising stage last
    zhprt1  int DEFAULT 0,                        -- print-last box of reduction clearing, read by no print
    pfprt   int DEFAULT 0,                        -- 1 prints the dye sections first
    djlb    int NOT NULL DEFAULT 0,               -- sheet kind
    cyhid   int DEFAULT 0,                        -- operator who made it, yhxxb.yhid
    myhid   int,                                  -- operator who last changed it
    mdate   datetime,                             -- time of the last change
    jlddh   int NOT NULL DEFAULT 0,               -- dosing sheets numbered under this sheet so far
    ja      nvarchar(10) DEFAULT N'未',            -- closing state, 未 open or 已结案 closed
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
    gymxid  int IDENTITY(1,1) PRIMARY KEY,  -- key, the line order within a stage
    gydid   int NOT NULL,                   -- sheet, gydxxb.gydid
    clid    int NOT NULL DEFAULT 0,         -- material, clxxb.clid
    clbh1   nvarchar(50) DEFAULT N'',       -- material number, copied from clxxb.bh1
    clbh    nvarchar(50) DEFAULT N'',       -- model, copied from clxxb.bh
    clmc    nvarchar(100) DEFAULT N'',      -- material name, copied from clxxb.mc
    dw      nvarchar(20) DEFAULT N'',       -- unit
    jbyl    varchar(20) DEFAULT '',         -- base quantity
    zk      varchar(20) DEFAULT '1',        -- factor
    scyl    varchar(20) DEFAULT '',         -- production quantity, from jbyl, zk and the weight zl
    gylb    int NOT NULL                    -- stage, 1 dye recipe, 2 to 7 auxiliary stages, 8 other materials, 9 dyeing process materials
)
GO
CREATE INDEX ix_gydmxb_gydid ON gydmxb (gydid)
GO
CREATE INDEX ix_gydmxb_clid ON gydmxb (clid)
GO
-- Outbound rows: an outbound sheet is all rows with one chdh.
CREATE TABLE chmxb (
    chid   int IDENTITY(1,1) PRIMARY KEY,     -- key
    chdh   nvarchar(50) NOT NULL,             -- outbound sheet number
    chrq   datetime NOT NULL,                 -- outbound date
    gydid  int NOT NULL,                      -- process sheet shipped, gydxxb.gydid
    cpmc   nvarchar(100) DEFAULT N'',         -- product name shipped
    chsl   decimal(18,4) NOT NULL DEFAULT 0,  -- weight shipped in kg
    yhid   int DEFAULT 0,                     -- written 0 by the outbound save, meaning not established
    mdate  datetime DEFAULT GETDATE(),        -- time of the save
    CONSTRAINT uq_chmxb_chdh_gydid UNIQUE (chdh, gydid)
)
GO
CREATE INDEX ix_chmxb_gydid ON chmxb (gydid)
GO
CREATE INDEX ix_chmxb_chrq ON chmxb (chrq)
GO

-- Rows every company database holds.
INSERT INTO dnbhb (a1, a2, a3, a4, a7, a8, a9, b1, gydbh, jxdbh, fzdbh, chdbh)
VALUES (0, 0, 0, 0, N'', N'', N'', 1, '0', '0', '0', '0')
GO
INSERT INTO bgsxxb (gsmc, lxr, dz, dh, cz, http, email, bz)
VALUES (N'本公司', N'', N'', N'', N'', N'', N'', N'')
GO
-- Placeholder formula of sheets without a dye recipe (no lines, no customer).
INSERT INTO pfxxb (sh, khid, blcf, cpys, bz, wd1, sj1, wd2, sj2, wd3, sj3, cyhid)
VALUES (N'0000', 0, N'', N'', N'', '', '', '', '', '', '', 0)
GO
-- Stage names, in the order the preset editor offers them (gxid).
INSERT INTO gxb (gx) VALUES
    (N'染色'),
    (N'煮炼'),
    (N'氧漂'),
    (N'增白'),
    (N'洗水'),
    (N'中和'),
    (N'还原清洗')
GO
