/*
 * Puts the printer and paper options on screen and leaves reading, checking and storing to a
 * PrinterSetup. openWindow builds the dialog and load fills it; a refused load means the window is
 * never shown. The paper option, the two-column check and the row count are stored as they change,
 * while the printer and the paper size are handed over together by onOk. Each way of ending the
 * dialog runs through done, which picks up a row count still waiting to be stored.
 */
#include "shell/printersetupwindow.h"
#include "core/forms.h"
#include "core/uiservices.h"
#include "db/session.h"
#include "fenkclass/centre.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/keepshown.h"
#include "fenkclass/keyboard.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/showoutcome.h"
#include "report/report.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rv::shell {

// ---------------------------------------------------------------- size field

SizeField::SizeField(const SizeRange &range, QWidget *parent)
    : QDoubleSpinBox(parent)
    , m_range(range)
{
    // The spin box itself holds the wider range for typing. The narrower arrow range is applied
    // only in stepBy and stepEnabled.
    setDecimals(2);
    setSingleStep(range.step.toDouble());
    setRange(range.typedLow.toDouble(), range.typedHigh.toDouble());
    // A half-typed number is not announced as a new value; that waits for Enter or the loss of
    // focus.
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Replaces the stock stepping, which would run to the limits for typing and add the step in binary
// floating point. The new value is worked out in Decimal and held within the arrow range.
void SizeField::stepBy(int steps)
{
    setSize(m_range.stepped(size(), steps));
    selectAll();
}

Decimal SizeField::size() const
{
    return Decimal::fromDouble(value());
}

void SizeField::setSize(const Decimal &cm)
{
    setValue(cm.toDouble());
}

// An arrow goes dead at its own limit although typing may go further. A value typed below arrowLow
// can still be stepped up, but not down.
QAbstractSpinBox::StepEnabled SizeField::stepEnabled() const
{
    StepEnabled e = StepNone;
    if (m_range.canStepDown(size()))
        e |= StepDownEnabled;
    if (m_range.canStepUp(size()))
        e |= StepUpEnabled;
    return e;
}

// ---------------------------------------------------------------- window

namespace {

// A box that only displays: no focus, so neither Tab nor a click lands in it, and a base colour
// that sets it apart from the boxes that take input.
QLineEdit *readOnlyBox(QWidget *parent, const char *name)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    QPalette p = b->palette();
    p.setColor(QPalette::Base, inputtext::readOnlyColor());
    b->setPalette(p);
    return b;
}

} // namespace

