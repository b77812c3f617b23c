#pragma once
// The window bgsxx over the works' own company details.
#include "fenkclass/tfrom.h"
#include "masterdata/companyrecord.h"

#include <QMap>

class QPushButton;

namespace rv {
class inputtext;
class myeditbox;
}

namespace rv::masterdata {

class CompanyRecordWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit CompanyRecordWindow(QWidget *parent = nullptr);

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


} // namespace rv::masterdata
