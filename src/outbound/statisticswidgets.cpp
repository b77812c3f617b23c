/*
 * Builds the parts the statistics windows have in common: a row of date controls that range()
 * reads into a DateRange, a grid set up over a given model, and helpers for the window state, the
 * first row and the tab order.
 */
#include "outbound/statisticswidgets.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/rq.h"
#include "outbound/statisticsmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiSubWindow>

namespace rv::outbound {

DateRangeRow::DateRangeRow(QWidget *parent)
    : QWidget(parent)
    , m_check(new mycheck(QStringLiteral("日期"), this))
    , m_from(new rq(this))
    , m_to(new rq(this))
{
    m_check->setObjectName(QStringLiteral("dateCheck"));
    m_check->setChecked(true);
    m_from->setObjectName(QStringLiteral("fromDate"));
    m_to->setObjectName(QStringLiteral("toDate"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_check);
    l->addWidget(m_from);
    l->addWidget(new tlabel(QStringLiteral("至"), this));
    l->addWidget(m_to);
}

DateRange DateRangeRow::range() const
{
    return {m_check->isChecked(), m_from->date(), m_to->date()};
}

listgrid *statisticsGrid(QAbstractItemModel *model, ListFields fields, QWidget *parent)
{
    auto *grid = new listgrid(parent);
    grid->setObjectName(QStringLiteral("grid"));
    // The model goes in before the widths, as the grid has no columns to size until then.
    grid->setModel(model);
    grid->setAllowCellSelection(false);
    setGridWidths(grid, fields);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QWidget *standMaximised(QWidget *w)
{
    if (w)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            sub->showMaximized();
    return w;
}

void showFirstRow(listgrid *grid)
{
    // An empty grid, or one without a model, keeps its current index.
    if (grid->model() && grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
}

void chainTabOrder(QWidget *first, const QList<QWidget *> &next)
{
    // Links neighbours pairwise: first A with next B, C sets A to B, then B to C.
    QWidget *previous = first;
    for (QWidget *w : next) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace rv::outbound
