/*
 * Shows the sums per shift for a chosen date range in a grid, with a totals line below and a print
 * preview. The date row supplies the range, m_logic runs the query and keeps the result, and
 * m_model carries that result to the grid. Opening the window runs the first query; later ones
 * come from the query button. The preview takes its data from the kept result, not from the grid.
 */
#include "outbound/shiftoutputwindow.h"
#include "core/forms.h"
#include "fenkclass/banner.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"
#include "outbound/statisticsmodel.h"
#include "outbound/statisticswidgets.h"
#include "report/previewwindow.h"
#include "report/report.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rv::outbound {

QWidget *ShiftOutputWindow::openForm(const QVariantList &)
{
    return standMaximised(tfrom::openNew(new ShiftOutputWindow));
}

// m_grid is built from m_model, so m_model must stay declared before it in the class: members are
// initialised in declaration order.
ShiftOutputWindow::ShiftOutputWindow(QWidget *parent)
    : tfrom(parent)
    , m_model(new StatisticsModel(ShiftOutput::fields(), &ShiftOutput::shownText, this))
    , m_dates(new DateRangeRow(this))
    , m_grid(statisticsGrid(m_model, ShiftOutput::fields(), this))
    , m_status(new tlabel(QStringLiteral("准备就绪"), this))
    , m_query(new mycommand(QStringLiteral("查询"), this))
    , m_print(new mycommand(QStringLiteral("打印"), this))
    , m_close(new mycommand(QStringLiteral("关闭"), this))
{
    setObjectName(forms::ShiftOutput);
    setWindowTitle(QStringLiteral("产量统计"));
    setModal(false);
    setTaskBarWindow(true);

    m_status->setObjectName(QStringLiteral("status"));
    m_query->setObjectName(QStringLiteral("query"));
    m_print->setObjectName(QStringLiteral("print"));
    m_close->setObjectName(QStringLiteral("close"));

    auto *row = new QHBoxLayout;
    row->addWidget(m_dates);
    row->addStretch(1);
    for (QPushButton *b : {m_query, m_print, m_close})
        row->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(titleBanner(QStringLiteral("产量统计"), this));
    layout->addLayout(row);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);

    chainTabOrder(m_dates->check(), {m_query, m_print, m_close, m_grid});

    connect(m_query, &QPushButton::clicked, this, &ShiftOutputWindow::runQuery);
    connect(m_print, &QPushButton::clicked, this, [this] {
        report::ReportData data;
        // The data is that of the last query, so dates changed since then don't count until it is
        // run again. After a failed query this refuses; a query that found no rows still passes.
        Outcome why = m_logic.previewData(&data);
        if (why.ok) {
            QString err;
            m_preview = report::previewReport(QStringLiteral("canliang"), data, mainFrame(), &err);
            if (!m_preview)
                why = printFailed(err);
        }
        showOutcome(why, this);
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void ShiftOutputWindow::initStep()
{
    baseInitStep();
    connecttest();
    runQuery();
    m_query->setFocus();
}

void ShiftOutputWindow::runQuery()
{
    connecttest();
    // Done before the query, which empties and refills the very result the model was bound to. On
    // failure the grid thus stays unbound.
    m_model->unbind();
    if (const Outcome failed = m_logic.query(m_dates->range()); !failed.isEmpty()) {
        failed.show();
        // No totals of an earlier query beside an empty grid.
        m_status->setText(QStringLiteral("准备就绪"));
        return;
    }
    // Rounded only after summing: two shifts of 10.40 give 21 here, not 20.
    m_status->setText(m_logic.totalsText());
    m_model->bind(m_logic.result());
    showFirstRow(m_grid);
}

} // namespace rv::outbound
