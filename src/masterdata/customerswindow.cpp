/*
 * Builds the customer window, two pages over one working copy, and turns its buttons into calls on
 * Customers. m_row counts in the copy's own rows while both lists show a filtered proxy, so
 * setCurrent and the row signals translate between the two. setCurrent ends in refresh, which
 * fills the detail boxes; m_loading is raised meanwhile, so that filling is not taken for typing
 * or for a choice of row. After a find, a deletion or a save the proxy is refiltered first and the
 * current row set afterwards.
 */
#include "masterdata/customerswindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "fenkclass/banner.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/showoutcome.h"
#include "fenkclass/grids.h"
#include "fenkclass/tileright.h"
#include "masterdata/columnwidths.h"
#include "masterdata/mdwidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace rv::masterdata {

namespace {

// Shows only the named columns of the working copy, in that order.
void showColumns(QTableView *view, const ca &copy, const QStringList &columns, const QList<int> &widths)
{
    QHeaderView *header = view->horizontalHeader();
    // All columns are hidden first, so those the caller does not name stay out of sight.
    for (int c = 0; c < copy.columnCount(); ++c)
        view->setColumnHidden(c, true);
    for (int i = 0; i < columns.size(); ++i) {
        const int c = copy.columnIndex(columns[i]);
        view->setColumnHidden(c, false);
        // moveSection wants visual positions, and the earlier moves have shifted them, so the
        // column's present place is looked up each time.
        header->moveSection(header->visualIndex(c), i);
        // The list of widths may be shorter than the columns: the browse list names seven and
        // gives six widths, so the seventh gets 100 before the last section is stretched.
        view->setColumnWidth(c, widths.value(i, 100));
    }
    header->setStretchLastSection(true);
}

int firstShown(const QAbstractProxyModel *proxy)
{
    // The answer is a row of the copy, not of the proxy, and -1 when the filter leaves nothing.
    return proxy->rowCount() > 0 ? proxy->mapToSource(proxy->index(0, 0)).row() : -1;
}

} // namespace

void CustomerField::keyPressEvent(QKeyEvent *e)
{
    // The box is tested before the base class sees the key, so the Backspace that erases the last
    // character stays here and the next one moves back.
    if (e->key() == Qt::Key_Backspace && text().isEmpty()) {
        focusPreviousChild();
        e->accept();
        return;
    }
    inputtext::keyPressEvent(e);
}

// ---- khgl

QWidget *CustomersWindow::openForm(const QVariantList &)
{
    return tfrom::openNew(new CustomersWindow);
}