// Members are initialised in the order the class declares them, so m_sizes must stay declared
// ahead of the two size fields that take it as their parent. m_logic keeps references to the store
// and the printer system, so both must outlive the window.
PrinterSetupWindow::PrinterSetupWindow(LocalStore &local, report::PrinterSystem &printers, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_logic(local, printers)
    , m_inUse(readOnlyBox(this, "inuse"))
    , m_port(readOnlyBox(this, "port"))
    , m_printer(new QComboBox(this))
    , m_sizes(new QWidget(this))
    , m_width(new SizeField(widthRange(), m_sizes))
    , m_height(new SizeField(heightRange(), m_sizes))
    , m_op6(new mycheck(QStringLiteral("配方和辅料分开两列"), this))
    , m_op7(new inputtext(this))
    , m_win9x(new QWidget(this))
    , m_design(new mycommand(QStringLiteral("调整工艺单格式"), this))
    , m_ok(new mycommand(QStringLiteral("确定(&O)"), this))
    , m_close(new mycommand(QStringLiteral("关闭(&C)"), this))
{
    setObjectName(forms::PrinterSetup);
    setWindowTitle(QStringLiteral("设置打印机"));
    keepShown(this);
    setWindowIcon(programIcon());
    // The window frees itself once closed, so a pointer from openWindow must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);

    m_printer->setObjectName(QStringLiteral("printer"));
    // Free text is allowed beside the list, and NoInsert keeps Enter from adding what was typed as
    // a new entry.
    m_printer->setEditable(true);
    m_printer->setInsertPolicy(QComboBox::NoInsert);
    m_printer->setMinimumWidth(260);
    m_width->setObjectName(QStringLiteral("width"));
    m_height->setObjectName(QStringLiteral("height"));
    m_width->setSize(PrinterSetup::defaultWidth());
    m_height->setSize(PrinterSetup::defaultHeight());
    m_op6->setObjectName(QStringLiteral("op6"));
    m_op7->setObjectName(QStringLiteral("op7"));
    // An emptied box does not satisfy the validator, and QLineEdit then sends no editingFinished.
    // onOk and done call onRows themselves, so that case is dealt with too.
    m_op7->setValidator(new QIntValidator(0, 9999, m_op7));
    m_op7->setFixedWidth(60);
    m_op7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_design->setObjectName(QStringLiteral("design"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_close->setObjectName(QStringLiteral("close"));

    auto *top = new QGridLayout;
    top->setHorizontalSpacing(8);
    top->addWidget(new QLabel(QStringLiteral("正在使用:"), this), 0, 0);
    top->addWidget(m_inUse, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("端  口:"), this), 1, 0);
    top->addWidget(m_port, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("选择打印机"), this), 2, 0);
    top->addWidget(m_printer, 2, 1);

    auto *paper = new QGroupBox(this);
    auto *options = new QVBoxLayout(paper);
    auto *group = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("打印A4纸"), QStringLiteral("针式打印80列2等份"), QStringLiteral("A5纸")};
    for (int i = 0; i < 3; ++i) {
        m_option[i] = new QRadioButton(captions[i], paper);
        m_option[i]->setObjectName(QStringLiteral("option%1").arg(i + 1));
        // Button ids and onOption count from 1 like PaperOption, the array from 0: m_option[1] is
        // option 2, PaperDotMatrix.
        group->addButton(m_option[i], i + 1);
        options->addWidget(m_option[i], 0, Qt::AlignLeft);
        // clicked comes from the user's action only, so the setChecked in load does not write the
        // option back.
        connect(m_option[i], &QRadioButton::clicked, this, [this, i] { onOption(i + 1); });
    }

    auto *sizes = new QGridLayout(m_sizes);
    sizes->setContentsMargins(0, 0, 0, 0);
    sizes->addWidget(new QLabel(QStringLiteral("纸张宽度"), m_sizes), 0, 0);
    sizes->addWidget(m_width, 0, 1);
    // The limits shown here are fixed text. A change to widthRange or heightRange has to be
    // repeated in these labels.
    sizes->addWidget(new QLabel(QStringLiteral("[ 19...  24]"), m_sizes), 0, 2);
    sizes->addWidget(new QLabel(QStringLiteral("纸张高度"), m_sizes), 1, 0);
    sizes->addWidget(m_height, 1, 1);
    sizes->addWidget(new QLabel(QStringLiteral("[ 13.95...  14.05]"), m_sizes), 1, 2);
    sizes->setColumnStretch(3, 1);

    auto *rows = new QHBoxLayout;
    rows->addWidget(m_op6);
    rows->addStretch(1);
    rows->addWidget(new QLabel(QStringLiteral("一页行数"), this));
    rows->addWidget(m_op7);

    // Shown on Windows 9x only, which this platform never is.
    auto *hint = new QVBoxLayout(m_win9x);
    hint->setContentsMargins(0, 0, 0, 0);
    for (const QString &line : win9xHintLines())
        hint->addWidget(new QLabel(line, m_win9x));
    m_win9x->setVisible(showWin9xHint());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_design);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(paper);
    layout->addWidget(m_sizes);
    layout->addLayout(rows);
    layout->addWidget(m_win9x);
    layout->addLayout(buttons);
    // The dialog keeps to the size its contents ask for, so it grows and shrinks as the size block
    // is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_sizes->hide();
    // In the order of the screen: the options made after the rest and the
    // printer's text box made last of all.
    setTabChain({m_printer, m_option[0], m_option[1], m_option[2], m_width, m_height, m_op6, m_op7, m_design, m_ok,
                 m_close});

    connect(m_op6, &QCheckBox::clicked, this, [this](bool on) {
        // On a refusal the logic still holds the earlier state, and the box is set back to it with
        // its signals held.
        if (!m_logic.setOp6(on).ok) {
            const QSignalBlocker b(m_op6);
            m_op6->setChecked(m_logic.op6());
        }
    });
    connect(m_op7, &QLineEdit::editingFinished, this, &PrinterSetupWindow::onRows);
    connect(m_ok, &QPushButton::clicked, this, &PrinterSetupWindow::onOk);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_design, &QPushButton::clicked, this, &PrinterSetupWindow::onDesign);
}

