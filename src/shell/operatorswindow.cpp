/*
 * Lets the user list, find, add, change and delete operators and tick their rights. The list shows
 * the working copy of Operators through a filtering proxy, so two row numbers are in play:
 * currentRow() and makeCurrent() translate between them, and calls to Operators take rows of the
 * copy. Ticks go into the copy by setRight(), and refresh() then redraws the boxes from it.
 * Changes are kept in memory until onSave(), while onCancel() reads the table again; deletion goes
 * to the database at once. NewOperatorWindow checks the entries and appends the new row to the
 * same copy.
 */
#include "shell/operatorswindow.h"
#include "core/forms.h"
#include "core/paths.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/banner.h"
#include "fenkclass/buttonbars.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/keepshown.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/passwordmask.h"
#include "fenkclass/quickfind.h"
#include "fenkclass/showoutcome.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rv::shell {

OperatorsWindow::OperatorsWindow(QWidget *parent)
    : tfrom(parent)
{
    setObjectName(forms::Operators);
    setWindowTitle(QStringLiteral("用户管理"));
    setModal(false);
    setWindowIcon(programIcon());

    m_grid = new listgrid(this);
    m_proxy = new QuickFindProxy(this);
    m_proxy->setSearchFields({QStringLiteral("yhbh"), QStringLiteral("yhmc")});
    m_find = new inputtext(this);
    // Enter is kept in the box here because initStep() uses it to move the focus to the list.
    m_find->setEnterMovesOn(false);
    m_count = new QLabel(this);
    m_reset = new QPushButton(QStringLiteral("重设密码"), this);

    auto *rights = new QVBoxLayout;
    rights->addWidget(m_reset, 0, Qt::AlignLeft);
    for (const RightSection &s : rightSections()) {
        auto *box = new QGroupBox(s.caption, this);
        // Sections are found again by caption in initStep(), so two sections must not share one.
        m_sections.insert(s.caption, box);
        auto *g = new QGridLayout(box);
        int row = 0, col = 0;
        bool hasGroups = false;
        // One box with a group is enough to lay out the whole section as group rows; otherwise its
        // boxes simply run four to a row.
        for (const RightBox &b : s.boxes)
            hasGroups = hasGroups || !b.group.isEmpty();
        for (const RightBox &b : s.boxes) {
            auto *check = new mycheck(b.caption, box);
            check->setObjectName(b.field);
            // A hidden box is still created and registered, since refresh() looks up a box for
            // every listed right and uses it without a null test. It takes no cell, so o3 follows
            // o1 directly.
            m_boxes.insert(b.field, check);
            check->setVisible(b.shown);
            if (!b.shown)
                continue;
            if (!hasGroups) {
                // Here col counts all boxes so far: the fifth, a5, has col 4 and lands in row 1,
                // column 0.
                g->addWidget(check, row + col / 4, col % 4);
                ++col;
                continue;
            }
            if (b.group.isEmpty()) {
                // A group right starts a new row unless the last one was just filled. b1 to b13
                // take columns 0 to 3, which moves on to row 1 with col 0, so b2 needs no further
                // step.
                if (col > 0) {
                    ++row;
                    col = 0;
                }
                g->addWidget(check, row, 0);
                col = 1;
            } else {
                g->addWidget(check, row, col++);
            }
            if (col > 3) {
                ++row;
                col = 0;
            }
        }
        rights->addWidget(box);
    }
    rights->addStretch();
    // Tab as the screen reads: the find box and 重设密码, the list, the
    // rights, the bar.
    m_bar = new bottom_jbxx(this);
    setTabOrder(m_reset, m_grid);

    auto *find = new QHBoxLayout;
    find->addWidget(new QLabel(QStringLiteral("查找"), this));
    find->addWidget(m_find);
    auto *left = new QVBoxLayout;
    left->addLayout(find);
    left->addWidget(m_grid, 1);
    left->addWidget(m_count);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(rights, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBanner(QStringLiteral("用户管理"), this), 0, Qt::AlignHCenter);
    layout->addLayout(body, 1);
    layout->addWidget(m_bar);

    // The dialog works on the Operators passed in, so an accepted entry is already in the copy
    // when this returns 1. onAdd() relies on that.
    runNewDialog = [this](Operators &logic) {
        QStringList codes;
        for (int r = 0; r < m_proxy->rowCount(); ++r)
            codes << m_logic.copy().value(m_proxy->mapToSource(m_proxy->index(r, 0)).row(), QStringLiteral("yhbh")).toString();
        NewOperatorWindow dlg(logic, codes, this);
        return dlg.exec() == QDialog::Accepted ? 1 : 0;
    };
}

