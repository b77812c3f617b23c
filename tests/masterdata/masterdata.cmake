ravelyn_test(masterdata.lists SOURCES masterdata/tst_lists.cpp)
ravelyn_test(masterdata.materials SOURCES masterdata/tst_materials.cpp)
ravelyn_test(masterdata.customers SOURCES masterdata/tst_customers.cpp)
