#pragma once
// The two display options of the shared settings row.
#include "core/outcome.h"

#include <QVariantMap>

namespace rv {
struct Session;
}

namespace rv::shell {

class Options {
public:
    explicit Options(Session &s);

    // Reads the settings row into the window's own copy; refused with the
    // read failure's message.
    Outcome load();
    const QVariantMap &row() const { return m_row; }

    // a2: the formula remark shown beside the dye-recipe title, not printed.
    bool a2() const;
    // a3: piece counts labelled "件数" instead of "匹数".
    bool a3() const;
    void setA2(bool on);
    void setA3(bool on);

    // Writes a1 to a4 back, nothing else; on success reads the program-wide
    // copy again and says so. An update that finds no row fails.
    Outcome save();

private:
    Session &m_s;
    QVariantMap m_row;
};

} // namespace rv::shell
