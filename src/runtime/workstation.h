#pragma once
// Setting up a workstation folder: the local tables, the connection row and
// the layouts.
#include "db/connparams.h"

namespace rv {

struct WorkstationSetup {
    QString workdir;
    ConnParams conn;
    QString ver1 = QStringLiteral("1.0");
    int chd = 1;
    int cxts = 0;
};

// Creates the local file with its tables and its single sysconf and prtset
// rows (refused when the folder already has a connection row), and copies the
// shipped layouts into the folder's reports/ when they are not there yet.
bool setupWorkstation(const WorkstationSetup &w, QString *error);

// Copies the shipped report layouts into workdir/reports, leaving existing ones.
void seedLayouts(const QString &workdir);

} // namespace rv
