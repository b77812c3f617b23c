/*
 * Fills in the shared sheet list for dosing, repair and auxiliary sheets and adds a kind box to
 * its filter row. The chosen item's data goes into the filter on top of what the base window
 * collects.
 */
#include "sheets/followupsheetlistwindow.h"
#include "core/forms.h"

#include "fenkclass/controls.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/doform.h"
#include "sheets/sheetmodel.h"

#include <QBoxLayout>
#include <QPushButton>

namespace rv::sheets {

namespace {

SheetListSetup followUpSetup()
{
    SheetListSetup s;
    s.formName = forms::FollowUpSheetList;
    s.caption = QStringLiteral("加料单/加修单管理");
    s.resultPage = QStringLiteral("加料单/加修单 查询结果");
    s.detailPage = QStringLiteral("详细内容");
    s.detailTitle = QStringLiteral("加料单");
    s.editorForm = forms::FollowUpSheet;
    s.addRight = QStringLiteral("b31");
    s.deleteRight = QStringLiteral("b32");
    s.modifyRight = QStringLiteral("b33");
    s.deleteLead = QStringLiteral("准备删除以下单据:");
    s.editorOpen = QStringLiteral("加料单录入的窗口已打开\n\n请先关闭'加料单录入'窗口!");
    return s;
}

} // namespace

FollowUpSheetListWindow::FollowUpSheetListWindow(QWidget *parent)
    : SheetListWindow(followUpSetup(), parent)
    , m_kind(new mycombo(this))
{
    m_kind->setObjectName(QStringLiteral("kindBox"));
    m_kind->addItem(QStringLiteral("全部"), kEveryFollowUp);
    for (Kind k : {Kind::Dosing, Kind::Repair, Kind::Auxiliary})
        m_kind->addItem(kindName(int(k)), int(k));
    // The box goes in before the row's last item, so that item stays at the end; with 5 items it
    // is inserted at index 4.
    QBoxLayout *row = filterRow();
    row->insertWidget(row->count() - 1, m_kind);
    setTabOrder(textBox(), m_kind);
    setTabOrder(m_kind, queryButton());
}

ListFilter FollowUpSheetListWindow::filter() const
{
    ListFilter f = SheetListWindow::filter();
    // The kind comes from the item's data, not its text, so captions can change without touching
    // the query.
    f.kind = m_kind->currentData().toInt();
    return f;
}

QWidget *FollowUpSheetListWindow::openForm(const QVariantList &)
{
    return tfrom::openNew(new FollowUpSheetListWindow);
}

} // namespace rv::sheets
