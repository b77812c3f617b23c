#pragma once
// Operators and their rights: the working copy of yhxxb and the rules of the
// operator window and the new-operator dialog.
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
    bool fill(QString *error = nullptr);

    static QString countText(int rows);

    // Checks of "确定(&O)" in the new-operator dialog, in their order. An empty
    // message accepts.
    struct Check {
        enum Focus { None, Code, Password };
        QString message;
        Focus focus = None;
    };
    static Check checkNew(const QString &code, const QString &name, const QString &password,
                          const QStringList &listedCodes);
    // Adds the new operator to the working copy (scrambled password, every right 0).
    void addOperator(const QString &code, const QString &name, const QString &password);

    enum class DeleteCheck { Admin, NoRow, Ok };
    static DeleteCheck canDelete(const QString &code, const QVariant &yhid);
    static QString deleteQuestion(const QString &code);
    // Deletes the operator in the database at once and takes its row out of
    // the working copy; false when the database did not delete it.
    bool deleteOperator(int row, QString *error = nullptr);

    // Ticking a group right ticks its sub-rights, clearing it clears them.
    void setRight(int row, const QString &field, bool on);

    bool save(QString *error = nullptr) { return m_copy.storeAll(error); }

private:
    ca m_copy;
};

} // namespace rv::shell