CustomersWindow::CustomersWindow(QWidget *parent)
    : tfrom(parent)
    , m_pages(new mypageframe(this))
    , m_findBrowse(new FindRow(this))
    , m_findDetail(new FindRow(this))
    , m_browse(new listgrid(this))
    , m_detail(new listgrid(this, false))
    , m_remark(new myeditbox(this))
    , m_bar(new bottom_jbxx(this))
{
    setObjectName(forms::Customers);
    setWindowTitle(QStringLiteral("客户管理"));
    setWindowIconOf(this);
    setModal(false);
    setTaskBarWindow(true);

    m_findBrowse->setObjectName(QStringLiteral("browseFind"));
    m_findDetail->setObjectName(QStringLiteral("detailFind"));
    m_browse->setObjectName(QStringLiteral("browseList"));
    m_detail->setObjectName(QStringLiteral("detailList"));
    m_browse->setRightClick(false);
    m_remark->setObjectName(QStringLiteral("bz"));
    m_remark->setMaxLength(columnWidth(QStringLiteral("khxxb"), QStringLiteral("bz")));

    m_pages->setTabText(0, QStringLiteral("浏览"));
    m_pages->setTabText(1, QStringLiteral("详细编辑"));
    QWidget *browsePage = m_pages->widget(0);
    QWidget *detailPage = m_pages->widget(1);
    m_findBrowse->setParent(browsePage);
    m_browse->setParent(browsePage);
    auto *bl = new QVBoxLayout(browsePage);
    bl->addWidget(m_findBrowse);
    bl->addWidget(m_browse, 1);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    const QStringList fields = Customers::detailFields();
    for (int i = 0; i < fields.size(); ++i) {
        auto *box = new CustomerField(detailPage);
        box->setObjectName(fields[i]);
        box->setMaxLength(columnWidth(QStringLiteral("khxxb"), fields[i]));
        box->setMinimumWidth(200);
        m_fields.insert(fields[i], box);
        form->addWidget(new tlabel(Customers::fieldCaption(fields[i]), detailPage), i, 0);
        form->addWidget(box, i, 1);
        // A change of text goes straight into the working copy, so save has nothing to collect
        // from the boxes. The field name is captured by value because the loop is long over when
        // the signal fires.
        connect(box, &QLineEdit::textChanged, this, [this, name = fields[i]](const QString &t) {
            if (!m_loading && m_row >= 0)
                m_logic.copy().setValue(m_row, name, t);
        });
    }
    m_remark->setParent(detailPage);
    form->addWidget(new tlabel(Customers::fieldCaption(QStringLiteral("bz")), detailPage), int(fields.size()), 0,
                    Qt::AlignTop);
    form->addWidget(m_remark, int(fields.size()), 1);
    form->setRowStretch(int(fields.size()), 1);
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading && m_row >= 0)
            m_logic.copy().setValue(m_row, QStringLiteral("bz"), m_remark->toPlainText());
    });

    // Tab runs from the detail list through the boxes in the order of detailFields and ends in the
    // remark.
    QWidget *previous = m_detail;
    for (const QString &f : fields) {
        setTabOrder(previous, m_fields.value(f));
        previous = m_fields.value(f);
    }
    setTabOrder(previous, m_remark);

    m_findDetail->setParent(detailPage);
    m_detail->setParent(detailPage);
    auto *left = new QVBoxLayout;
    left->addWidget(m_findDetail);
    left->addWidget(m_detail, 1);
    auto *dl = new QHBoxLayout(detailPage);
    dl->addLayout(left, 2);
    dl->addSpacing(12);
    dl->addLayout(form, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(titleBanner(QStringLiteral("客户管理"), this), 0, Qt::AlignHCenter);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_bar);

    connect(m_findBrowse, &FindRow::findChanged, this, &CustomersWindow::applyFind);
    connect(m_findDetail, &FindRow::findChanged, this, &CustomersWindow::applyFind);
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { refresh(); });
    connect(m_bar->Command1, &QPushButton::clicked, this, &CustomersWindow::add);
    connect(m_bar->Command2, &QPushButton::clicked, this, &CustomersWindow::remove);
    connect(m_bar->Command3, &QPushButton::clicked, this, &CustomersWindow::modify);
    connect(m_bar->Command4, &QPushButton::clicked, this, &CustomersWindow::save);
    connect(m_bar->Command5, &QPushButton::clicked, this, &CustomersWindow::cancel);
    connect(m_bar->Command6, &QPushButton::clicked, this, &QWidget::close);
}

// No test before opening: the opening makes its own and goes on whatever.
bool CustomersWindow::loadStep()
{
    return true;
}

