-- Ravelyn company database, SQL Server.
-- Statements are separated by lines holding only GO.
-- Text that may hold Chinese is nvarchar; amounts are decimal text in varchar.

-- Operators and their rights (a NULL right denies).
CREATE TABLE yhxxb (
    yhid  int IDENTITY(1,1) PRIMARY KEY,
    yhbh  nvarchar(50) NOT NULL,
    yhmc  nvarchar(50) DEFAULT N'',
    yhmm  nvarchar(100) DEFAULT N'',
    a1    smallint DEFAULT 0,
    a2    smallint DEFAULT 0,
    a3    smallint DEFAULT 0,
    a4    smallint DEFAULT 0,
    a5    smallint DEFAULT 0,
    a6    smallint DEFAULT 0,
    a7    smallint DEFAULT 0,
    b1    smallint DEFAULT 0,
    b11   smallint DEFAULT 0,
    b12   smallint DEFAULT 0,
    b13   smallint DEFAULT 0,
    b2    smallint DEFAULT 0,
    b21   smallint DEFAULT 0,
    b22   smallint DEFAULT 0,
    b23   smallint DEFAULT 0,
    b3    smallint DEFAULT 0,
    b31   smallint DEFAULT 0,
    b32   smallint DEFAULT 0,
    b33   smallint DEFAULT 0,
    c1    smallint DEFAULT 0,
    c2    smallint DEFAULT 0,
    c3    smallint DEFAULT 0,
    o1    smallint DEFAULT 0,
    o2    smallint DEFAULT 0,
    o3    smallint DEFAULT 0,
    d1    smallint DEFAULT 0,
    CONSTRAINT uq_yhxxb_yhbh UNIQUE (yhbh)
)
GO
-- Operator event log (insert only).
CREATE TABLE MGLOG (
    id        int IDENTITY(1,1) PRIMARY KEY,
    yhmc      nvarchar(50) DEFAULT N'',
    Lip       nvarchar(50) DEFAULT N'',
    Nip       nvarchar(50) DEFAULT N'',
    Mac       nvarchar(50) DEFAULT N'',
    Hname     nvarchar(200) DEFAULT N'',
    [window]  nvarchar(100) DEFAULT N'',
    Event     nvarchar(200) DEFAULT N'',
    sj        datetime DEFAULT GETDATE()
)
GO
-- Client presence and version, one row per workstation identification.
CREATE TABLE yhvar (
    id     int IDENTITY(1,1) PRIMARY KEY,
    lip    nvarchar(50) DEFAULT N'',
    nip    nvarchar(50) DEFAULT N'',
    hname  nvarchar(200) NOT NULL,
    yhmc   nvarchar(50) DEFAULT N'',
    ver    nvarchar(50) DEFAULT N'',
    flag   int DEFAULT 0,
    sj     datetime DEFAULT GETDATE(),
    CONSTRAINT uq_yhvar_hname UNIQUE (hname)
)
GO
-- Shared settings: exactly one row, no key; counters hold digits.
CREATE TABLE dnbhb (
    a1     int DEFAULT 0,
    a2     int DEFAULT 0,
    a3     int DEFAULT 0,
    a4     int DEFAULT 0,
    a7     nvarchar(500) DEFAULT N'',
    a8     nvarchar(200) DEFAULT N'',
    a9     nvarchar(200) DEFAULT N'',
    b1     int DEFAULT 1,
    gydbh  varchar(20) NOT NULL DEFAULT '0',
    jxdbh  varchar(20) NOT NULL DEFAULT '0',
    fzdbh  varchar(20) NOT NULL DEFAULT '0',
    chdbh  varchar(20) NOT NULL DEFAULT '0'
)
GO
-- Notices addressed to one workstation; bz 0 waiting, 1 shown.
CREATE TABLE msg (
    ID    int IDENTITY(1,1) PRIMARY KEY,
    msg   nvarchar(1000) DEFAULT N'',
    http  nvarchar(500) DEFAULT N'',
    Nip   nvarchar(50) NOT NULL DEFAULT N'',
    Lip   nvarchar(50) NOT NULL DEFAULT N'',
    bz    int NOT NULL DEFAULT 0,
    dt2   datetime
)
GO
CREATE INDEX ix_msg_addr ON msg (Lip, Nip, bz)
GO
-- Fabric compositions.
CREATE TABLE blcfb (
    blid  int IDENTITY(1,1) PRIMARY KEY,
    blcf  nvarchar(100) NOT NULL,
    CONSTRAINT uq_blcfb_blcf UNIQUE (blcf)
)
GO
-- Finished colours.
CREATE TABLE cpysb (
    ysid  int IDENTITY(1,1) PRIMARY KEY,
    cpys  nvarchar(100) NOT NULL,
    CONSTRAINT uq_cpysb_cpys UNIQUE (cpys)
)
GO
-- Product names.
CREATE TABLE cpxxb (
    cpid  int IDENTITY(1,1) PRIMARY KEY,
    cpmc  nvarchar(100) NOT NULL,
    CONSTRAINT uq_cpxxb_cpmc UNIQUE (cpmc)
)
GO
-- Customers; del 1 marks a deleted customer (never removed).
CREATE TABLE khxxb (
    khid   int IDENTITY(1,1) PRIMARY KEY,
    khbh   nvarchar(50) NOT NULL,
    khmc   nvarchar(100) DEFAULT N'',
    lxr    nvarchar(50) DEFAULT N'',
    dz     nvarchar(200) DEFAULT N'',
    dh     nvarchar(50) DEFAULT N'',
    sj     nvarchar(50) DEFAULT N'',
    cz     nvarchar(50) DEFAULT N'',
    http   nvarchar(200) DEFAULT N'',
    email  nvarchar(100) DEFAULT N'',
    bz     nvarchar(500) DEFAULT N'',
    del    int NOT NULL DEFAULT 0,
    CONSTRAINT uq_khxxb_khbh UNIQUE (khbh)
)
GO
CREATE INDEX ix_khxxb_khmc ON khxxb (khmc)
GO
-- Materials: cllb 0 dye, 1 auxiliary.
CREATE TABLE clxxb (
    clid  int IDENTITY(1,1) PRIMARY KEY,
    cllb  int NOT NULL DEFAULT 0,
    bh1   nvarchar(50) DEFAULT N'',
    bh    nvarchar(50) DEFAULT N'',
    mc    nvarchar(100) DEFAULT N'',
    jc    nvarchar(50) DEFAULT N'',
    dw    nvarchar(20) DEFAULT N'',
    bz    nvarchar(200) DEFAULT N''
)
GO
-- Own company record (one row).
CREATE TABLE bgsxxb (
    gsid   int IDENTITY(1,1) PRIMARY KEY,
    gsmc   nvarchar(100) DEFAULT N'',
    lxr    nvarchar(100) DEFAULT N'',
    dz     nvarchar(200) DEFAULT N'',
    dh     nvarchar(100) DEFAULT N'',
    cz     nvarchar(100) DEFAULT N'',
    http   nvarchar(200) DEFAULT N'',
    email  nvarchar(100) DEFAULT N'',
    bz     nvarchar(500) DEFAULT N''
)
GO
-- Process-step (stage) names offered for presets.
CREATE TABLE gxb (
    gxid  int IDENTITY(1,1) PRIMARY KEY,
    gx    nvarchar(50) NOT NULL,
    CONSTRAINT uq_gxb_gx UNIQUE (gx)
)
GO
-- Preset lines; stage gx and preset name lx together name a preset.
CREATE TABLE fljsbN (
    id    int IDENTITY(1,1) PRIMARY KEY,
    clid  int NOT NULL DEFAULT 0,
    gx    nvarchar(50) NOT NULL DEFAULT N'',
    lx    nvarchar(50) NOT NULL DEFAULT N'',
    sl    varchar(20) DEFAULT ''
)
GO
CREATE INDEX ix_fljsbN_gx_lx ON fljsbN (gx, lx)
GO
-- Formula headers, one per colour number sh.
CREATE TABLE pfxxb (
    pfid   int IDENTITY(1,1) PRIMARY KEY,
    sh     nvarchar(50) NOT NULL,
    khid   int NOT NULL DEFAULT 0,
    blcf   nvarchar(100) DEFAULT N'',
    cpys   nvarchar(100) DEFAULT N'',
    bz     nvarchar(500) DEFAULT N'',
    wd1    varchar(20) DEFAULT '',
    sj1    varchar(20) DEFAULT '',
    wd2    varchar(20) DEFAULT '',
    sj2    varchar(20) DEFAULT '',
    wd3    varchar(20) DEFAULT '',
    sj3    varchar(20) DEFAULT '',
    cyhid  int DEFAULT 0,
    myhid  int,
    mdate  datetime,
    CONSTRAINT uq_pfxxb_sh UNIQUE (sh)
)
GO
CREATE INDEX ix_pfxxb_khid ON pfxxb (khid)
GO
-- Formula lines: pflb 0 dyeing, 1 pre-treatment; read in pfmxid order.
CREATE TABLE pfmxb (
    pfmxid  int IDENTITY(1,1) PRIMARY KEY,
    pfid    int NOT NULL,
    clid    int NOT NULL DEFAULT 0,
    pfyl    varchar(20) DEFAULT '',
    zk      varchar(20) DEFAULT '1',
    sjyl    varchar(20) DEFAULT '',
    pflb    int NOT NULL DEFAULT 0
)
GO
CREATE INDEX ix_pfmxb_pfid ON pfmxb (pfid)
GO
CREATE INDEX ix_pfmxb_clid ON pfmxb (clid)
GO
-- Sheet headers: djlb 0 process, 1 dosing, 2 repair, 3 auxiliary.
CREATE TABLE gydxxb (
    gydid   int IDENTITY(1,1) PRIMARY KEY,
    dh      nvarchar(50) NOT NULL,
    rq      datetime NOT NULL DEFAULT GETDATE(),
    bc      nvarchar(10) DEFAULT N'',
    jh      nvarchar(20) DEFAULT N'',
    kdr     nvarchar(20) DEFAULT N'',
    pfid    int NOT NULL DEFAULT 0,
    sh      nvarchar(50) DEFAULT N'',
    cpmc    nvarchar(100) DEFAULT N'',
    khid    int NOT NULL DEFAULT 0,
    zl      varchar(20) DEFAULT '',
    ps      varchar(20) DEFAULT '',
    qtcl    nvarchar(200) DEFAULT N'',
    yswd    varchar(20) DEFAULT '',
    yssj    varchar(20) DEFAULT '',
    yswd2   varchar(20),
    yssj2   varchar(20),
    ysbz    nvarchar(500) DEFAULT N'',
    zlwd    varchar(20) DEFAULT '',
    zlsj    varchar(20) DEFAULT '',
    ypwd    varchar(20) DEFAULT '',
    ypsj    varchar(20) DEFAULT '',
    zbwd    varchar(20) DEFAULT '',
    zbsj    varchar(20) DEFAULT '',
    xswd    varchar(20) DEFAULT '',
    xssj    varchar(20) DEFAULT '',
    zhwd    varchar(20) DEFAULT '',
    zhsj    varchar(20) DEFAULT '',
    hywd    varchar(20) DEFAULT '',
    hysj    varchar(20) DEFAULT '',
    bz      nvarchar(500) DEFAULT N'',
    zhprt   int DEFAULT 0,
    zhprt1  int DEFAULT 0,
    pfprt   int DEFAULT 0,
    djlb    int NOT NULL DEFAULT 0,
    cyhid   int DEFAULT 0,
    myhid   int,
    mdate   datetime,
    jlddh   int NOT NULL DEFAULT 0,
    ja      nvarchar(10) DEFAULT N'未',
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
    gymxid  int IDENTITY(1,1) PRIMARY KEY,
    gydid   int NOT NULL,
    clid    int NOT NULL DEFAULT 0,
    clbh1   nvarchar(50) DEFAULT N'',
    clbh    nvarchar(50) DEFAULT N'',
    clmc    nvarchar(100) DEFAULT N'',
    dw      nvarchar(20) DEFAULT N'',
    jbyl    varchar(20) DEFAULT '',
    zk      varchar(20) DEFAULT '1',
    scyl    varchar(20) DEFAULT '',
    gylb    int NOT NULL
)
GO
CREATE INDEX ix_gydmxb_gydid ON gydmxb (gydid)
GO
CREATE INDEX ix_gydmxb_clid ON gydmxb (clid)
GO
-- Outbound rows: an outbound sheet is all rows with one chdh.
CREATE TABLE chmxb (
    chid   int IDENTITY(1,1) PRIMARY KEY,
    chdh   nvarchar(50) NOT NULL,
    chrq   datetime NOT NULL,
    gydid  int NOT NULL,
    cpmc   nvarchar(100) DEFAULT N'',
    chsl   decimal(18,4) NOT NULL DEFAULT 0,
    yhid   int DEFAULT 0,
    mdate  datetime DEFAULT GETDATE(),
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
