-- Built-in administrator with every right; the program binds the scrambled password.
INSERT INTO yhxxb (yhbh, yhmc, yhmm,
    a1, a2, a3, a4, a5, a6, a7,
    b1, b11, b12, b13, b2, b21, b22, b23, b3, b31, b32, b33,
    c1, c2, c3, o1, o2, o3, d1)
VALUES ('ADMIN', '系统管理员', :yhmm,
    1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1)
GO