// The order matters: the right is settled before browse, which disables buttons by it, and both
// lists have their models before the first setCurrent, which maps rows through them.
void CustomersWindow::initStep()
{
    baseInitStep();
    connecttest();
    m_mayMaintain = operatorHas(Customers::rightField());
    // Without the rows there is nothing to maintain: the window opens empty.
    if (const Outcome opened = m_logic.open(); !opened.ok) {
        showOutcome(opened, this);
        m_mayMaintain = false;
    }

    // The filter has no rule of its own and asks rowShown, so a new find text or deletion mark
    // must be in the logic before refilter is called.
    m_proxy = new FindProxy(&m_logic.copy(), [this](int r) { return m_logic.rowShown(r); }, this);
    QHash<QString, QString> captions;
    for (const QString &f : Customers::listColumns())
        captions.insert(f, Customers::fieldCaption(f));
    m_proxy->setCaptions(captions);
    m_browse->setModel(m_proxy);
    // The detail list's model sits on the same proxy as the browse list. setCurrent relies on both
    // having the same row and column numbers.
    m_detail->setModel(new CaptionProxy(
        m_proxy, {{QStringLiteral("khbh"), QStringLiteral("编号")}, {QStringLiteral("khmc"), QStringLiteral("名称")}}, this));
    // Without columns in the copy there is nothing for columnIndex to find, so the layout is
    // skipped.
    if (m_logic.copy().columnCount() > 0) {
        showColumns(m_browse, m_logic.copy(), Customers::listColumns(), {90, 200, 80, 180, 100, 100});
        showColumns(m_detail, m_logic.copy(), {QStringLiteral("khbh"), QStringLiteral("khmc")}, {110});
    }
    m_browse->setAllowCellSelection(false);
    for (listgrid *list : {m_browse, m_detail})
        connect(list, &mygrid::rowChanged, this, [this, list](int row) {
            // Selections made by setCurrent itself arrive with m_loading raised and stop here;
            // otherwise they would call setCurrent again.
            if (m_loading || row < 0)
                return;
            setCurrent(m_proxy->mapToSource(m_proxy->index(list->currentIndex().row(), 0)).row());
        });
    browse();
    setFieldsReadOnly(true);
    setCurrent(firstShown(m_proxy));
}

// A new find moves to the first match even if the former customer still matches. No match gives
// -1, which blanks the boxes.
void CustomersWindow::applyFind(const QString &text)
{
    m_logic.setFindText(text);
    l_cxstr = m_logic.findText();
    m_proxy->refilter();
    setCurrent(firstShown(m_proxy));
}

// Takes a row of the copy, or -1 for no customer. A row that the filter hides still becomes m_row
// and fills the boxes, but the lists then show no current line, because the proxy maps it to an
// invalid index.
void CustomersWindow::setCurrent(int row)
{
    m_row = row;
    const QModelIndex src = m_logic.copy().index(row, m_logic.copy().columnIndex(QStringLiteral("khbh")));
    const QModelIndex idx = row < 0 ? QModelIndex() : m_proxy->mapFromSource(src);
    // The former value is put back instead of false, so that a call made during loading does not
    // end the caller's loading early.
    const bool was = m_loading;
    m_loading = true;
    m_browse->setCurrentIndex(idx);
    m_detail->setCurrentIndex(idx.isValid() ? m_detail->model()->index(idx.row(), idx.column()) : QModelIndex());
    m_loading = was;
    refresh();
}

void CustomersWindow::refresh()
{
    const bool was = m_loading;
    m_loading = true;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        it.value()->setText(m_row < 0 ? QString() : m_logic.text(m_row, it.key()));
        // Without a customer the boxes stay read-only even while editing, as text typed there
        // would have no row to go to.
        it.value()->setReadOnly(m_readOnly || m_row < 0);
        // setText leaves the cursor at the end; moving it back shows a long text from its
        // beginning.
        it.value()->setCursorPosition(0);
    }
    m_remark->setPlainText(m_row < 0 ? QString() : m_logic.text(m_row, QStringLiteral("bz")));
    m_remark->setReadOnly(m_readOnly || m_row < 0);
    m_loading = was;
}

void CustomersWindow::setFieldsReadOnly(bool on)
{
    m_readOnly = on;
    refresh();
}

