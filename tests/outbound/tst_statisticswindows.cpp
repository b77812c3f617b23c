// The statistics windows as the panel opens them, driven headless: detail and
// summary side by side, the controls, a print through the CUPS PDF queue read
// back beside the program's own PDF, the output preview.
#include "core/forms.h"
#include "fenkclass/controls.h"
#include "fenkclass/doform.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/rq.h"
#include "masterdata/mdtest.h"
#include "outbound/materialusagewindow.h"
#include "outbound/shiftoutputwindow.h"
#include "outbound/statisticsmodel.h"
#include "outbound/statisticswidgets.h"
#include "report/report.h"
#include "statisticstest.h"
#include "support/cupspdf.h"
#include "support/daysaround.h"
#include "support/shots.h"
#include "support/focuschain.h"
#include "support/testui.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>

using namespace rv;
using namespace rv::outbound;

namespace {

struct Desk {
    explicit Desk(DbKind kind) : d(kind)
    {
        frame.resize(1024, 768);
        frame.show();
        setMainFrame(&frame);
        setTaskBar(&bar);
        registerForm(forms::MaterialUsage, &MaterialUsageWindow::openForm);
        registerForm(forms::ShiftOutput, &ShiftOutputWindow::openForm);
    }
    ~Desk()
    {
        for (const char *name : {"sjtj_mx", "sjtj_hz", "cltj"})
            delete findWindow(QLatin1String(name));
        setTaskBar(nullptr);
        setMainFrame(nullptr);
    }
    template <class W> W *open(const QVariant &mode, const QString &name, const QString &form = "sjtj")
    {
        return qobject_cast<W *>(mode.isValid() ? doform(form, mode, 0, name) : doform(form));
    }
    rv::test::TestUi ui;
    rv::test::CompanyFixture d;
    MainFrame frame;
    mdtest::FakeTaskBar bar;
};

QStringList gridRows(const QAbstractItemModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList headers(const QAbstractItemModel *m)
{
    QStringList out;
    for (int c = 0; c < m->columnCount(); ++c)
        out << m->headerData(c, Qt::Horizontal).toString();
    return out;
}

void setRange(DateRangeRow *row, const QDate &from, const QDate &to)
{
    row->from()->setValue(from);
    row->to()->setValue(to);
}

QString pdfText(const QString &path)
{
    return rv::test::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(rv::test::runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Text as pdftotext gives it back compared with the program's: compatibility
// forms folded, the wave dash for the full-width tilde, blanks collapsed.
QString normalised(const QString &text)
{
    QString t = text.normalized(QString::NormalizationForm_KC);
    t.replace(QChar(0x301C), QLatin1Char('~'));
    return t.simplified();
}

// The queue names its files after the job's title, each byte of a Chinese
// title in octal ("材" is 346_235_220); the first three characters tell the
// two material-usage prints apart.
QString queueName(const QString &title)
{
    QStringList bytes;
    for (const char c : title.left(3).toUtf8())
        bytes << QString::number(uchar(c), 8);
    return bytes.join(u'_');
}

} // namespace

class StatisticsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Both material-usage windows at once, each with its own page and rows.
    void detailAndSummary_data() { rv::test::addEngineColumn(); }
    void detailAndSummary()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(DbKind(engine));
        Desk k{DbKind(engine)};
        QVERIFY(k.d.ok());
        statisticstest::seed(k.d.db());

        MaterialUsageWindow *mx = nullptr, *hz = nullptr;
        const QList<QDate> days = rv::test::daysAround([&] {
            mx = k.open<MaterialUsageWindow>(0, QStringLiteral("sjtj_mx"));
            hz = k.open<MaterialUsageWindow>(1, QStringLiteral("sjtj_hz"));
        });
        QVERIFY(mx && hz && mx != hz);
        QCOMPARE(k.open<MaterialUsageWindow>(0, QStringLiteral("sjtj_mx")), mx);
        QCOMPARE(k.bar.calls, (QStringList{QString::fromUtf8("add sjtj_mx 材料使用明细 0"),
                                          QString::fromUtf8("add sjtj_hz 材料用量统计 0")}));
        QVERIFY(qobject_cast<QMdiSubWindow *>(mx->parentWidget())->isMaximized());
        QCOMPARE(headers(mx->model()),
                 QString::fromUtf8("日期 单号 型号 中文名 单位 生产用量").split(u' '));
        QCOMPARE(headers(hz->model()), QString::fromUtf8("型号 中文名 单位 生产用量").split(u' '));
        // Opened on today with "染料": nothing of 2024.
        for (MaterialUsageWindow *w : {mx, hz}) {
            QVERIFY(w->dates()->check()->isChecked());
            QVERIFY(days.contains(w->dates()->from()->date()));
            QVERIFY(days.contains(w->dates()->to()->date()));
            QCOMPARE(w->materialGroup()->checkedButton()->text(), QString::fromUtf8("染料"));
            QCOMPARE(w->statusLabel()->text(), QString::fromUtf8("准备就绪"));
            QVERIFY(w->model()->isBound());
            QCOMPARE(w->model()->rowCount(), 0);
        }

        // The summary over three days of all materials, searched by a typed
        // model, by keyboard: the search box first, the option, the button.
        setRange(hz->dates(), QDate(2024, 5, 1), QDate(2024, 5, 3));
        activateWindowOf(hz);
        QTRY_COMPARE(QApplication::focusWidget(), hz->searchBox());
        QTest::keyClicks(hz->searchBox(), QStringLiteral("y-3"));
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), hz->materialGroup()->checkedButton());
        key(Qt::Key_Left);
        QCOMPARE(hz->materialGroup()->checkedId(), int(MaterialChoice::All));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), hz->queryButton());
        key(Qt::Key_Space);
        QCOMPARE(hz->searchBox()->text(), QStringLiteral("Y-3"));
        QCOMPARE(gridRows(hz->model()).size(), 2);
        QVERIFY(gridRows(hz->model()).contains(QString::fromUtf8("Y-3RS|活性黄3RS|Kg|1.2")));
        QCOMPARE(hz->logic().subtitle(), QString::fromUtf8("2024-05-01 ～ 2024-05-03  全部材料"));

        // The detail keeps its own rows until its own query.
        QCOMPARE(mx->model()->rowCount(), 0);
        mx->dates()->check()->setChecked(false);
        mdtest::click(mx->queryButton());
        QCOMPARE(mx->logic().subtitle(), QString::fromUtf8("全部日期  染料"));
        QCOMPARE(gridRows(mx->model()).first(), QString::fromUtf8("2024-04-30|2404300001|Y-3RS|活性黄3RS|Kg|88.9"));
        QCOMPARE(mx->grid()->currentIndex().row(), 0);
        QCOMPARE(gridRows(hz->model()).size(), 2);
        QVERIFY(k.ui.messages.isEmpty());

        // A failing query leaves the grid unbound; print and export then say so.
        sheettest::run(k.d.db(), QStringLiteral("ALTER TABLE gydmxb RENAME TO gydmxb_gone"));
        k.ui.expectMessage(QString::fromUtf8("查询失败,请检查!"));
        mdtest::click(mx->queryButton());
        QVERIFY(!mx->model()->isBound());
        k.ui.expectMessage(nothingToPrint());
        mdtest::click(mx->printButton());
        k.ui.expectMessage(nothingToExport());
        mdtest::click(mx->exportButton());
        QCOMPARE(k.ui.messages.size(), 3);
        QVERIFY(k.ui.saveNames.isEmpty());

        mdtest::click(hz->closeButton());
        QTRY_VERIFY(!findWindow(QStringLiteral("sjtj_hz")));
        QVERIFY(findWindow(QStringLiteral("sjtj_mx")));
        QVERIFY(k.bar.calls.contains(QStringLiteral("close sjtj_hz")));
    }

    // "打印" through the workstation's printer, the CUPS PDF queue (whose
    // files hold no text to read back); the subtitle and rows read from the
    // program's own PDF of the same print.
    void printToQueue_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<int>("mode");
        for (const auto &[engine, kind] : sheettest::engines())
            for (int mode : {0, 1})
                QTest::addRow("%s: %s", engine, mode ? "summary" : "detail") << int(kind) << mode;
    }
    void printToQueue()
    {
        QFETCH(int, engine);
        QFETCH(int, mode);
        RV_NEED_ENGINE(DbKind(engine));
        if (const QString missing = rv::test::cupsPdfQueueMissing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        Desk k{DbKind(engine)};
        QVERIFY(k.d.ok());
        statisticstest::seed(k.d.db());
        // A material whose name marks this run's print.
        const QString marker = QStringLiteral("MK%1").arg(QDateTime::currentMSecsSinceEpoch() % 1000000);
        sheettest::run(k.d.db(), QStringLiteral("INSERT INTO clxxb (cllb, bh, mc) VALUES (0, :bh, :bh)"), {{"bh", marker}});
        sheettest::run(k.d.db(), QStringLiteral("INSERT INTO gydmxb (gydid, clid, dw, scyl, gylb) SELECT h.gydid, c.clid, "
                                                "'g', '4321', 1 FROM gydxxb h, clxxb c WHERE h.dh = '2405010001' AND c.bh = :bh"),
                      {{"bh", marker}});
        QString err;
        QVERIFY2(k.d.ws.local().updatePrtset({{QStringLiteral("打印机名称"), QStringLiteral(" ravelyn_pdf ")}}, &err),
                 qPrintable(err));

        auto *w = k.open<MaterialUsageWindow>(mode, mode ? QStringLiteral("sjtj_hz") : QStringLiteral("sjtj_mx"));
        QVERIFY(w);
        setRange(w->dates(), QDate(2024, 5, 1), QDate(2024, 5, 3));
        mdtest::click(w->queryButton());
        const QString subtitle = QString::fromUtf8("2024-05-01 ～ 2024-05-03  染料");
        QCOMPARE(w->logic().subtitle(), subtitle);
        QVERIFY(gridRows(w->model()).join(u'\n').contains(marker + QString::fromUtf8("|Kg|4.3")));

        const QSet<QString> before = rv::test::cupsPdfFiles();
        mdtest::click(w->printButton());
        QVERIFY2(k.ui.messages.isEmpty(), qPrintable(k.ui.messageTexts().join(u'\n')));
        const QString queued = rv::test::waitForCupsPdf(queueName(w->logic().caption()), before);
        QVERIFY2(!queued.isEmpty(), "no PDF of this print from the queue");

        QTemporaryDir dir;
        const QString own = dir.filePath(QStringLiteral("own.pdf"));
        QVERIFY2(rv::report::exportReportPdf(w->logic().layoutName(), w->logic().printData(), own, &err), qPrintable(err));
        const QString ownText = normalised(pdfText(own));
        QVERIFY2(ownText.contains(normalised(subtitle)), qPrintable(ownText));
        QVERIFY(ownText.contains(normalised(w->logic().caption())));
        QVERIFY(ownText.contains(marker));
        QCOMPARE(pageCount(queued), pageCount(own));
        QFile::remove(queued);
    }

    // The summary queried and printed by keys alone, the focus starting in
    // the search box: Shift+Tab to 日期 and Space to take it off, Tab back,
    // the option by an arrow, 查询 and 打印 by Tab and Space; the print
    // reaches the CUPS PDF queue. Tab goes round the window, the grid one stop.
    void summaryByKeys()
    {
        Desk k{DbKind::Sqlite};
        QVERIFY(k.d.ok());
        statisticstest::seed(k.d.db());
        QString err;
        QVERIFY2(k.d.ws.local().updatePrtset({{QStringLiteral("打印机名称"), rv::test::kCupsPdfQueue}}, &err),
                 qPrintable(err));
        auto *w = k.open<MaterialUsageWindow>(1, QStringLiteral("sjtj_hz"));
        QVERIFY(w);
        activateWindowOf(w);
        QTRY_COMPARE(QApplication::focusWidget(), w->searchBox());
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w->dates()->check());
        key(Qt::Key_Space);
        QVERIFY(!w->dates()->check()->isChecked());
        key(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("y-3"));
        key(Qt::Key_Tab);
        key(Qt::Key_Left);
        QCOMPARE(w->materialGroup()->checkedId(), int(MaterialChoice::All));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->queryButton());
        key(Qt::Key_Space);
        QCOMPARE(w->logic().subtitle(), QString::fromUtf8("全部日期  全部材料"));
        QCOMPARE(gridRows(w->model()), (QStringList{QString::fromUtf8("Y-3RS|活性黄3RS|Kg|2.3"),
                                                     QString::fromUtf8("Y-3RS|活性黄3RS|Kg|167.9")}));
        // Round the window and back, the grid one stop; then to 打印.
        const rv::test::TabChain c = rv::test::tabRing(w, rv::test::Cells::Each);
        QCOMPARE(c.forwards, c.stops);
        QCOMPARE(c.backwards, c.stopsBackwards);
        QCOMPARE(c.forwards, QString::fromUtf8("query print export close grid dateCheck search 全部"));
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->printButton());
        if (const QString missing = rv::test::cupsPdfQueueMissing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        const QSet<QString> before = rv::test::cupsPdfFiles();
        key(Qt::Key_Space);
        QVERIFY2(k.ui.messages.isEmpty(), qPrintable(k.ui.messageTexts().join(u'\n')));
        const QString queued = rv::test::waitForCupsPdf(queueName(w->logic().caption()), before);
        QVERIFY2(!queued.isEmpty(), "no PDF of this print from the queue");
        QCOMPARE(pageCount(queued), 1);
        QFile::remove(queued);
    }

    // Output by shift: totals after the opening query and after each query,
    // the grid's masks, and the preview.
    void shiftOutput_data() { rv::test::addEngineColumn(); }
    void shiftOutput()
    {
        QFETCH(int, engine);
        RV_NEED_ENGINE(DbKind(engine));
        Desk k{DbKind(engine)};
        QVERIFY(k.d.ok());
        statisticstest::seed(k.d.db());
        auto *w = k.open<ShiftOutputWindow>({}, {}, QStringLiteral("cltj"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString::fromUtf8("产量统计"));
        QCOMPARE(k.bar.calls, QStringList{QString::fromUtf8("add cltj 产量统计 0")});
        QCOMPARE(headers(w->model()), QString::fromUtf8("班别 产量 件数").split(u' '));
        QCOMPARE(w->statusLabel()->text(), QString::fromUtf8("合计产量:0 件数:0"));

        // By keyboard: the query button has the focus, Tab runs on to the others.
        setRange(w->dates(), QDate(2024, 5, 1), QDate(2024, 5, 1));
        activateWindowOf(w);
        QTRY_COMPARE(QApplication::focusWidget(), w->queryButton());
        QTest::keyClick(w->queryButton(), Qt::Key_Space);
        QCOMPARE(gridRows(w->model()), QStringList{QString::fromUtf8("日班|380.60|12")});
        QTest::keyClick(w->queryButton(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->printButton());
        QCOMPARE(w->statusLabel()->text(), QString::fromUtf8("合计产量:381 件数:12"));

        w->dates()->check()->setChecked(false);
        mdtest::click(w->queryButton());
        QCOMPARE(w->statusLabel()->text(), QString::fromUtf8("合计产量:1781 件数:37"));
        QVERIFY(gridRows(w->model()).contains(QString::fromUtf8("日班|1,430.60|27")));

        mdtest::click(w->printButton());
        QVERIFY2(k.ui.messages.isEmpty(), qPrintable(k.ui.messageTexts().join(u'\n')));
        QPointer<QWidget> preview = w->previewWindow();
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QString::fromUtf8("打印预览"));
        QVERIFY(preview->isVisible());
        rv::test::shot(preview, QStringLiteral("cltj-preview"));
        preview->close();
        QTRY_VERIFY(!preview);

        // A failing query: its message, an unbound grid, no stale totals, nothing to preview.
        sheettest::run(k.d.db(), QStringLiteral("ALTER TABLE gydxxb RENAME TO gydxxb_gone"));
        k.ui.expectMessage(QString::fromUtf8("查询失败,请检查!"));
        mdtest::click(w->queryButton());
        QVERIFY(!w->model()->isBound());
        QCOMPARE(w->statusLabel()->text(), QString::fromUtf8("准备就绪"));
        k.ui.expectMessage(nothingToPrint());
        mdtest::click(w->printButton());
        QVERIFY(!w->previewWindow());
        QCOMPARE(k.ui.messages.size(), 2);
    }
};

QTEST_MAIN(StatisticsWindowsTest)
#include "tst_statisticswindows.moc"
