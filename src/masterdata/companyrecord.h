#pragma once
// The works' own company details: the first row of bgsxxb, edited through the
// data adapter.
#include "core/outcome.h"
#include "fenkclass/ca.h"

#include <QList>

namespace rv::masterdata {

class CompanyRecord {
public:
    struct Field {
        QString name, caption;
    };
    // The one-line fields in the window's order; the remark bz is multi-line.
    static const QList<Field> &lineFields();

    CompanyRecord();
    // Reads the row; the outcome tells a failure.
    Outcome fill();
    // The window edits the first row only; without a row there is nothing to edit.
    bool hasRow() const { return m_copy.rows() > 0; }
    QString value(const QString &field) const;
    void setValue(const QString &field, const QString &v);
    // Stores the changes; the outcome tells a failure, after which the
    // changes stay to be saved again or dropped.
    Outcome save();
    void discard() { m_copy.discardAll(); }
    ca &copy() { return m_copy; }

private:
    ca m_copy;
};

} // namespace rv::masterdata