void CustomersWindow::browse()
{
    m_bar->browse();
    // This follows the bar's own switch to browsing, so that a missing right has the last word on
    // these three buttons.
    if (!m_mayMaintain)
        for (QWidget *b : {static_cast<QWidget *>(m_bar->Command1), static_cast<QWidget *>(m_bar->Command2),
                           static_cast<QWidget *>(m_bar->Command3)})
            b->setEnabled(false);
}

void CustomersWindow::add()
{
    const int row = m_logic.addRow();
    // Cleared before setCurrent, whose refresh passes it on to the boxes.
    m_readOnly = false;
    setCurrent(row);
    m_pages->setCurrentIndex(1);
    m_fields.value(QStringLiteral("khbh"))->setFocus();
    m_bar->edit();
}

void CustomersWindow::modify()
{
    m_readOnly = false;
    m_bar->edit();
    m_browse->setAllowCellSelection(true);
    m_pages->setCurrentIndex(1);
    // When the detail page is already in front, setCurrentIndex emits no currentChanged, and
    // without this call the boxes would stay read-only.
    refresh();
    m_fields.value(QStringLiteral("khbh"))->setFocus();
}

void CustomersWindow::remove()
{
    if (m_row < 0)
        return;
    QString question;
    const Outcome check = m_logic.checkDelete(m_row, &question);
    showOutcome(check, this);
    if (!check.ok)
        return;
    // The operator confirms between the check and the deletion.
    if (!ui().question(question, QStringLiteral("确认删除")))
        return;
    const int next = m_logic.markDeleted(m_row);
    l_cxstr = m_logic.findText();
    m_proxy->refilter();
    // The window goes over to editing because the deletion stands in the copy alone until save;
    // cancel can still discard it.
    m_readOnly = false;
    m_bar->edit();
    setCurrent(next);
}

bool CustomersWindow::save()
{
    connecttest();
    const Outcome out = m_logic.save(m_row);
    showOutcome(out, this);
    if (!out.ok) {
        if (out.row >= 0) {
            // The find boxes are emptied only when a find text is set and the refused row has no
            // place in the lists. This comes before setCurrent, because applyFind moves to the
            // first match.
            if (!m_proxy->mapFromSource(m_logic.copy().index(out.row, 0)).isValid() && !m_logic.findText().isEmpty()) {
                m_findBrowse->box()->clear();
                m_findDetail->box()->clear();
            }
            setCurrent(out.row);
            m_pages->setCurrentIndex(1);
            m_fields.value(QStringLiteral("khbh"))->setFocus();
        }
        return false;
    }
    m_proxy->refilter();
    m_readOnly = true;
    m_browse->setAllowCellSelection(false);
    browse();
    // The row comes from the outcome and not from m_row, as the save may have dropped rows above
    // it. If it is -1 or no longer shown, the first shown row is taken.
    const QModelIndex shown = out.row < 0 ? QModelIndex() : m_proxy->mapFromSource(m_logic.copy().index(out.row, 0));
    setCurrent(shown.isValid() ? out.row : firstShown(m_proxy));
    return true;
}

void CustomersWindow::cancel()
{
    if (!ui().question(cancelQuestion(), QStringLiteral("请确认")))
        return;
    // The key is read before discardAll, after which the same row number may mean another customer
    // or none. A key not above 0 is not looked up, and the first shown row becomes current.
    const QVariant key = m_logic.key(m_row);
    m_logic.copy().discardAll();
    m_readOnly = true;
    m_browse->setAllowCellSelection(false);
    browse();
    const int row = key.toLongLong() > 0 ? m_logic.rowOfKey(key) : -1;
    setCurrent(row >= 0 ? row : firstShown(m_proxy));
}

// Unsaved changes: asked first; a save that fails keeps the window open.
bool CustomersWindow::queryClose()
{
    if (!m_bar->pending())
        return true;
    // Answering no lets the window close with the changes unsaved.
    if (!ui().question(QStringLiteral("是否保存数据?"), QStringLiteral("数据未保存")))
        return true;
    return save();
}

} // namespace rv::masterdata
