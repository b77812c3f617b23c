#include "outbound/outboundsheetwindow.h"

#include "core/uiservices.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/rq.h"
#include "fenkclass/showoutcome.h"
#include "outbound/outbound.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace rv::outbound {

OutboundSheetWindow::OutboundSheetWindow(const OutboundSheet &sheet, QWidget *parent)
    : tfrom(parent)
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("chgl_1"));
    setWindowTitle(QStringLiteral("生成出库单"));
    setModal(true);

    m_customer = new QLabel(m_sheet.customer(), this);
    m_date = new rq(this);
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

    m_rows = new OutboundSheetRows(&m_sheet, this);
    m_grid = new mygrid(this);
    m_grid->setModel(m_rows);
    m_grid->setReadOnly(false);
    // The product held to its column's width, the quantity to digits and one
    // decimal, both with their whole text selected whenever put in, so that
    // typing replaces it; the closing state a choice of its two states.
    using Box = CellColumn::Box;
    using Takes = CellColumn::Takes;
    m_grid->setCellColumn(OutboundSheetRows::Cpmc, {.box = Box::Select, .takes = Takes::Typed,
                                                    .length = OutboundSheet::productWidth, .frame = false,
                                                    .reselect = true});
    m_grid->setCellColumn(OutboundSheetRows::Chsl, {.box = Box::Select, .takes = Takes::OneDecimal, .length = 6,
                                                    .frame = false, .reselect = true});
    m_grid->setCellColumn(OutboundSheetRows::Ja, {.box = Box::Choice, .choices = {closedState(), openState()}});
    m_grid->setHighlightAlways(true);
    m_grid->setEntryKeys(true);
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
    connect(m_grid, &mygrid::enterPressed, this, [this] {
        // Enter goes on to the same cell of the next line.
        const QModelIndex at = m_grid->currentIndex();
        if (at.isValid())
            m_grid->goToCell(at.row() + 1, at.column());
    });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
    // Ctrl+S saves and Esc cancels, as in the other editors.
    pressByKeys(this, m_save, QKeySequence::Save);
    pressByKeys(this, m_cancel, QKeySequence(Qt::Key_Escape));
    if (m_rows->rowCount() > 0)
        m_grid->setCurrentIndex(m_rows->index(0, OutboundSheetRows::Chsl));
}

bool OutboundSheetWindow::loadStep()
{
    return true;
}

void OutboundSheetWindow::save()
{
    // A cell still being edited is left first (its editor commits on
    // losing the focus), so its value counts.
    m_save->setFocus();
    const Outcome saved = m_sheet.save();
    if (!saved.ok) {
        showOutcome(saved, this);
        return;
    }
    m_number->setText(m_sheet.numberText());
    if (m_printOnSave->isChecked())
        prtchd(m_sheet.number()).show();
    // The notice comes once the print has told how it went.
    showOutcome(saved, this);
    close();
}

void openOutboundEditor(const OutboundSheet &sheet)
{
    (new OutboundSheetWindow(sheet))->open();
}

} // namespace rv::outbound
