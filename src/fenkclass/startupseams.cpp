/*
 * Holds the one shared set of start-up steps, created empty on first use.
 */
#include "fenkclass/startupseams.h"

namespace rv {

StartupSeams &startupSeams()
{
    static StartupSeams seams;
    return seams;
}

} // namespace rv
