#pragma once
// Moved: the event log and the exit live with the connection.
#include "db/eventlog.h"
