#pragma once
// The values typed into a box before on this workstation, kept in the local
// table typedvalues and offered as completions (the issuing master of the
// sheet editors).
#include <QString>
#include <QStringList>

namespace rv {
class LocalStore;
}

namespace rv::sheets {

class TypedHistory {
public:
    TypedHistory(LocalStore *local, const QString &box);
    // The values kept for the box, in ascending order.
    QStringList values() const;
    // Keeps the trimmed value (an empty one is not kept).
    bool remember(const QString &value);

private:
    LocalStore *m_local;
    QString m_box;
};

} // namespace rv::sheets