// Returns false only when the logic refuses; having no printer still counts as loaded.
bool PrinterSetupWindow::load()
{
    const Outcome loaded = m_logic.load();
    showOutcome(loaded, this);
    if (!loaded.ok)
        return false;
    const QSignalBlocker b6(m_op6);
    m_op6->setChecked(m_logic.op6());
    m_op7->setText(QString::number(m_logic.op7()));
    // Needs an option from 1 to 3, since it serves as an index: option 3 checks m_option[2].
    m_option[m_logic.op11() - 1]->setChecked(true);
    m_width->setSize(m_logic.width());
    m_height->setSize(m_logic.height());
    if (m_logic.noPrinter()) {
        m_inUse->setText(QStringLiteral("没有安装打印机"));
        m_port->setText(QStringLiteral("未知"));
        // Without a printer there is nothing to choose from, but the paper options and the row
        // count can still be changed and stored.
        m_printer->setEnabled(false);
        return true;
    }
    m_printer->addItems(m_logic.listedNames());
    // Filling an empty combo box selects its first entry. That choice is dropped so that a saved
    // printer missing from the list leaves the box blank instead of naming another printer.
    m_printer->setCurrentIndex(-1);
    m_printer->setEditText(m_logic.inUse());
    m_inUse->setText(m_logic.inUse());
    m_port->setText(m_logic.inUsePort());
    return true;
}

PrinterSetupWindow *PrinterSetupWindow::openWindow(LocalStore &local, report::PrinterSystem &printers)
{
    auto *w = new PrinterSetupWindow(local, printers, dialogOwner());
    if (!w->load()) {
        // Deleted directly, because a window that was never shown gets no close to trigger
        // WA_DeleteOnClose.
        delete w;
        return nullptr;
    }
    // The final size must be known before the window is centred.
    w->adjustSize();
    centreOnScreen(w);
    trackWindow(w);
    w->show();
    w->activateWindow();
    return w;
}

void PrinterSetupWindow::onOption(int option)
{
    m_logic.setOp11(option);
    m_sizes->setVisible(option == PaperDotMatrix);
}

// Runs when the box is left, from onOk and from done. The modified flag makes the repeats
// harmless: after typing 25, the first call stores it and clears the flag, and later calls return
// at once. A refused text is replaced by the count still in force.
void PrinterSetupWindow::onRows()
{
    if (!m_op7->isModified())
        return;
    if (!m_logic.setOp7(m_op7->text()).ok)
        m_op7->setText(QString::number(m_logic.op7()));
    m_op7->setModified(false);
}

void PrinterSetupWindow::onOk()
{
    // Stores a row count still being typed before the rest is applied.
    onRows();
    const Outcome r = m_logic.apply(m_printer->currentText(), m_width->size(), m_height->size());
    showOutcome(r, this);
    // After a failed apply the window stays open with the entries as they are, so the user can
    // correct them and try again.
    if (r.ok)
        accept();
}

void PrinterSetupWindow::onDesign()
{
    QString err;
    if (!report::designReport(QStringLiteral("gyd"), this, &err))
        ui().message(QStringLiteral("报表格式文件不能打开!\n%1").arg(err), QStringLiteral("提示"), MsgIcon::Warning);
}

void PrinterSetupWindow::done(int r)
{
    // The flag limits the final store and the clearing of the status text to the first pass,
    // should done be entered again.
    if (!m_closed) {
        m_closed = true;
        onRows(); // a row count typed last is kept, as when the box is left
        ui().statusText(QString());
    }
    QDialog::done(r);
}

// The arguments are not used. Null means either that the session has no local tables or that load
// was refused.
QWidget *PrinterSetupWindow::openForm(const QVariantList &)
{
    if (!session().local)
        return nullptr;
    return PrinterSetupWindow::openWindow(*session().local, report::printerSystem());
}

} // namespace rv::shell
