-- Ravelyn stored procedures, PostgreSQL. Run after schema.sql; safe to run again.
-- Statements are separated by lines holding only GO.

-- yhdl: the operator row of one code plus the login time dlsj (server local time).
-- The client selects every column FROM yhdl(code).
DROP FUNCTION IF EXISTS yhdl(varchar)
GO
CREATE OR REPLACE FUNCTION yhdl(p_yhbh varchar)
RETURNS TABLE (
    yhid integer, yhbh varchar, yhmc varchar, yhmm varchar,
    a1 smallint, a2 smallint, a3 smallint, a4 smallint, a5 smallint, a6 smallint, a7 smallint,
    b1 smallint, b11 smallint, b12 smallint, b13 smallint,
    b2 smallint, b21 smallint, b22 smallint, b23 smallint,
    b3 smallint, b31 smallint, b32 smallint, b33 smallint,
    c1 smallint, c2 smallint, c3 smallint,
    o1 smallint, o2 smallint, o3 smallint,
    d1 smallint,
    dlsj varchar
)
LANGUAGE sql STABLE
AS $$
    SELECT y.yhid, y.yhbh, y.yhmc, y.yhmm,
           y.a1, y.a2, y.a3, y.a4, y.a5, y.a6, y.a7,
           y.b1, y.b11, y.b12, y.b13,
           y.b2, y.b21, y.b22, y.b23,
           y.b3, y.b31, y.b32, y.b33,
           y.c1, y.c2, y.c3,
           y.o1, y.o2, y.o3,
           y.d1,
           CAST(to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS') AS varchar)
    FROM yhxxb y
    WHERE y.yhbh = p_yhbh
$$
GO

-- x_yhver: records the presence of a client (flag 1 at login, 0 at exit) by hname.
-- The client runs SELECT x_yhver(lip, nip, hname, yhmc, ver, flag).
DROP FUNCTION IF EXISTS x_yhver(varchar, varchar, varchar, varchar, varchar, integer)
GO
CREATE OR REPLACE FUNCTION x_yhver(p_lip varchar, p_nip varchar, p_hname varchar,
                                   p_yhmc varchar, p_ver varchar, p_flag integer)
RETURNS void
LANGUAGE sql VOLATILE
AS $$
    INSERT INTO yhvar (lip, nip, hname, yhmc, ver, flag, sj)
    VALUES (p_lip, p_nip, p_hname, p_yhmc, p_ver, p_flag, LOCALTIMESTAMP(0))
    ON CONFLICT (hname) DO UPDATE
       SET lip  = EXCLUDED.lip,
           nip  = EXCLUDED.nip,
           yhmc = EXCLUDED.yhmc,
           ver  = EXCLUDED.ver,
           flag = EXCLUDED.flag,
           sj   = EXCLUDED.sj
$$
GO