void OperatorsWindow::initStep()
{
    tfrom::initStep();
    showOutcome(m_logic.fill(), this);
    // The copy is filled before it is attached, because the loop below hides columns by the names
    // the copy then has.
    m_proxy->setSourceModel(&m_logic.copy());
    m_grid->setModel(m_proxy);
    ca &copy = m_logic.copy();
    for (int c = 0; c < copy.columnCount(); ++c) {
        const QString name = copy.updatableColumns().value(c);
        // Everything but the code and the name is hidden, which also keeps the scrambled password
        // out of the list. An index past the end of the names gives an empty name and is hidden
        // too.
        m_grid->setColumnHidden(c, name != QLatin1String("yhbh") && name != QLatin1String("yhmc"));
    }
    copy.setCaption(QStringLiteral("yhbh"), QStringLiteral("用户编号"));
    copy.setCaption(QStringLiteral("yhmc"), QStringLiteral("用户名称"));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &mygrid::rowChanged, this, [this](int) { refresh(); });
    connect(m_grid, &listgrid::refreshed, this, [this](int) { refresh(); });
    connect(m_find, &QLineEdit::textChanged, this, [this](const QString &t) {
        m_proxy->setFindText(t);
        renewCount();
        // After each change of the text the first match becomes current. When nothing matches
        // there is no row to choose, and refresh() must still run to clear the boxes.
        if (m_proxy->rowCount() > 0)
            m_grid->setCurrentIndex(m_proxy->index(0, copyColumn(QStringLiteral("yhbh"))));
        refresh();
    });
    connect(m_find, &QLineEdit::returnPressed, m_grid, qOverload<>(&QWidget::setFocus));

    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString field = it.key();
        // Only clicked is connected: it comes from the user, not from setChecked(), so refresh()
        // can set the boxes without writing to the copy. The refresh afterwards shows the
        // sub-rights that setRight() changed along with a group.
        connect(it.value(), &QCheckBox::clicked, this, [this, field](bool on) {
            const int row = currentRow();
            if (row < 0)
                return;
            m_logic.setRight(row, field, on);
            refresh();
        });
    }
    // A workstation without the chd option counts as 1 and shows the outbound section.
    const bool outbound = session().sys_option.value(QStringLiteral("chd"), 1).toInt() != 0;
    for (const RightSection &s : rightSections())
        if (s.outbound)
            m_sections.value(s.caption)->setVisible(outbound);

    connect(m_bar->Command1, &QPushButton::clicked, this, &OperatorsWindow::onAdd);
    connect(m_bar->Command2, &QPushButton::clicked, this, &OperatorsWindow::onDelete);
    connect(m_bar->Command3, &QPushButton::clicked, this, &OperatorsWindow::onModify);
    connect(m_bar->Command4, &QPushButton::clicked, this, &OperatorsWindow::onSave);
    connect(m_bar->Command5, &QPushButton::clicked, this, &OperatorsWindow::onCancel);
    connect(m_bar->Command6, &QPushButton::clicked, this, &QWidget::close);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        const int row = currentRow();
        // Without a current row the form receives 0 in place of a yhid.
        doform(forms::Password, 1, row < 0 ? QVariant(0) : m_logic.copy().value(row, QStringLiteral("yhid")));
    });

    setEditing(false);
    renewCount();
    if (m_proxy->rowCount() > 0)
        m_grid->setCurrentIndex(m_proxy->index(0, copy.columnIndex(QStringLiteral("yhbh"))));
    refresh();
    m_grid->setFocus();
    // Maximised once shown (a state set before the window is shown is lost
    // when it is placed on the main window), and in front.
    QTimer::singleShot(30, this, [this] {
        showMaximized();
        raise();
        activateWindow();
    });
}

