#pragma once
// Operators and their rights: the working copy of yhxxb and the rules of the
// operator window and the new-operator dialog.
#include "core/outcome.h"
#include "fenkclass/ca.h"

#include <QList>
#include <QString>

namespace rv::shell {

struct RightBox {
    QString field;
    QString caption;
    QString group; // the right whose box ticks and clears this one, or empty
    bool shown = true;
};

struct RightSection {
    QString caption;
    QList<RightBox> boxes;
    bool outbound = false; // hidden when the workstation's outbound switch is 0
};

// The right fields by section, in the window's order and with its captions.
const QList<RightSection> &rightSections();
// The sub-rights of a group right (b1 -> b11, b12, b13), empty for others.
QStringList subRights(const QString &group);

class Operators {
public:
    Operators();

    ca &copy() { return m_copy; }
    // Reads every operator into the working copy.
    Outcome fill();

    static QString countText(int rows);

    // Checks of "确定(&O)" in the new-operator dialog, in their order; a
    // refusal may put the focus on the dialog's box "yhbh" or "yhmm".
    static Outcome checkNew(const QString &code, const QString &name, const QString &password,
                          const QStringList &listedCodes);
    // Adds the new operator to the working copy (scrambled password, every right 0).
    void addOperator(const QString &code, const QString &name, const QString &password);

    // Refuses ADMIN and a row not stored yet.
    static Outcome canDelete(const QString &code, const QVariant &yhid);
    static QString deleteQuestion(const QString &code);
    // Deletes the operator in the database at once and takes its row out of
    // the working copy; refused when the database did not delete it.
    Outcome deleteOperator(int row);

    // Ticking a group right ticks its sub-rights, clearing it clears them.
    void setRight(int row, const QString &field, bool on);

    // Stores the working copy. connected: the window's connection test
    // passed; when it failed nothing is stored, with the same refusal.
    Outcome save(bool connected = true);

private:
    ca m_copy;
};

} // namespace rv::shell
