#pragma once
// The outbound editor (chgl_1): one customer's rows, the outbound date, the
// quantities and closing states, the save and the print on saving.
#include "fenkclass/tfrom.h"
#include "outbound/outboundsheet.h"

class QCheckBox;
class QLabel;

namespace rv {
class mycommand;
class mygrid;
class rq;
} // namespace rv

namespace rv::outbound {

class OutboundSheetWindow : public tfrom {
    Q_OBJECT
public:
    explicit OutboundSheetWindow(const OutboundSheet &sheet, QWidget *parent = nullptr);

    OutboundSheet &sheet() { return m_sheet; }
    mygrid *grid() const { return m_grid; }
    OutboundSheetRows *rows() const { return m_rows; }
    QLabel *customerLabel() const { return m_customer; }
    QLabel *numberLabel() const { return m_number; }
    rq *datePicker() const { return m_date; }
    QCheckBox *printOnSave() const { return m_printOnSave; }
    mycommand *saveButton() const { return m_save; }
    mycommand *cancelButton() const { return m_cancel; }
    QSize sizeHint() const override { return {760, 420}; }

    void save();

protected:
    bool loadStep() override;

private:
    OutboundSheet m_sheet;
    OutboundSheetRows *m_rows;
    mygrid *m_grid;
    QLabel *m_customer;
    QLabel *m_number;
    rq *m_date;
    QCheckBox *m_printOnSave;
    mycommand *m_save;
    mycommand *m_cancel;
};

// Opens the editor modally on the sheet and returns when it has closed.
void openOutboundEditor(const OutboundSheet &sheet);

} // namespace rv::outbound
