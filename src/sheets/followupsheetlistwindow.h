#pragma once
// The follow-up sheet list (jld_gl): dosing, repair and auxiliary sheets by
// kind, date and free text, the sheet's print rows, the follow-up editor,
// delete and print.
#include "sheets/sheetlistwindow.h"

class QComboBox;

namespace rv::sheets {

class FollowUpSheetListWindow : public SheetListWindow {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit FollowUpSheetListWindow(QWidget *parent = nullptr);

    // "全部", "加料单", "加修单", "辅助工艺单".
    QComboBox *kindBox() const { return m_kind; }

protected:
    ListFilter filter() const override;

private:
    QComboBox *m_kind;
};


} // namespace rv::sheets
