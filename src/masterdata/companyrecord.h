#pragma once
// The works' own company details: the first row of bgsxxb, edited through the
// data adapter, and its window.
#include "core/outcome.h"
#include "fenkclass/ca.h"
#include "fenkclass/tfrom.h"

#include <QList>
#include <QMap>

class QPushButton;

namespace rv {

class inputtext;
class myeditbox;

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

class bgsxx : public tfrom {
    Q_OBJECT
public:
    explicit bgsxx(QWidget *parent = nullptr);

    inputtext *box(const QString &field) const { return m_boxes.value(field); }
    myeditbox *remarkBox() const { return m_remark; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    CompanyRecord &record() { return m_record; }

protected:
    void initStep() override;

private:
    CompanyRecord m_record;
    QMap<QString, inputtext *> m_boxes;
    myeditbox *m_remark;
    QPushButton *m_save, *m_cancel;
};

// Registers bgsxx with the open-or-activate registry.
void registerCompanyRecordForm();

} // namespace rv
