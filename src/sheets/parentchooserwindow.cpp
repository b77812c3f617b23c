/*
 * Lets the user pick one of the parent sheets that a ParentChooser has already found. The window
 * does no searching: its grid sits directly on the chooser's model, and chooseCurrent turns the
 * current row into a key through the same chooser. The key travels as the window's result, with 0
 * standing for no choice.
 */
#include "sheets/parentchooserwindow.h"

#include "fenkclass/controls.h"
#include "fenkclass/grids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace rv::sheets {

// Keeps a reference to candidates, not a copy. The chooser must therefore outlive the window, and
// a new find on it would change the rows under the open grid.
ParentChooserWindow::ParentChooserWindow(const ParentChooser &candidates, QWidget *parent)
    : tfrom(parent)
    , m_candidates(candidates)
    , m_grid(new listgrid(this, false))
{
    setObjectName(QStringLiteral("jld_add_xz"));
    setWindowTitle(QStringLiteral("选择工艺单"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // Set beforehand so that a window closed without either button also yields 0.
    setResult(0);

    // The model still belongs to the ParentChooser; setModel does not take it over, so closing the
    // window leaves the candidates intact.
    m_grid->setModel(m_candidates.rows());
    m_grid->setReadOnly(true);
    m_grid->setAllowCellSelection(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 160);

    auto *choose = new mycommand(QStringLiteral("选择"), this);
    choose->setObjectName(QStringLiteral("choose"));
    auto *closeButton = new mycommand(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("close"));
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(choose);
    bar->addWidget(closeButton);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_grid, 1);
    lay->addLayout(bar);
    setMinimumSize(560, 360);

    connect(choose, &QPushButton::clicked, this, &ParentChooserWindow::chooseCurrent);
    connect(closeButton, &QPushButton::clicked, this, &ParentChooserWindow::closeEmpty);
    // Esc leaves the chooser as its button does.
    pressByKeys(this, closeButton, QKeySequence(Qt::Key_Escape));
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &ParentChooserWindow::chooseCurrent);
    connect(m_grid, &mygrid::enterPressed, this, &ParentChooserWindow::chooseCurrent);
}

qint64 ParentChooserWindow::choose(const ParentChooser &candidates, bool *opened)
{
    // The window deletes itself on close, so it has to come from new, and w is not to be touched
    // after open.
    auto *w = new ParentChooserWindow(candidates);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w->open(opened).toLongLong();
}

void ParentChooserWindow::initStep()
{
    tfrom::initStep();
    // An empty candidate list has no first row to make current. Otherwise the first sheet is
    // preselected, so Enter alone accepts it.
    if (m_candidates.found() > 0)
        m_grid->setCurrentIndex(m_candidates.rows()->index(0, 0));
    m_grid->setFocus();
}

void ParentChooserWindow::chooseCurrent()
{
    // Grid row and candidate row are the same number because the grid shows the chooser's model
    // without a sorting or filtering layer between them.
    setResult(m_candidates.key(m_grid->currentRow()));
    close();
}

void ParentChooserWindow::closeEmpty()
{
    setResult(0);
    close();
}

} // namespace rv::sheets
