// The form registry: every form name the program uses is one of the names in
// core/forms.h, each is registered by registerProgramForms, and each opens
// offscreen for an operator who holds only the rights that reach it.
#include "app/programforms.h"
#include "core/forms.h"
#include "sheets/sheetfixture.h"
#include "shell/panel.h"
#include "support/framefixture.h"

#include <QDialog>
#include <QDirIterator>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

using namespace rv;
using namespace rv::test;

namespace {

// How an operator reaches each form, and with which rights: the tile's right,
// the system menu's, or the list's button that opens it.
struct Reach {
    QString form;
    QVariantList args; // p1, p2, window name as doform takes them
    QStringList rights;
    QString window;    // the object name of the window that shows
    QString path;
};

const QList<Reach> &reaches()
{
    using namespace forms;
    static const QList<Reach> list{
        {Panel, {absent(), absent(), QStringLiteral("c_main")}, {}, QStringLiteral("c_main"), "after the login"},
        {Options, {}, {}, Options, "系统设置 > 选项"},
        {Operators, {}, {"o1"}, Operators, "系统设置 > 用户管理, the status bar's operator icon"},
        {Password, {2}, {}, Password, "系统设置 > 修改密码 (the own password)"},
        {PrinterSetup, {}, {"o3"}, PrinterSetup, "系统设置 > 设置打印机, the status bar's printer icon"},
        {Compositions, {}, {"a4"}, Compositions, "tile 布料成份"},
        {Dyes, {}, {"a2"}, Dyes, "tile 染料信息"},
        {Auxiliaries, {}, {"a3"}, Auxiliaries, "tile 辅助材料"},
        {Customers, {}, {"a1"}, Customers, "tile 客户信息"},
        {Colours, {}, {"a5"}, Colours, "tile 成品颜色"},
        {Products, {}, {"a6"}, Products, "tile 品名管理"},
        {CompanyRecord, {}, {"a7"}, CompanyRecord, "tile 本公司信息"},
        {FormulaList, {}, {"b1"}, FormulaList, "tile 配方管理"},
        {FormulaEditor, {}, {"b1", "b11"}, FormulaEditor, "配方管理 > 新增"},
        {CustomerChooser, {}, {"b1", "b11"}, CustomerChooser, "the formula editor's customer"},
        {Presets, {}, {"b3"}, Presets, "tile 预设辅料"},
        {ProcessSheetList, {}, {"b2"}, ProcessSheetList, "tile 工艺单管理"},
        {ProcessSheet, {}, {"b2", "b21"}, ProcessSheet, "工艺单管理 > 新增"},
        {FollowUpSheetList, {}, {"b3"}, FollowUpSheetList, "tile 加料/加修单"},
        {FollowUpSheet, {}, {"b3", "b31"}, FollowUpSheet, "加料/加修单 > 新增"},
        {Cleanup, {}, {"b2"}, Cleanup, "工艺单管理 > 删除旧数据"},
        {MaterialUsage, {0, 0, UsageDetailWindow}, {"c1"}, UsageDetailWindow, "tile 材料使用明细"},
        {MaterialUsage, {1, 0, UsageSummaryWindow}, {"c2"}, UsageSummaryWindow, "tile 材料使用统计"},
        {ShiftOutput, {}, {"c3"}, ShiftOutput, "tile 产量统计"},
        {Outbound, {}, {"d1"}, Outbound, "tile 出库管理"},
    };
    return list;
}

QWidget *shownWindow(const QString &name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->isVisible() && w->objectName().compare(name, Qt::CaseInsensitive) == 0
            && (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget())))
            return w;
    return nullptr;
}

} // namespace

class TstFormRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerProgramForms(); }

    // The table holds every name once, and every name is registered.
    void everyNameRegistered()
    {
        QStringList tabled;
        for (const ProgramForm &f : programForms())
            tabled << f.name;
        QStringList all = forms::all();
        QCOMPARE(QSet<QString>(tabled.cbegin(), tabled.cend()).size(), tabled.size());
        std::sort(tabled.begin(), tabled.end());
        std::sort(all.begin(), all.end());
        QCOMPARE(tabled, all);
        for (const QString &name : all)
            QVERIFY2(hasForm(name), qPrintable(name));
        QVERIFY(!hasForm(QStringLiteral("no_such_form")));
    }

    // Every tile opens a registered form under the right the table above
    // gives it.
    void tilesReachRegisteredForms()
    {
        for (const shell::PanelTile &t : shell::PanelLogic::tiles()) {
            QVERIFY2(hasForm(t.form), qPrintable(t.form));
            const QString window = t.windowName.isValid() ? t.windowName.toString() : t.form;
            const auto r = std::find_if(reaches().cbegin(), reaches().cend(),
                                        [&](const Reach &x) { return x.form == t.form && x.window == window; });
            QVERIFY2(r != reaches().cend(), qPrintable(t.caption));
            QCOMPARE(r->rights.value(0), t.right);
        }
    }

    // No form is opened or registered by a name written out in the code: the
    // menu, the status bar, the lists and the editors name it through
    // core/forms.h, so the first test covers every name they use.
    void noNameWrittenOut()
    {
        static const QRegularExpression literal(
            QStringLiteral(R"(\b(doform|registerForm|hasForm)\(\s*(QStringLiteral|QLatin1String|u?")|)"
                           R"(\b(editorForm|formName)\s*=\s*(QStringLiteral|QLatin1String|u?"))"));
        QStringList found;
        QDirIterator it(QStringLiteral(RAVELYN_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++files;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
            for (int i = 0; i < lines.size(); ++i)
                if (lines.at(i).contains(literal))
                    found << QStringLiteral("%1:%2: %3").arg(it.fileName()).arg(i + 1).arg(lines.at(i).trimmed());
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void opensUnderItsRights_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(reaches().size()); ++i)
            QTest::addRow("%s", qPrintable(reaches()[i].window)) << i;
    }

    void opensUnderItsRights()
    {
        QFETCH(int, index);
        const Reach &r = reaches()[index];
        FrameFixture f(granting(r.rights));
        QVERIFY2(f.ok(), qPrintable(f.error()));
        sheettest::seedMasterData(f.desk.db());
        QVERIFY(f.show());
        // Modal windows show inside doform: they are seen and closed there.
        bool seen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            QPointer<QWidget> w = shownWindow(r.window);
            if (!w || !QApplication::activeModalWidget() || QApplication::activeModalWidget() != w->window())
                return;
            poll.stop();
            seen = true;
            if (auto *d = qobject_cast<QDialog *>(w.data()))
                d->done(QDialog::Rejected);
            else
                w->close();
        });
        poll.start(10);
        QPointer<QWidget> w = doform(r.form, r.args.value(0), r.args.value(1), r.args.value(2));
        poll.stop();
        if (!seen) {
            QVERIFY2(w, qPrintable(r.path));
            QTRY_VERIFY2(shownWindow(r.window) == w, qPrintable(r.path));
            w->close();
        }
    }
};

QTEST_MAIN(TstFormRegistry)
#include "tst_formregistry.moc"
