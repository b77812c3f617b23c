/*
 * Builds the query window over one MaterialUsage object and passes its buttons on to it. The
 * constructor lays out filters, buttons and grid and makes the connections; runQuery() gathers the
 * controls into a UsageQuery for the logic object, whose rows feed the grid. The same query runs
 * from shownStep(), from the query button and on Enter in the search box. Print and export go
 * straight to the logic object and show the outcome it returns.
 */
#include "outbound/materialusagewindow.h"
#include "fenkclass/banner.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "outbound/statisticsmodel.h"
#include "outbound/statisticswidgets.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rv::outbound {

QWidget *MaterialUsageWindow::openForm(const QVariantList &args)
{
    return standMaximised(tfrom::openNew(new MaterialUsageWindow(MaterialUsage::modeOf(args))));
}

// m_logic has to stay declared before m_model, which is initialised from it. The rows belong to
// m_logic through a unique_ptr, so m_model is a borrowed pointer and must not be deleted here.
MaterialUsageWindow::MaterialUsageWindow(UsageMode mode, QWidget *parent)
    : tfrom(parent)
    , m_logic(mode)
    , m_model(m_logic.rows())
    , m_dates(new DateRangeRow(this))
    , m_search(new inputtext(this))
    , m_materials(new QButtonGroup(this))
    , m_status(new tlabel(QStringLiteral("准备就绪"), this))
    , m_query(new mycommand(QStringLiteral("查询"), this))
    , m_print(new mycommand(QStringLiteral("打印"), this))
    , m_export(new mycommand(QStringLiteral("To Excel"), this))
    , m_close(new mycommand(QStringLiteral("关闭"), this))
{
    // The window takes its mode's name before the base window's steps run.
    setObjectName(m_logic.windowName());
    setWindowTitle(m_logic.caption());
    setModal(false);
    setTaskBarWindow(true);

    m_grid = statisticsGrid(m_model, m_logic.fields(), this);
    m_search->setObjectName(QStringLiteral("search"));
    // Enter in this box is connected to runQuery() below, so it is not used for moving on to the
    // next control.
    m_search->setEnterMovesOn(false);
    m_search->setMinimumWidth(180);
    m_status->setObjectName(QStringLiteral("status"));
    m_query->setObjectName(QStringLiteral("query"));
    m_print->setObjectName(QStringLiteral("print"));
    m_export->setObjectName(QStringLiteral("export"));
    m_close->setObjectName(QStringLiteral("close"));

    auto *group = new QGroupBox(this);
    auto *gl = new QHBoxLayout(group);
    gl->setContentsMargins(6, 0, 6, 0);
    const QList<std::pair<QString, MaterialChoice>> choices{{QStringLiteral("全部"), MaterialChoice::All},
                                                            {QStringLiteral("染料"), MaterialChoice::Dyes},
                                                            {QStringLiteral("辅料"), MaterialChoice::Auxiliaries}};
    for (const auto &[caption, choice] : choices) {
        auto *b = new QRadioButton(caption, group);
        // The enum value is the button's id, and currentQuery() casts the checked id back to a
        // MaterialChoice: 染料 has id 1, which is Dyes.
        m_materials->addButton(b, int(choice));
        gl->addWidget(b);
    }
    // With one option checked from the start and the group exclusive, checkedId() has no -1 to
    // give to currentQuery().
    m_materials->button(int(MaterialChoice::Dyes))->setChecked(true);
    // Tab stops at the chosen option only; the arrow keys move between them.
    const auto tabStop = [this] {
        for (QAbstractButton *b : m_materials->buttons())
            b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // Needed once by hand, because the default option was checked before the signal was connected.
    tabStop();
    connect(m_materials, &QButtonGroup::buttonToggled, this, tabStop);

    auto *filters = new QHBoxLayout;
    filters->addWidget(m_dates);
    filters->addSpacing(12);
    filters->addWidget(new tlabel(QStringLiteral("查询内容"), this));
    filters->addWidget(m_search, 1);
    filters->addSpacing(12);
    filters->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    for (QPushButton *b : {m_query, m_print, m_export, m_close})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(titleBanner(m_logic.caption(), this));
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);

    // Keyboard order as the controls stand: filters left to right, buttons, grid.
    QList<QWidget *> order{m_search};
    for (QAbstractButton *b : m_materials->buttons())
        order << b;
    order << m_query << m_print << m_export << m_close << m_grid;
    chainTabOrder(m_dates->check(), order);

    connect(m_query, &QPushButton::clicked, this, &MaterialUsageWindow::runQuery);
    connect(m_search, &QLineEdit::returnPressed, this, &MaterialUsageWindow::runQuery);
    connect(m_print, &QPushButton::clicked, this, [this] { m_logic.print().show(); });
    connect(m_export, &QPushButton::clicked, this, [this] { m_logic.exportWorkbook().show(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// The focus is set after the base step, so that the search box has the last word.
void MaterialUsageWindow::initStep()
{
    baseInitStep();
    m_search->setFocus();
}

void MaterialUsageWindow::shownStep()
{
    runQuery();
}

UsageQuery MaterialUsageWindow::currentQuery() const
{
    return {m_dates->range(), m_search->text(), MaterialChoice(m_materials->checkedId())};
}

void MaterialUsageWindow::runQuery()
{
    connecttest();
    Outcome failed;
    {
        BusyScope busy(this);
        // The inner block ends the busy state before show() can put up a message; the outcome is
        // declared outside so that it outlives the block.
        failed = m_logic.query(currentQuery());
    }
    failed.show();
    // Reached after a failed query too, since show() does not end the method.
    showFirstRow(m_grid);
}

} // namespace rv::outbound
