#include "sheets/processsheetlistwindow.h"
#include "core/forms.h"

#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "report/report.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>

namespace rv::sheets {

namespace {

SheetListSetup processSetup()
{
    SheetListSetup s;
    s.formName = forms::ProcessSheetList;
    s.caption = QStringLiteral("工艺单管理");
    s.resultPage = QStringLiteral("工艺单查询结果");
    s.detailPage = QStringLiteral("工艺单内容");
    s.detailTitle = QStringLiteral("工艺单");
    s.editorForm = forms::ProcessSheet;
    s.addRight = QStringLiteral("b21");
    s.deleteRight = QStringLiteral("b22");
    s.modifyRight = QStringLiteral("b23");
    s.deleteLead = QStringLiteral("准备删除以下工艺单:");
    s.testBeforeDeleteQuestion = true;
    s.editorOpen = QStringLiteral("工艺单录入的窗口已打开\n\n请先关闭'工艺单录入'窗口!");
    s.hideDots = true;
    s.withTotals = true;
    return s;
}

} // namespace

ProcessSheetListWindow::ProcessSheetListWindow(QWidget *parent)
    : SheetListWindow(processSetup(), parent)
    , m_machine(new inputtext(this))
    , m_dosingGrid(new listgrid(this))
    , m_dosing(new ListRowsModel({ListColumn::Dh}, {QStringLiteral("加料单号")}, this))
    , m_dosingDetail(new SheetDetail(QStringLiteral("加料单"), this))
    , m_cleanup(new mycommand(QStringLiteral("批量删除"), this))
    , m_design(new mycommand(QStringLiteral("调整报表"), this))
{
    m_machine->setObjectName(QStringLiteral("machineBox"));
    m_machine->setEnterMovesOn(false);
    m_machine->setFixedWidth(90);
    m_dosingGrid->setObjectName(QStringLiteral("dosingGrid"));
    m_cleanup->setObjectName(QStringLiteral("cleanupButton"));
    m_design->setObjectName(QStringLiteral("designButton"));
    // The dosing sheets' date is shown as yyyy-mm-dd.
    m_dosingDetail->setDateOnly(true);

    // 机号 before 查询.
    QBoxLayout *row = filterRow();
    auto *label = new tlabel(QStringLiteral("机号"), this);
    label->setBuddy(m_machine);
    row->insertWidget(row->count() - 1, label);
    row->insertWidget(row->count() - 1, m_machine);
    setTabOrder(textBox(), m_machine);
    setTabOrder(m_machine, queryButton());

    auto *attached = new QWidget(pages());
    auto *layout = new QHBoxLayout(attached);
    layout->setContentsMargins(4, 4, 4, 4);
    m_dosingGrid->setFixedWidth(200);
    layout->addWidget(m_dosingGrid);
    layout->addWidget(m_dosingDetail, 1);
    pages()->addTab(attached, QStringLiteral("附属的加料单"));

    extraButtons()->addWidget(m_cleanup);
    extraButtons()->addWidget(m_design);

    connect(m_machine, &QLineEdit::returnPressed, this, &SheetListWindow::runQuery);
    connect(m_cleanup, &QPushButton::clicked, this, [this] {
        doform(forms::Cleanup);
        runQuery();
    });
    connect(m_design, &QPushButton::clicked, this, [this] {
        QString error;
        if (!report::designReport(QStringLiteral("gyd"), this, &error))
            warn(error);
    });
}

void ProcessSheetListWindow::initStep()
{
    m_dosingGrid->setModel(m_dosing);
    m_dosingGrid->setAllowCellSelection(false);
    m_dosingGrid->horizontalHeader()->setStretchLastSection(true);
    connect(m_dosingGrid, &mygrid::rowChanged, this, [this](int) { showDosingSheet(); });
    SheetListWindow::initStep();
    if (QLabel *l = m_dosingDetail->pieceLabel())
        l->setText(pieceCaption() + QLatin1Char(':'));
}

ListFilter ProcessSheetListWindow::filter() const
{
    ListFilter f = SheetListWindow::filter();
    f.kind = 0;
    f.machine = m_machine->text();
    return f;
}

void ProcessSheetListWindow::pageShown(int index)
{
    SheetListWindow::pageShown(index);
    if (index == 2)
        showDosingSheets();
}

void ProcessSheetListWindow::showDosingSheets()
{
    const QVariantMap sheet = currentSheet();
    if (sheet.value(QStringLiteral("gydid")).toLongLong() <= 0)
        return;
    waitwindow(QStringLiteral("正在查找数据,请稍候...."));
    m_dosing->setRows({});
    m_dosingDetail->showPrint({});
    ListFilter f;
    f.kind = 1;
    f.dated = false;
    f.parent = sheet.value(QStringLiteral("dh")).toString();
    ListRows rows;
    if (!logic().query(f, &rows)) {
        waitwindow(QString());
        warn(QStringLiteral("查询失败,没有返回数据!"));
        return;
    }
    m_dosing->setRows(std::move(rows));
    m_dosingGrid->setFocus();
    if (m_dosing->rowCount() > 0)
        m_dosingGrid->setCurrentIndex(m_dosing->index(0, 0));
    showDosingSheet();
    waitwindow(QString());
}

void ProcessSheetListWindow::showDosingSheet()
{
    m_dosingDetail->showPrint({});
    const QModelIndex i = m_dosingGrid->currentIndex();
    const int row = i.isValid() ? i.row() : -1;
    const qint64 key = m_dosing->key(row);
    if (key > 0) {
        SheetPrint print;
        print.putprt(0, key);
        m_dosingDetail->showPrint(print.rows);
    }
    m_dosingDetail->showRow(m_dosing->row(row));
}

QWidget *ProcessSheetListWindow::openForm(const QVariantList &)
{
    return tfrom::openNew(new ProcessSheetListWindow);
}

} // namespace rv::sheets
