#include "shell/shell.h"

namespace rv::shell {

void installLogin() {}

} // namespace rv::shell
