#pragma once
// Moved: the addresses live with the connection.
#include "db/addresses.h"
