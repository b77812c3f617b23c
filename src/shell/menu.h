#pragma once
// What the system menu decides: which pads and bars can be chosen, and where
// the help document is.
#include "core/outcome.h"

#include <QString>
#include <QStringList>

namespace rv::shell {

class Menu {
public:
    // "系统设置(&S)": only with an operator logged in.
    static bool systemPadEnabled();
    // "窗口(&W)": only while the main window holds a child window.
    static bool windowPadEnabled(int childWindows) { return childWindows > 0; }
    // The rights of the logged-in operator behind the two gated bars.
    static bool printerBarEnabled();
    static bool operatorsBarEnabled();

    // The help document's names in the program's folders, first found wins.
    static QStringList helpNames();
    // The help document's path, empty when there is none.
    static QString helpDocument();
    // Opens the help document with its associated program; the outcome says
    // when it is missing or nothing opens it.
    static Outcome openHelp();
};

} // namespace rv::shell
