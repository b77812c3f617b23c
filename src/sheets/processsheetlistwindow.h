#pragma once
// The process-sheet list (gyd_gl): process sheets by date, free text and
// machine, the sheet's print rows, its attached dosing sheets, the editor,
// delete, print, the deletion of old sheets and the sheet layout's designer.
#include "sheets/sheetlistwindow.h"

namespace rv::sheets {

class ProcessSheetListWindow : public SheetListWindow {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit ProcessSheetListWindow(QWidget *parent = nullptr);

    inputtext *machineBox() const { return m_machine; }
    // Page 3: the dosing sheets of the current process sheet.
    listgrid *dosingGrid() const { return m_dosingGrid; }
    ListRowsModel *dosingModel() const { return m_dosing; }
    SheetDetail *dosingDetail() const { return m_dosingDetail; }
    mycommand *cleanupButton() const { return m_cleanup; }
    mycommand *designButton() const { return m_design; }

protected:
    void initStep() override;
    ListFilter filter() const override;
    void pageShown(int index) override;

private:
    void showDosingSheets();
    void showDosingSheet();

    inputtext *m_machine;
    listgrid *m_dosingGrid;
    ListRowsModel *m_dosing;
    SheetDetail *m_dosingDetail;
    mycommand *m_cleanup;
    mycommand *m_design;
};


} // namespace rv::sheets
