/*
 * Builds the window's controls and routes the buttons to actions on one OutboundList, which holds
 * the rows and the query that produced them. Searching copies the controls into an OutboundQuery,
 * runs it and then calls showList, which sets the captions, the buttons and the tick column from
 * the kept query. The actions therefore follow the query last run, not the radio buttons as they
 * now stand. Those that may change stored data end in refresh, which runs the kept query again.
 */
#include "outbound/outboundlistwindow.h"
#include "core/forms.h"

#include "core/uiservices.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/rq.h"
#include "fenkclass/showoutcome.h"
#include "masterdata/masterdata.h"
#include "outbound/outbound.h"
#include "outbound/outboundsheetwindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace rv::outbound {

namespace {

const QString kTitle = QStringLiteral("提示");
// Shown by the button actions that need a current row, when there is none or its key field is
// blank.
const QString kNoCurrent = QStringLiteral("请先在需要修改的行内点击一下,然后再点此按钮!");

} // namespace

// The arguments are ignored; each call makes a new window and hands it to the base class to open.
QWidget *OutboundListWindow::openForm(const QVariantList &)
{
    return tfrom::openNew(new OutboundListWindow);
}

OutboundListWindow::OutboundListWindow(QWidget *parent)
    : tfrom(parent)
    , m_list(new OutboundList(this))
{
    setObjectName(forms::Outbound);
    setWindowTitle(QStringLiteral("出库单管理"));
    setModal(false);
    setTaskBarWindow(true);

    auto *heading = new QLabel(QStringLiteral("出库管理"), this);
    QFont hf = heading->font();
    hf.setPointSize(hf.pointSize() + 6);
    hf.setBold(true);
    heading->setFont(hf);

    auto *modeBox = new QGroupBox(this);
    m_bySheet = new QRadioButton(QStringLiteral("按工艺单 "), modeBox);
    m_byOutbound = new QRadioButton(QStringLiteral("按出库单"), modeBox);
    auto *modeLayout = new QHBoxLayout(modeBox);
    modeLayout->addWidget(m_bySheet);
    modeLayout->addWidget(m_byOutbound);
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_bySheet);
    modes->addButton(m_byOutbound);
    // Checked before the signals are connected, so modeChosen does not run for it. The call at the
    // end of the constructor brings the other controls into line.
    m_bySheet->setChecked(true);

    // These three exclude each other only through being radio buttons with the same parent; they
    // have no QButtonGroup as the two modes have. modeChosen relies on this when it clears all
    // three.
    auto *filterBox = new QGroupBox(this);
    m_open = new QRadioButton(QStringLiteral("未结案"), filterBox);
    m_closed = new QRadioButton(QStringLiteral("已结案"), filterBox);
    m_all = new QRadioButton(QStringLiteral("全部"), filterBox);
    auto *filterLayout = new QHBoxLayout(filterBox);
    filterLayout->addWidget(m_open);
    filterLayout->addWidget(m_closed);
    filterLayout->addWidget(m_all);
    m_open->setChecked(true);

    m_sheetDate = new mycheck(QStringLiteral("工艺单日期"), this);
    m_sheetFrom = new rq(this);
    m_sheetTo = new rq(this);
    m_outboundDate = new mycheck(QStringLiteral("出库单日期"), this);
    m_outFrom = new rq(this);
    m_outTo = new rq(this);
    m_sheetDate->setChecked(false);
    m_outboundDate->setChecked(true);

    auto *customerLabel = new QLabel(QStringLiteral("客户"), this);
    m_customer = new inputtext(this);
    m_customer->setUpperCase(false);
    m_choose = new mycommand(QStringLiteral("..."), this);
    m_choose->setFixedWidth(32);

    auto *options = new QHBoxLayout;
    options->addWidget(modeBox);
    options->addWidget(filterBox);
    options->addStretch(1);
    auto *dates = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(m_sheetDate), static_cast<QWidget *>(m_sheetFrom),
                       static_cast<QWidget *>(new QLabel(QStringLiteral("-"), this)), static_cast<QWidget *>(m_sheetTo)})
        dates->addWidget(w);
    dates->addSpacing(24);
    for (QWidget *w : {static_cast<QWidget *>(m_outboundDate), static_cast<QWidget *>(m_outFrom),
                       static_cast<QWidget *>(new QLabel(QStringLiteral("-"), this)), static_cast<QWidget *>(m_outTo)})
        dates->addWidget(w);
    dates->addStretch(1);
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(customerLabel);
    customerRow->addWidget(m_customer);
    customerRow->addWidget(m_choose);
    customerRow->addStretch(1);
    m_customer->setMinimumWidth(260);
    auto *query = new QVBoxLayout;
    query->addLayout(options);
    query->addLayout(dates);
    query->addLayout(customerRow);

    m_query = new mycommand(QStringLiteral("查询"), this);
    m_make = new mycommand(QStringLiteral("生成出库单"), this);
    m_closing = new mycommand(QStringLiteral("改结案状态"), this);
    m_delete = new mycommand(QStringLiteral("删除出库单"), this);
    m_print = new mycommand(QStringLiteral("打印"), this);
    m_export = new mycommand(QStringLiteral(" To Excel"), this);
    m_exit = new mycommand(QStringLiteral("退出"), this);
    auto *buttons = new QHBoxLayout;
    for (mycommand *b : {m_query, m_make, m_closing, m_delete, m_print, m_export, m_exit})
        buttons->addWidget(b);
    buttons->addStretch(1);

    m_count = new QLabel(m_list->countText(), this);

    m_grid = new listgrid(this, false);
    m_grid->setModel(m_list);
    m_grid->setAllowCellSelection(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(query);
    layout->addLayout(buttons);
    layout->addWidget(m_count);
    layout->addWidget(m_grid, 1);

    setTabOrder(m_customer, m_choose);
    setTabOrder(m_choose, m_query);

    // A switch of mode toggles both buttons, so modeChosen runs twice. It reads nothing but
    // m_bySheet, so the second run gives the same result.
    connect(m_bySheet, &QRadioButton::toggled, this, [this] { modeChosen(); });
    connect(m_byOutbound, &QRadioButton::toggled, this, [this] { modeChosen(); });
    connect(m_choose, &QPushButton::clicked, this, [this] { chooseCustomer(); });
    connect(m_query, &QPushButton::clicked, this, [this] { runQuery(); });
    connect(m_make, &QPushButton::clicked, this, [this] { makeOrChange(); });
    connect(m_closing, &QPushButton::clicked, this, [this] { changeClosing(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteSheet(); });
    connect(m_print, &QPushButton::clicked, this, [this] { printSheet(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportList(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { close(); });
    // A click on the tick box, or Space on the current row, ticks the row or
    // takes its tick off.
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        // The window takes column 0 for the ticks here, in toggleTick and in showList; moving the
        // tick column means changing all three.
        if (i.column() == 0)
            toggleTick(i.row());
    });
    // WidgetShortcut limits the key to the grid's own focus, so a space typed in the customer box
    // stays text. With no current row toggleTick gets -1, for which the model gives no valid
    // index, and nothing happens.
    new QShortcut(QKeySequence(Qt::Key_Space), m_grid, [this] { toggleTick(currentRow()); }, Qt::WidgetShortcut);

    m_openEditor = [](const OutboundSheet &sheet) { openOutboundEditor(sheet); };
    modeChosen();
}

QRadioButton *OutboundListWindow::filterOption(ClosingFilter f) const
{
    switch (f) {
    case ClosingFilter::Open:
        return m_open;
    case ClosingFilter::Closed:
        return m_closed;
    case ClosingFilter::All:
        return m_all;
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

bool OutboundListWindow::loadStep()
{
    // Unlike the base window, no connection test.
    return true;
}

void OutboundListWindow::initStep()
{
    baseInitStep();
}

// The first list appears without a click. With the controls as built it asks for open process
// sheets, with no limit on the sheet date and no customer.
void OutboundListWindow::shownStep()
{
    runQuery();
}

// Enables the controls that belong to the chosen mode and resets the closing filter: by sheet it
// goes back to open, by outbound sheet none is chosen. The list and the buttons stay as they are
// until the next query, because they belong to the kept one.
void OutboundListWindow::modeChosen()
{
    const bool bySheet = m_bySheet->isChecked();
    m_sheetDate->setEnabled(bySheet);
    m_sheetFrom->setEnabled(bySheet);
    m_sheetTo->setEnabled(bySheet);
    for (QRadioButton *b : {m_open, m_closed, m_all})
        b->setEnabled(bySheet);
    m_outboundDate->setEnabled(!bySheet);
    m_outFrom->setEnabled(!bySheet);
    m_outTo->setEnabled(!bySheet);
    // Leaving no closing option chosen takes the group's exclusiveness off.
    for (QRadioButton *b : {m_open, m_closed, m_all})
        b->setAutoExclusive(false);
    m_open->setChecked(bySheet);
    m_closed->setChecked(false);
    m_all->setChecked(false);
    // Exclusiveness has to come back on, or later clicks could leave two closing options chosen at
    // once.
    for (QRadioButton *b : {m_open, m_closed, m_all})
        b->setAutoExclusive(true);
}

// Copies every control, the disabled ones included, so the mode decides which values matter. With
// no closing option chosen, as in outbound mode, the filter falls through to Open. The customer
// text goes in untrimmed, since the trimming is left to the run.
OutboundQuery OutboundListWindow::queryOfControls() const
{
    OutboundQuery q;
    q.mode = m_byOutbound->isChecked() ? QueryMode::ByOutbound : QueryMode::BySheet;
    q.filter = m_closed->isChecked() ? ClosingFilter::Closed : m_all->isChecked() ? ClosingFilter::All : ClosingFilter::Open;
    q.bySheetDate = m_sheetDate->isChecked();
    q.sheetFrom = m_sheetFrom->date();
    q.sheetTo = m_sheetTo->date();
    q.byOutboundDate = m_outboundDate->isChecked();
    q.outboundFrom = m_outFrom->date();
    q.outboundTo = m_outTo->date();
    q.customer = m_customer->text();
    return q;
}

void OutboundListWindow::runQuery()
{
    {
        // The inner block ends the busy state before showList touches the grid.
        BusyScope busy(this);
        m_list->run(queryOfControls());
    }
    showList();
}

// Repeats the kept query rather than reading the controls, so a date or customer typed but not yet
// searched for does not change the list after an edit or a deletion.
void OutboundListWindow::refresh()
{
    {
        BusyScope busy(this);
        m_list->refresh();
    }
    showList();
}

// Must follow each run of the query, as the buttons and the tick column depend on its mode and
// filter.
void OutboundListWindow::showList()
{
    const ListButtons b = buttonsAfter(m_list->keptQuery());
    m_make->setText(b.makeCaption);
    m_make->setEnabled(b.makeEnabled);
    m_closing->setEnabled(b.closingEnabled);
    m_delete->setEnabled(b.deleteEnabled);
    m_print->setEnabled(b.printEnabled);
    m_grid->setColumnHidden(0, !b.tickShown);
    m_count->setText(m_list->countText());
    if (m_list->rowCount() > 0)
        m_grid->setCurrentIndex(m_list->index(0, b.tickShown ? 0 : 1));
    m_grid->resizeColumnsToContents();
}

// Gives -1 for no current cell and for a row beyond those the model now holds; the callers test
// for this before they read a row.
int OutboundListWindow::currentRow() const
{
    const int r = m_grid->currentIndex().row();
    return r >= 0 && r < m_list->rowCount() ? r : -1;
}

void OutboundListWindow::toggleTick(int row)
{
    const QModelIndex tick = m_list->index(row, 0);
    // The model's flags decide whether a row can be ticked, so Space and the mouse obey the same
    // rule.
    if (tick.isValid() && (m_list->flags(tick) & Qt::ItemIsUserCheckable))
        m_list->setTicked(row, !m_list->row(row).ticked);
}

// No current row, a field the mode does not have and a blank value all give empty text, so callers
// need one test for all three. By sheet, for example, rows have no chdh.
QString OutboundListWindow::currentText(const QString &field) const
{
    const int r = currentRow();
    return r < 0 ? QString() : m_list->row(r).text(field).trimmed();
}

void OutboundListWindow::chooseCustomer()
{
    bool opened = false;
    const int khid = masterdata::chooseCustomer(&opened);
    // When the chooser did not open, or closed without a customer, the text already in the box
    // stays.
    if (!opened || khid <= 0)
        return;
    const QString name = OutboundList::customerName(khid);
    if (!name.isEmpty())
        m_customer->setText(name);
}

void OutboundListWindow::makeOrChange()
{
    // The branch follows the mode of the rows on show. Had the radio button been asked, switching
    // it without a new query would read ticks from a list of outbound rows.
    if (m_list->mode() == QueryMode::BySheet) {
        QList<EditorLine> lines;
        const Outcome taken = m_list->newSheetLines(&lines);
        showOutcome(taken, this);
        if (!taken.ok)
            return;
        m_openEditor(OutboundSheet::forNew(lines, QDate::currentDate()));
    } else {
        const QString chdh = currentText(QStringLiteral("chdh"));
        if (chdh.isEmpty()) {
            ui().message(kNoCurrent, kTitle, MsgIcon::Warning);
            return;
        }
        OutboundSheet sheet;
        // The current row only supplies the number; the editor gets all the listed rows of that
        // outbound sheet.
        const Outcome read = OutboundSheet::forChange(m_list->sheetLines(chdh), &sheet);
        showOutcome(read, this);
        if (!read.ok)
            return;
        m_openEditor(sheet);
    }
    // Relies on the editor being modal: the call above returns when it is closed, so the list read
    // here includes what was saved. It also runs when the user saved nothing.
    refresh();
}

void OutboundListWindow::changeClosing()
{
    const int r = currentRow();
    const QString gydh = currentText(QStringLiteral("gydh"));
    if (r < 0 || gydh.isEmpty()) {
        ui().message(kNoCurrent, kTitle, MsgIcon::Warning);
        return;
    }
    // row returns a copy, which the reference keeps alive to the end of the method, so it does not
    // depend on the model's storage.
    const ListRow &row = m_list->row(r);
    // Filled by closingChange; its question and new state are used only after the check has
    // allowed the change.
    ClosingChange c;
    const Outcome allowed = closingChange(gydh, row.kysl, row.text(QStringLiteral("ja")), &c);
    showOutcome(allowed, this);
    if (!allowed.ok)
        return;
    // The operator confirms the change the check describes.
    if (!ui().question(c.question, QStringLiteral("请确认")))
        return;
    OutboundList::setClosing(gydh, c.newState);
    refresh();
}

void OutboundListWindow::deleteSheet()
{
    const QString chdh = currentText(QStringLiteral("chdh"));
    if (chdh.isEmpty()) {
        ui().message(kNoCurrent, kTitle, MsgIcon::Warning);
        return;
    }
    // The question names the outbound sheet because all its rows go, not just the current one.
    if (!ui().question(QStringLiteral("确实要删除出库单吗？\n\n单号:") + chdh, QStringLiteral("确认删除")))
        return;
    showOutcome(OutboundList::deleteOutbound(chdh), this);
    // Runs after a failure too, so the list shows what the database holds.
    refresh();
}

void OutboundListWindow::printSheet()
{
    const QString chdh = currentText(QStringLiteral("chdh"));
    if (chdh.isEmpty()) {
        ui().message(kNoCurrent, kTitle, MsgIcon::Warning);
        return;
    }
    // Prints by number from the database, not from the listed rows. Nothing stored changes, so no
    // refresh follows.
    prtchd(chdh).show();
}

void OutboundListWindow::exportList()
{
    // Exports the rows of the kept query, whatever the controls now say; the window title becomes
    // the name of the workbook's sheet.
    m_list->exportWorkbook(windowTitle(), QDateTime::currentDateTime()).show();
}

} // namespace rv::outbound
