-- Ravelyn stored procedures, SQL Server. Run once after schema.sql.
-- Statements are separated by lines holding only GO.

-- yhdl: the operator row of one code plus the login time dlsj (server local time).
-- The client runs EXEC yhdl with the code.
CREATE PROCEDURE yhdl
    @yhbh nvarchar(50)
AS
SET NOCOUNT ON;
SELECT *, CONVERT(varchar(19), GETDATE(), 120) AS dlsj
FROM yhxxb
WHERE yhbh = @yhbh;
GO

-- x_yhver: records the presence of a client (flag 1 at login, 0 at exit) by hname.
-- The client runs EXEC x_yhver with lip, nip, hname, yhmc, ver, flag.
-- Two calls at once for one hname: the update's key-range lock (UPDLOCK,
-- HOLDLOCK on the unique hname) makes the second wait and then update the
-- row the first inserted, so neither fails and one row stays.
CREATE PROCEDURE x_yhver
    @lip   nvarchar(50),
    @nip   nvarchar(50),
    @hname nvarchar(200),
    @yhmc  nvarchar(50),
    @ver   nvarchar(50),
    @flag  int
AS
SET NOCOUNT ON;
SET XACT_ABORT ON;
BEGIN TRANSACTION;
UPDATE yhvar WITH (UPDLOCK, HOLDLOCK)
   SET lip = @lip, nip = @nip, yhmc = @yhmc, ver = @ver, flag = @flag, sj = GETDATE()
 WHERE hname = @hname;
IF @@ROWCOUNT = 0
    INSERT INTO yhvar (lip, nip, hname, yhmc, ver, flag, sj)
    VALUES (@lip, @nip, @hname, @yhmc, @ver, @flag, GETDATE());
COMMIT TRANSACTION;
GO
