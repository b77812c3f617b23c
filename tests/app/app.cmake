ravelyn_test(app.connection SOURCES app/tst_connection.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_app)
ravelyn_test(app.startup SOURCES app/tst_startup.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_app)
ravelyn_test(app.boxwidths SOURCES app/tst_boxwidths.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_fenkclass ravelyn_masterdata ravelyn_sheets ravelyn_shell)
ravelyn_test(app.secrets SOURCES app/tst_secrets.cpp LIBS ravelyn_app)
ravelyn_test(app.dialogframes SOURCES app/tst_dialogframes.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_app)
ravelyn_test(app.help SOURCES app/tst_help.cpp LIBS ravelyn_app)
ravelyn_test(app.focuschains SOURCES app/tst_focuschains.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_frame ravelyn_testsupport_db ravelyn_app)
ravelyn_test(app.formregistry SOURCES app/tst_formregistry.cpp
             LIBS ravelyn_testsupport_frame ravelyn_testsupport_db ravelyn_app)
