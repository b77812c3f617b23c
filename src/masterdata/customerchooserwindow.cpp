/*
 * Shows the customers in a filtered grid and hands back the chosen key as the window's result.
 * loadStep() reads the list, and initStep() presets the result and marks the first row. Typing
 * goes through applyFind(), while the choose button, Enter and a double click all end in choose().
 * The grid counts the proxy's rows and CustomerChooser its own, so a row number has to be mapped
 * between them.
 */
#include "masterdata/customerchooserwindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "masterdata/mdwidgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace rv::masterdata {

QWidget *CustomerChooserWindow::openForm(const QVariantList &)
{
    (new CustomerChooserWindow)->open();
    return nullptr;
}

// Members are initialised in the order the class declares them. m_choice must stay declared before
// m_proxy, whose constructor is given that pointer.
CustomerChooserWindow::CustomerChooserWindow(QWidget *parent)
    : tfrom(parent)
    , m_choice(new CustomerChooser(this))
    , m_proxy(new FindProxy(m_choice, [this](int r) { return m_choice->shown(r); }, this))
    , m_find(new FindRow(this))
    , m_list(new listgrid(this))
    , m_choose(new mycommand(QStringLiteral("选择"), this))
    , m_close(new mycommand(QStringLiteral("关闭"), this))
{
    setObjectName(forms::CustomerChooser);
    setWindowTitle(QStringLiteral("选择客户"));
    setWindowIconOf(this);
    m_choose->setObjectName(QStringLiteral("choose"));
    m_close->setObjectName(QStringLiteral("close"));
    for (QPushButton *b : {m_choose, m_close})
        b->setMinimumWidth(84);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_choose);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_find);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    m_list->setModel(m_proxy);
    m_list->setAllowCellSelection(false);
    m_list->setColumnWidth(0, 130);
    m_list->setColumnWidth(1, 240);
    m_list->horizontalHeader()->setStretchLastSection(true);

    connect(m_find, &FindRow::findChanged, this, &CustomerChooserWindow::applyFind);
    connect(m_choose, &QPushButton::clicked, this, &CustomerChooserWindow::choose);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Esc leaves the chooser as its button does.
    pressByKeys(this, m_close, QKeySequence(Qt::Key_Escape));
    connect(m_list, &mygrid::enterPressed, this, &CustomerChooserWindow::choose);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &CustomerChooserWindow::choose);
}

// The base step runs first, and the list is not read if it refuses. A failed read is reported
// here, and the false passes it on to the caller.
bool CustomerChooserWindow::loadStep()
{
    if (!tfrom::loadStep())
        return false;
    if (!m_choice->read()) {
        ui().message(QStringLiteral("读取数据失败!"), QStringLiteral("提示"), MsgIcon::Warning);
        return false;
    }
    return true;
}

// Replaces the base opening: no task-bar page.
void CustomerChooserWindow::initStep()
{
    connecttest();
    // Stands until choose() replaces it, so leaving by the close button or Esc returns 0, meaning
    // no customer.
    setResult(0);
    m_proxy->refilter();
    // Marks the first row so that Enter can choose at once. With no rows the index is invalid,
    // which choose() allows for.
    m_list->setCurrentIndex(m_proxy->index(0, 0));
}

void CustomerChooserWindow::applyFind(const QString &text)
{
    // The text must be set before refilter(), because shown() compares against it. The first row
    // is marked last, as the row current until then may have been filtered out.
    m_choice->setFindText(text);
    l_cxstr = m_choice->findText();
    m_proxy->refilter();
    m_list->setCurrentIndex(m_proxy->index(0, 0));
}

void CustomerChooserWindow::choose()
{
    const QModelIndex cur = m_list->currentIndex();
    // If a search leaves only the list's third customer, the grid shows it as row 0; mapToSource()
    // turns that into 2, the row chosen() needs. With no current row, -1 is passed.
    setResult(m_choice->chosen(cur.isValid() ? m_proxy->mapToSource(cur).row() : -1));
    close();
}

} // namespace rv::masterdata
