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
using namespace rv::shell;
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
    static const QList<Reach> list{
        {forms::Panel, {absent(), absent(), QStringLiteral("c_main")}, {}, QStringLiteral("c_main"), "after the login"},
        {forms::Options, {}, {}, forms::Options, "系统设置 > 系统设置"},
        {forms::Operators, {}, {"o1"}, forms::Operators, "系统设置 > 操作员管理, the status bar's operator icon"},
        {forms::Password, {2}, {}, forms::Password, "系统设置 > 修改密码 (the own password)"},
        {forms::PrinterSetup, {}, {"o3"}, forms::PrinterSetup, "系统设置 > 打印机设置, the status bar's printer icon"},
        {forms::Compositions, {}, {"a4"}, forms::Compositions, "tile 布料成份"},
        {forms::Dyes, {}, {"a2"}, forms::Dyes, "tile 染料信息"},
        {forms::Auxiliaries, {}, {"a3"}, forms::Auxiliaries, "tile 辅助材料"},
        {forms::Customers, {}, {"a1"}, forms::Customers, "tile 客户信息"},
        {forms::Colours, {}, {"a5"}, forms::Colours, "tile 成品颜色"},
        {forms::Products, {}, {"a6"}, forms::Products, "tile 品名管理"},
        {forms::CompanyRecord, {}, {"a7"}, forms::CompanyRecord, "tile 本公司信息"},
        {forms::FormulaList, {}, {"b1"}, forms::FormulaList, "tile 配方管理"},
        {forms::FormulaEditor, {}, {"b1", "b11"}, forms::FormulaEditor, "配方管理 > 新增"},
        {forms::CustomerChooser, {}, {"b1", "b11"}, forms::CustomerChooser, "the formula editor's customer"},
        {forms::Presets, {}, {"b3"}, forms::Presets, "tile 预设辅料"},
        {forms::ProcessSheetList, {}, {"b2"}, forms::ProcessSheetList, "tile 工艺单管理"},
        {forms::ProcessSheet, {}, {"b2", "b21"}, forms::ProcessSheet, "工艺单管理 > 新增"},
        {forms::FollowUpSheetList, {}, {"b3"}, forms::FollowUpSheetList, "tile 加料/加修单"},
        {forms::FollowUpSheet, {}, {"b3", "b31"}, forms::FollowUpSheet, "加料/加修单 > 新增"},
        {forms::Cleanup, {}, {"b2"}, forms::Cleanup, "工艺单管理 > 批量删除"},
        {forms::MaterialUsage, {0, 0, forms::UsageDetailWindow}, {"c1"}, forms::UsageDetailWindow, "tile 材料使用明细"},
        {forms::MaterialUsage, {1, 0, forms::UsageSummaryWindow}, {"c2"}, forms::UsageSummaryWindow, "tile 材料使用统计"},
        {forms::ShiftOutput, {}, {"c3"}, forms::ShiftOutput, "tile 产量统计"},
        {forms::Outbound, {}, {"d1"}, forms::Outbound, "tile 出库管理"},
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
        for (const shell::PanelTile &t : shell::Panel::tiles()) {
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
