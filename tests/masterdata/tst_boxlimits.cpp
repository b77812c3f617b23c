// Every one-line and multi-line box of the customer window, the company
// record and the formula editor (its header and its number cell) takes at
// most its column's width.
#include "masterdata/companyrecordwindow.h"
#include "masterdata/customerswindow.h"
#include "masterdata/formulaeditorwindow.h"
#include "mdtest.h"
#include "support/companyfixture.h"
#include "support/testui.h"

#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"

using namespace rv;
using namespace rv::masterdata;
using namespace rv::test;
using namespace mdtest;

namespace {

// Opens the window of the form (not shown modally) in the fixture's company.
tfrom *openForm(const QString &form)
{
    if (form == QLatin1String("khgl"))
        return tfrom::openNew(new CustomersWindow);
    if (form == QLatin1String("bgsxx"))
        return tfrom::openNew(new CompanyRecordWindow);
    auto *w = new FormulaEditorWindow(0);
    w->setModal(false);
    return tfrom::openNew(w);
}

// The length the box keeps of a text one character longer than the limit,
// typed as a paste would put it in.
int kept(QWidget *box, int limit)
{
    const QString text(limit + 1, QLatin1Char('x'));
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->clear();
        line->insert(text);
        return int(line->text().size());
    }
    auto *edit = qobject_cast<myeditbox *>(box);
    edit->clear();
    edit->insertPlainText(text);
    return int(edit->toPlainText().size());
}

} // namespace

class TstBoxLimits : public QObject {
    Q_OBJECT
private slots:
    void limits_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        const QList<std::tuple<const char *, const char *, int>> cases{
            {"khgl", "khbh", 50},  {"khgl", "khmc", 100},  {"khgl", "lxr", 50},    {"khgl", "dz", 200},
            {"khgl", "dh", 50},    {"khgl", "sj", 50},     {"khgl", "cz", 50},     {"khgl", "http", 200},
            {"khgl", "email", 100}, {"khgl", "bz", 500},
            {"bgsxx", "gsmc", 100}, {"bgsxx", "lxr", 100}, {"bgsxx", "dz", 200},   {"bgsxx", "dh", 100},
            {"bgsxx", "cz", 100},   {"bgsxx", "http", 200}, {"bgsxx", "email", 100}, {"bgsxx", "bz", 500},
            {"pf_add", "sh", 50},   {"pf_add", "bz", 500},  {"pf_add", "bh1", 50},
        };
        for (const auto &[form, box, limit] : cases)
            QTest::addRow("%s %s", form, box) << QString::fromUtf8(form) << QString::fromUtf8(box) << limit;
    }
    void limits()
    {
        QFETCH(QString, form);
        QFETCH(QString, box);
        QFETCH(int, limit);
        TestUi ui;
        CompanyFixture c(DbKind::Sqlite);
        QVERIFY2(c.ok(), qPrintable(c.error()));
        logIn(c.session(), {"a1", "a7"});
        FakeTaskBar bar;
        setTaskBar(&bar);
        QPointer<tfrom> w = openForm(form);
        QVERIFY(w);
        // A grid's cell box is there while its cell is open.
        if (auto *editor = qobject_cast<FormulaEditorWindow *>(w.data()); editor && box == QLatin1String("bh1"))
            editor->grid(DyeingLine)->goToCell(0, 0);
        QWidget *b = w->findChild<QWidget *>(box);
        QVERIFY(b);
        if (auto *line = qobject_cast<QLineEdit *>(b))
            line->setReadOnly(false);
        else
            qobject_cast<myeditbox *>(b)->setReadOnly(false);
        QCOMPARE(kept(b, limit), limit);
        w->close();
        delete w;
        setTaskBar(nullptr);
    }
};

QTEST_MAIN(TstBoxLimits)
#include "tst_boxlimits.moc"
