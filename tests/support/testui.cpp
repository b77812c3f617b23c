#include "testui.h"