int OperatorsWindow::copyColumn(const QString &name) const
{
    return const_cast<Operators &>(m_logic).copy().columnIndex(name);
}

// Returns the row in the working copy, not in the filtered list, or -1 when nothing is current.
// With a filter on, list row 0 may be copy row 5.
int OperatorsWindow::currentRow() const
{
    const QModelIndex idx = m_grid->currentIndex();
    if (!idx.isValid())
        return -1;
    return m_proxy->mapToSource(idx).row();
}

// Takes a row of the copy. If the filter hides it, the current row stays as it is, so onAdd()
// clears the find box beforehand.
void OperatorsWindow::makeCurrent(int copyRow)
{
    const QModelIndex src = m_logic.copy().index(copyRow, m_logic.copy().columnIndex(QStringLiteral("yhbh")));
    const QModelIndex idx = m_proxy->mapFromSource(src);
    if (idx.isValid())
        m_grid->setCurrentIndex(idx);
    refresh();
}

// Must run after any change of the current row, the rights or the editing state. With no row, or a
// null right, the box is unticked.
void OperatorsWindow::refresh()
{
    const int row = currentRow();
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QVariant v = row < 0 ? QVariant() : m_logic.copy().value(row, it.key());
        it.value()->setChecked(!v.isNull() && v.toInt() != 0);
    }
    // This pass needs the ticks set above: a sub-right is enabled only while editing and while its
    // group's box is ticked. With b1 clear, b11 to b13 stay disabled.
    for (const RightSection &s : rightSections()) {
        for (const RightBox &b : s.boxes) {
            bool enabled = m_editing;
            if (!b.group.isEmpty())
                enabled = enabled && m_boxes.value(b.group)->isChecked();
            m_boxes.value(b.field)->setEnabled(enabled);
        }
    }
}

void OperatorsWindow::setEditing(bool on)
{
    m_editing = on;
    if (on) {
        m_bar->edit();
        // These two come after edit(), so they hold whatever state it gave the buttons: no
        // deletion and no second start of editing while changes are open.
        m_bar->Command2->setEnabled(false);
        m_bar->Command3->setEnabled(false);
    } else {
        m_bar->browse();
    }
    refresh();
}

void OperatorsWindow::renewCount()
{
    // Counts the rows that pass the filter, so it has to be renewed whenever the find text or the
    // copy changes.
    m_count->setText(Operators::countText(m_proxy->rowCount()));
}

void OperatorsWindow::onAdd()
{
    const int before = m_logic.copy().rows();
    if (runNewDialog(m_logic) == 1) {
        // The new operator becomes current, so the rights ticked next are its own.
        const int added = m_logic.copy().rows() - 1;
        if (added >= before && !m_proxy->mapFromSource(m_logic.copy().index(added, 0)).isValid())
            m_find->clear();
        renewCount();
        setEditing(true);
        if (added >= before)
            makeCurrent(added);
    }
}

void OperatorsWindow::onModify()
{
    const int row = currentRow();
    // A yhid of 0 marks a row that has not been stored, which is refused like a missing selection.
    if (row < 0 || m_logic.copy().value(row, QStringLiteral("yhid")).toInt() == 0) {
        ui().message(QStringLiteral("请先在左边表格内选择一行记录!"), QStringLiteral("提示"), MsgIcon::Warning);
        return;
    }
    setEditing(true);
}

void OperatorsWindow::onDelete()
{
    const int row = currentRow();
    const QString code = row < 0 ? QString() : m_logic.copy().value(row, QStringLiteral("yhbh")).toString();
    const QVariant id = row < 0 ? QVariant() : m_logic.copy().value(row, QStringLiteral("yhid"));
    const Outcome allowed = Operators::canDelete(code, id);
    showOutcome(allowed, this);
    if (!allowed.ok)
        return;
    // Asked between the check and the deletion, which the database does at once.
    if (!ui().question(Operators::deleteQuestion(code), QStringLiteral("确认删除"), false))
        return;
    // The list position is taken before the deletion because the next operator moves up into it.
    // Deleting row 4 of 5 leaves 4 rows, so position 4 no longer exists and the first row is
    // chosen.
    const int proxyRow = m_grid->currentIndex().row();
    const Outcome deleted = m_logic.deleteOperator(row);
    if (deleted.ok) {
        renewCount();
        const int next = proxyRow < m_proxy->rowCount() ? proxyRow : 0;
        if (m_proxy->rowCount() > 0)
            m_grid->setCurrentIndex(m_proxy->index(next, copyColumn(QStringLiteral("yhbh"))));
        refresh();
    }
    showOutcome(deleted, this);
}

