#pragma once
// The customer window (khgl): a task-bar window with a list page and a detail
// page over the live customers.
#include "fenkclass/inputtext.h"
#include "fenkclass/tfrom.h"
#include "masterdata/customers.h"

#include <QHash>

namespace rv {
class bottom_jbxx;
class listgrid;
class myeditbox;
class mypageframe;
} // namespace rv

namespace rv::masterdata {

class FindProxy;
class FindRow;

// A detail box: Backspace in the empty box goes back to the previous field.
class CustomerField : public inputtext {
    Q_OBJECT
public:
    using inputtext::inputtext;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class CustomersWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit CustomersWindow(QWidget *parent = nullptr);

    Customers &logic() { return m_logic; }
    mypageframe *pages() const { return m_pages; }
    listgrid *browseList() const { return m_browse; }
    listgrid *detailList() const { return m_detail; }
    FindRow *browseFind() const { return m_findBrowse; }
    FindRow *detailFind() const { return m_findDetail; }
    inputtext *field(const QString &name) const { return m_fields.value(name); }
    myeditbox *remark() const { return m_remark; }
    bottom_jbxx *bar() const { return m_bar; }
    int currentRow() const { return m_row; }
    bool fieldsReadOnly() const { return m_readOnly; }
    QSize sizeHint() const override { return {900, 600}; }

protected:
    bool loadStep() override;
    void initStep() override;
    bool queryClose() override;

private:
    void applyFind(const QString &text);
    void setCurrent(int row);
    void refresh();
    void setFieldsReadOnly(bool on);
    void browse();
    void add();
    void modify();
    void remove();
    bool save();
    void cancel();

    Customers m_logic;
    FindProxy *m_proxy = nullptr;
    mypageframe *m_pages;
    FindRow *m_findBrowse;
    FindRow *m_findDetail;
    listgrid *m_browse;
    listgrid *m_detail;
    QHash<QString, inputtext *> m_fields;
    myeditbox *m_remark;
    bottom_jbxx *m_bar;
    int m_row = -1;
    bool m_readOnly = true;
    bool m_loading = false;
    bool m_mayMaintain = false;
};

} // namespace rv::masterdata
