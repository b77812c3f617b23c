#include "shell/shell.h"

namespace rv::shell {

void installBars() {}

} // namespace rv::shell
