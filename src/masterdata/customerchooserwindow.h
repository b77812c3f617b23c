#pragma once
// The customer chooser (pf_kh): a modal list of the live customers.
#include "fenkclass/tfrom.h"
#include "masterdata/customerchooser.h"

class QPushButton;

namespace rv {
class listgrid;
} // namespace rv

namespace rv::masterdata {

class FindProxy;
class FindRow;

// The read-only chooser of the live customers; returns khid, 0 for none.
class CustomerChooserWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form: modal, null once it has gone.
    static QWidget *openForm(const QVariantList &args);
    explicit CustomerChooserWindow(QWidget *parent = nullptr);

    CustomerChooser &choice() { return *m_choice; }
    listgrid *list() const { return m_list; }
    FindRow *findRow() const { return m_find; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *closeButton() const { return m_close; }
    QSize sizeHint() const override { return {560, 440}; }

protected:
    bool loadStep() override;
    void initStep() override;

private:
    void applyFind(const QString &text);
    void choose();

    CustomerChooser *m_choice;
    FindProxy *m_proxy;
    FindRow *m_find;
    listgrid *m_list;
    QPushButton *m_choose;
    QPushButton *m_close;
};

} // namespace rv::masterdata
