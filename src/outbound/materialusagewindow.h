#pragma once
// The material-usage window (sjtj), in detail (sjtj_mx) or summary (sjtj_hz)
// mode: date range, search text, material option, the grid and its buttons.
#include "fenkclass/tfrom.h"
#include "outbound/materialusage.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace rv {
class inputtext;
class listgrid;
} // namespace rv

namespace rv::outbound {

class DateRangeRow;
class StatisticsModel;

class MaterialUsageWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form: p1 0 the detail, 1 the summary.
    static QWidget *openForm(const QVariantList &args);
    explicit MaterialUsageWindow(UsageMode mode, QWidget *parent = nullptr);

    MaterialUsage &logic() { return m_logic; }
    UsageRows *model() const { return m_model; }
    DateRangeRow *dates() const { return m_dates; }
    inputtext *searchBox() const { return m_search; }
    QButtonGroup *materialGroup() const { return m_materials; }
    listgrid *grid() const { return m_grid; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *queryButton() const { return m_query; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *closeButton() const { return m_close; }
    QSize sizeHint() const override { return {900, 600}; }

    // "查询": the controls' query over the grid.
    void runQuery();

protected:
    void initStep() override;
    void shownStep() override;

private:
    UsageQuery currentQuery() const;

    MaterialUsage m_logic;
    UsageRows *m_model;
    DateRangeRow *m_dates;
    inputtext *m_search;
    QButtonGroup *m_materials;
    listgrid *m_grid;
    QLabel *m_status;
    QPushButton *m_query;
    QPushButton *m_print;
    QPushButton *m_export;
    QPushButton *m_close;
};

} // namespace rv::outbound