void OperatorsWindow::onSave()
{
    const Outcome saved = m_logic.save(connecttest() != -1);
    showOutcome(saved, this);
    // After a refusal the window stays in editing with the changes still in the copy, so saving
    // can be tried again.
    if (!saved.ok)
        return;
    const int row = currentRow();
    // The code is remembered, not the row number, because reading the table again sorts by yhbh
    // and a new operator leaves the last place.
    const QString code = row < 0 ? QString() : m_logic.copy().value(row, QStringLiteral("yhbh")).toString();
    m_logic.fill();
    setEditing(false);
    renewCount();
    for (int r = 0; r < m_logic.copy().rows(); ++r)
        if (m_logic.copy().value(r, QStringLiteral("yhbh")).toString() == code)
            makeCurrent(r);
    m_grid->setFocus();
}

void OperatorsWindow::onCancel()
{
    if (!ui().question(QStringLiteral("确实要取消刚才的更改吗？"), QStringLiteral("请确认"), false))
        return;
    m_logic.fill();
    renewCount();
    // Editing ends only after the copy has been read again, so the boxes are redrawn from the
    // stored rights.
    setEditing(false);
    if (m_proxy->rowCount() > 0)
        m_grid->setCurrentIndex(m_proxy->index(0, copyColumn(QStringLiteral("yhbh"))));
    refresh();
    m_grid->setFocus();
}

// Keeps a reference to the caller's Operators, which must outlive the dialog; the listed codes are
// copied.
NewOperatorWindow::NewOperatorWindow(Operators &logic, const QStringList &listedCodes, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_logic(logic)
    , m_codes(listedCodes)
{
    setObjectName(QStringLiteral("x_yhgl_1"));
    setWindowTitle(QStringLiteral("新增用户"));
    keepShown(this);
    setWindowIcon(programIcon());
    m_code = new inputtext(this);
    m_name = new inputtext(this);
    m_name->setUpperCase(false);
    // The last box: Enter in it accepts.
    auto *password = new inputtext(this);
    password->setUpperCase(false);
    password->setEnterMovesOn(false);
    m_password = password;
    maskPassword(m_password);
    // Held to the widths of yhbh and yhmc; a password the scrambler keeps has at most 44 characters.
    m_code->setObjectName(QStringLiteral("yhbh"));
    m_code->setMaxLength(50);
    m_name->setObjectName(QStringLiteral("yhmc"));
    m_name->setMaxLength(50);
    m_password->setObjectName(QStringLiteral("yhmm"));
    m_password->setMaxLength(44);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户编号"), m_code);
    form->addRow(QStringLiteral("用户名称"), m_name);
    form->addRow(QStringLiteral("密码"), m_password);
    m_ok = new mycommand(QStringLiteral("确定(&O)"), this);
    m_cancel = new mycommand(QStringLiteral("取消(&C)"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    connect(m_ok, &QPushButton::clicked, this, &NewOperatorWindow::onOk);
    connect(m_password, &QLineEdit::returnPressed, m_ok, &QPushButton::click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NewOperatorWindow::onOk()
{
    const Outcome check = Operators::checkNew(m_code->text(), m_name->text(), m_password->text(), m_codes);
    showOutcome(check, this);
    // A refusal leaves the dialog open with the entries intact. The row is appended only on the
    // way to accept(), so a cancelled dialog leaves the copy unchanged.
    if (!check.ok)
        return;
    m_logic.addOperator(m_code->text(), m_name->text(), m_password->text());
    accept();
}

QWidget *OperatorsWindow::openForm(const QVariantList &)
{
    return tfrom::openNew(new OperatorsWindow(mainFrame()));
}

} // namespace rv::shell
