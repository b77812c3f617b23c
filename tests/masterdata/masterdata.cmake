ravelyn_test(masterdata.lists SOURCES masterdata/tst_lists.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata)
ravelyn_test(masterdata.materials SOURCES masterdata/tst_materials.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata)
ravelyn_test(masterdata.customers SOURCES masterdata/tst_customers.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata)
ravelyn_test(masterdata.boxlimits SOURCES masterdata/tst_boxlimits.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata)
