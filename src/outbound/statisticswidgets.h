#pragma once
// Controls the two statistics windows share: the heading, the date range row
// and the grid bound to a statistics model.
#include "fenkclass/listfields.h"
#include "outbound/statisticsquery.h"

#include <QWidget>

class QLabel;

class QAbstractItemModel;

namespace rv {
class listgrid;
class mycheck;
class rq;
} // namespace rv

namespace rv::outbound {

class StatisticsModel;

// "日期" (ticked), the from-date, "至" and the to-date, both on today.
class DateRangeRow : public QWidget {
    Q_OBJECT
public:
    explicit DateRangeRow(QWidget *parent = nullptr);
    DateRange range() const;
    mycheck *check() const { return m_check; }
    rq *from() const { return m_from; }
    rq *to() const { return m_to; }

private:
    mycheck *m_check;
    rq *m_from;
    rq *m_to;
};

// A read-only list grid over the model, browsing by row, with the widths of
// the fields' grid columns.
listgrid *statisticsGrid(QAbstractItemModel *model, ListFields fields, QWidget *parent);
// Tab goes from first through the widgets in the order given.
void chainTabOrder(QWidget *first, const QList<QWidget *> &next);
// Goes to the first row, when there is one.
void showFirstRow(listgrid *grid);

// The statistics windows stand maximised in the main window.
QWidget *standMaximised(QWidget *w);

} // namespace rv::outbound
