/*
 * Shows the formulas in a modal window and hands back the colour number of the picked one.
 * loadStep reads the formulas into m_choice, initStep draws the first list, and from then on a
 * change in the quick-find box runs applyFind again. applyFind keeps two lists in step: row n of
 * the grid model is the formula at index m_shown[n] of m_choice. chooseCurrent relies on that
 * pairing to get from the grid row back to the formula, so neither list may be sorted or trimmed
 * alone.
 */
#include "sheets/formulachooserwindow.h"

#include "db/session.h"
#include "fenkclass/controls.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace rv::sheets {

FormulaChooserWindow::FormulaChooserWindow(QWidget *parent)
    : tfrom(parent)
    , m_model(new QStandardItemModel(this))
    , m_grid(new listgrid(this, false))
    , m_find(new inputtext(this))
{
    setObjectName(QStringLiteral("gyd_pf"));
    setWindowTitle(QStringLiteral("选择配方"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // The number 0 stands until a choice is made, so closing the window by other means than the
    // choose button counts as a cancel.
    setResult(0);

    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("色号"), QStringLiteral("客户名称"), QStringLiteral("布料成份"), QStringLiteral("成品颜色")});
    m_grid->setModel(m_model);
    m_grid->setReadOnly(true);
    m_grid->setAllowCellSelection(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    m_find->setObjectName(QStringLiteral("find"));
    m_find->setUpperCase(false);
    m_find->setEnterMovesOn(false);

    auto *choose = new mycommand(QStringLiteral("选择"), this);
    choose->setObjectName(QStringLiteral("choose"));
    auto *cancelButton = new mycommand(QStringLiteral("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    auto *clear = new mycommand(QStringLiteral("清除"), this);
    clear->setObjectName(QStringLiteral("clear"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("快速查找"), this));
    bar->addWidget(m_find, 1);
    bar->addWidget(clear);
    bar->addStretch();
    bar->addWidget(choose);
    bar->addWidget(cancelButton);
    setTabOrder(m_find, clear);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_grid, 1);
    lay->addLayout(bar);

    connect(m_find, &QLineEdit::textChanged, this, [this] { applyFind(); });
    connect(choose, &QPushButton::clicked, this, &FormulaChooserWindow::chooseCurrent);
    connect(cancelButton, &QPushButton::clicked, this, &FormulaChooserWindow::cancel);
    // Esc leaves the chooser as its button does.
    pressByKeys(this, cancelButton, QKeySequence(Qt::Key_Escape));
    connect(clear, &QPushButton::clicked, this, &FormulaChooserWindow::clearFind);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &FormulaChooserWindow::chooseCurrent);
    connect(m_grid, &mygrid::enterPressed, this, &FormulaChooserWindow::chooseCurrent);
}

QVariant FormulaChooserWindow::choose(bool *opened)
{
    // Made on the heap without a parent; WA_DeleteOnClose makes the window delete itself, so w
    // must not be used after open has returned.
    auto *w = new FormulaChooserWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w->open(opened);
}

bool FormulaChooserWindow::loadStep()
{
    // The base step goes first, and its failure ends the loading before the formulas are read.
    if (!tfrom::loadStep())
        return false;
    return m_choice.read(session().db());
}

void FormulaChooserWindow::initStep()
{
    tfrom::initStep();
    // The grid is filled here because loadStep only reads the data; with an empty find box this is
    // the list for an empty search text.
    applyFind();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Focus goes to the grid, not to the find box, so Enter picks the current row straight away.
    m_grid->setFocus();
}

void FormulaChooserWindow::destroyStep()
{
    // Drops the formulas and the grid rows before the base class tears down its part, the reverse
    // of the order in initStep.
    m_choice = FormulaChooser();
    m_model->removeRows(0, m_model->rowCount());
    tfrom::destroyStep();
}

void FormulaChooserWindow::applyFind()
{
    // Holds indexes into m_choice.rows(), not copies of the rows. If the search matches formulas 4
    // and 9, m_shown is {4, 9} and grid row 1 stands for formula 9.
    m_shown = m_choice.find(m_find->text());
    m_model->removeRows(0, m_model->rowCount());
    // The order must match the header captions set in the constructor: sh under 色号, khmc under
    // 客户名称, blcf under 布料成份, cpys under 成品颜色.
    static const char *const fields[] = {"sh", "khmc", "blcf", "cpys"};
    for (int i : m_shown) {
        QList<QStandardItem *> items;
        for (const char *f : fields)
            items << new QStandardItem(m_choice.rows().at(i).value(QLatin1String(f)).toString());
        m_model->appendRow(items);
    }
    // Refilling the model loses the current row, so the first match is made current again and can
    // be chosen without another click.
    if (!m_shown.isEmpty())
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void FormulaChooserWindow::setFindText(const QString &text)
{
    m_find->setText(text);
}

QString FormulaChooserWindow::findText() const
{
    return m_find->text();
}

int FormulaChooserWindow::rowCount() const
{
    return m_model->rowCount();
}

void FormulaChooserWindow::chooseCurrent()
{
    const int row = m_grid->currentRow();
    // The range check covers a list without a current row. The result is then an empty text, which
    // a caller can tell from the number 0 of a cancel by its type.
    setResult(row >= 0 && row < m_shown.size() ? m_choice.colour(m_shown.at(row)) : QString());
    close();
}

void FormulaChooserWindow::cancel()
{
    setResult(0);
    close();
}

void FormulaChooserWindow::clearFind()
{
    m_find->clear();
    // clear() emits textChanged only when there was text to remove; this call rebuilds the list
    // even if the box was already empty.
    applyFind();
}

} // namespace rv::sheets
