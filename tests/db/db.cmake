ravelyn_test(db.dialect SOURCES db/tst_dialect.cpp)
