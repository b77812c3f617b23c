#pragma once
// The output-by-shift window (cltj): date range, the sums per shift, the
// totals line and the preview.
#include "fenkclass/tfrom.h"
#include "outbound/shiftoutput.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace rv {
class listgrid;
} // namespace rv

namespace rv::outbound {

class DateRangeRow;
class StatisticsModel;

class ShiftOutputWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit ShiftOutputWindow(QWidget *parent = nullptr);

    ShiftOutput &logic() { return m_logic; }
    StatisticsModel *model() const { return m_model; }
    DateRangeRow *dates() const { return m_dates; }
    listgrid *grid() const { return m_grid; }
    QLabel *statusLabel() const { return m_status; }
    QPushButton *queryButton() const { return m_query; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *closeButton() const { return m_close; }
    // The preview that "打印" opened last, while it is open.
    QWidget *previewWindow() const { return m_preview; }
    QSize sizeHint() const override { return {700, 500}; }

    void runQuery();

protected:
    void initStep() override;

private:
    ShiftOutput m_logic;
    StatisticsModel *m_model;
    DateRangeRow *m_dates;
    listgrid *m_grid;
    QLabel *m_status;
    QPushButton *m_query;
    QPushButton *m_print;
    QPushButton *m_close;
    QPointer<QWidget> m_preview;
};

} // namespace rv::outbound
