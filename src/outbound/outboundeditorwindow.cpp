/*
 * Edits one outbound sheet in a modal window. The window keeps its own copy in m_sheet, the grid's
 * model is built on that copy, and LineDelegate supplies the cell editors. save() first commits
 * the open cell, then has the sheet store itself, prints it if asked and closes; cancelling closes
 * without saving.
 */
#include "outbound/outboundeditorwindow.h"

#include "core/uiservices.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/rq.h"
#include "outbound/outbound.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace rv::outbound {

namespace {

// The editors of the quantity (digits and one decimal) and closing columns.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The closing column offers just the two states; the other columns keep the default editor,
    // with limits added for the quantity and the product name.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() == OutboundSheetRows::Ja) {
            auto *box = new QComboBox(parent);
            box->addItems({closedState(), openState()});
            return box;
        }
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            // At most six digits and one decimal can be typed: "123456.7" passes, "1234567" and
            // "1.25" are refused. An empty text and "12." match as well, so the model can receive
            // both.
            if (index.column() == OutboundSheetRows::Chsl)
                line->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("\\d{0,6}(\\.\\d?)?")), line));
            else if (index.column() == OutboundSheetRows::Cpmc)
                line->setMaxLength(100);
        }
        return w;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            box->setCurrentText(index.data(Qt::EditRole).toString());
            return;
        }
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.column() == OutboundSheetRows::Chsl) {
            // The quantity as it is held, without separators.
            line->setText(index.data(Qt::EditRole).toString());
            // With everything selected, the first digit typed replaces the old quantity.
            line->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            model->setData(index, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

OutboundEditorWindow::OutboundEditorWindow(const OutboundSheet &sheet, QWidget *parent)
    : tfrom(parent)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("chgl_1"));
    setWindowTitle(QStringLiteral("生成出库单"));
    setModal(true);

    m_customer = new QLabel(m_sheet.customer(), this);
    m_date = new rq(this);
    // A valid sheet date is shown as it is; otherwise the sheet takes the day the control starts
    // with, so both agree from the beginning. dateChanged is connected only later, so this step
    // does not write back through it.
    if (m_sheet.date().isValid())
        m_date->setValue(m_sheet.date());
    else
        m_sheet.setDate(m_date->date());
    m_number = new QLabel(m_sheet.numberText(), this);

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("客户名称 : "), this));
    head->addWidget(m_customer, 1);
    head->addWidget(new QLabel(QStringLiteral("出库日期:"), this));
    head->addWidget(m_date);
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("单    号:"), this));
    head->addWidget(m_number);

    // The model gets the address of m_sheet, the same object that the date control updates and
    // save() stores.
    m_rows = new OutboundSheetRows(&m_sheet, this);
    m_grid = new mygrid(this);
    m_grid->setModel(m_rows);
    m_grid->setReadOnly(false);
    m_grid->setItemDelegate(new LineDelegate(m_grid));
    // Editing starts as soon as a cell becomes current, without a double click or a key.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(OutboundSheetRows::Cpmc, QHeaderView::Stretch);
    m_grid->setColumnWidth(OutboundSheetRows::Gydh, 140);
    m_grid->setColumnWidth(OutboundSheetRows::Kysl, 100);
    m_grid->setColumnWidth(OutboundSheetRows::Chsl, 100);
    m_grid->setColumnWidth(OutboundSheetRows::Ja, 80);

    m_printOnSave = new mycheck(QStringLiteral("保存时打印"), this);
    m_printOnSave->setChecked(true);
    m_save = new mycommand(QStringLiteral("确定 "), this);
    m_cancel = new mycommand(QStringLiteral("取消"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_printOnSave);
    bottom->addStretch(1);
    bottom->addWidget(m_save);
    bottom->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &d) { m_sheet.setDate(d); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
    // Starts at the first line's quantity; a sheet without lines has no cell to make current.
    if (m_rows->rowCount() > 0)
        m_grid->setCurrentIndex(m_rows->index(0, OutboundSheetRows::Chsl));
}

// Nothing to load: the sheet came in through the constructor.
bool OutboundEditorWindow::loadStep()
{
    return true;
}

void OutboundEditorWindow::save()
{
    // A cell still being edited is left first (its editor commits on
    // losing the focus), so its value counts.
    m_save->setFocus();
    QString message;
    // On failure the window stays open with the sheet as edited, so the entry can be corrected and
    // saved again.
    if (m_sheet.save(&message) != OutboundSheet::SaveResult::Saved) {
        ui().message(message, QStringLiteral("提示"), MsgIcon::Warning);
        return;
    }
    // Read again after saving, so that the label and the print use the number the sheet was stored
    // under.
    m_number->setText(m_sheet.numberText());
    // The sheet is stored by now: whatever the print's outcome, the completion message follows and
    // the window closes.
    if (m_printOnSave->isChecked())
        prtchd(m_sheet.number()).show();
    ui().message(QStringLiteral("完成"), QStringLiteral("完成"), MsgIcon::Information);
    close();
}

// The window copies the sheet, so the caller's object need not outlive this call.
void openOutboundEditor(const OutboundSheet &sheet)
{
    (new OutboundEditorWindow(sheet))->open();
}

} // namespace rv::outbound
