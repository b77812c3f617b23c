// Every typed box of every editor is held to the width of the column it is
// stored in, as the three schema files give it: a longer text would fail the
// save on the servers and be stored whole on SQLite.
#include "masterdata/columnwidths.h"
#include "masterdata/companyrecordwindow.h"
#include "masterdata/customerswindow.h"
#include "masterdata/formulaeditorwindow.h"
#include "masterdata/preseteditorwindow.h"
#include "sheets/followupsheetwindow.h"
#include "sheets/processsheetwindow.h"
#include "shell/operators.h"
#include "shell/operatorswindow.h"
#include "support/companyfixture.h"
#include "support/schemafile.h"
#include "support/testui.h"
#include "fenkclass/inputtext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTest>

#include <functional>
#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

const DbKind kEngines[] = {DbKind::Sqlite, DbKind::PostgreSql, DbKind::SqlServer};

// The box as the operator types into it: null when it takes no typing.
QWidget *typedBox(QWidget *w)
{
    if (auto *box = qobject_cast<QComboBox *>(w))
        return box->isEditable() ? box->lineEdit() : nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->isReadOnly() || qobject_cast<QComboBox *>(line->parentWidget())
            ? nullptr
            : line;
    if (auto *edit = qobject_cast<myeditbox *>(w))
        return edit->isReadOnly() ? nullptr : edit;
    return nullptr;
}

// The longest text the box keeps of one longer than width, put in as a paste
// does (through the box's limit and its validator), in digits, letters and
// Chinese characters.
int keptOf(QWidget *box, int width)
{
    int kept = 0;
    for (const QChar ch : {QChar(u'1'), QChar(u'x'), QChar(u'中')}) {
        const QString text(width + 1, ch);
        if (auto *line = qobject_cast<QLineEdit *>(box)) {
            line->clear();
            line->insert(text);
            kept = qMax(kept, int(line->text().size()));
            line->clear();
        } else if (auto *edit = qobject_cast<myeditbox *>(box)) {
            edit->clear();
            edit->insertPlainText(text);
            kept = qMax(kept, int(edit->toPlainText().size()));
            edit->clear();
        }
    }
    return kept;
}

struct Editor {
    const char *form;
    QStringList tables; // where a box's column is looked up, in this order
    std::function<QWidget *()> make;
};

} // namespace

class BoxWidthsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const DbKind e : kEngines) {
            m_schemas[e] = readSchemaFiles(e);
            QVERIFY2(m_schemas[e].error.isEmpty(), qPrintable(m_schemas[e].error));
        }
        m_fixture = std::make_unique<CompanyFixture>();
        QVERIFY2(m_fixture->ok(), qPrintable(m_fixture->error()));
        QVERIFY(!m_fixture->logIn(allRights()).isEmpty());
    }

    void boxesHoldTheirColumnsWidth_data()
    {
        QTest::addColumn<int>("editor");
        for (int i = 0; i < int(editors().size()); ++i)
            QTest::newRow(editors()[i].form) << i;
    }

    // Each box named after a column of the editor's tables takes no more
    // characters than the narrowest width the schema files give that column.
    void boxesHoldTheirColumnsWidth()
    {
        QFETCH(int, editor);
        const Editor &e = editors()[editor];
        std::unique_ptr<QWidget> w(e.make());
        QVERIFY(w);
        QStringList faults, matched;
        for (QWidget *child : w->findChildren<QWidget *>()) {
            const QString name = child->objectName().toLower();
            QWidget *box = typedBox(child);
            if (name.isEmpty() || !box)
                continue;
            for (const QString &table : e.tables) {
                const QString t = table.toLower();
                if (!column(DbKind::PostgreSql, t, name))
                    continue;
                matched << name;
                int width = 0;
                for (const DbKind engine : kEngines) {
                    const SchemaColumn *c = column(engine, t, name);
                    if (!c)
                        faults << QStringLiteral("%1.%2 missing in the %3 schema").arg(t, name, kindText(engine));
                    else if (c->width > 0)
                        width = width > 0 ? qMin(width, c->width) : c->width;
                }
                if (width > 0 && keptOf(box, width) > width)
                    faults << QStringLiteral("%1 takes more than %2.%3 holds (%4)").arg(name, t, name).arg(width);
                break;
            }
        }
        QVERIFY2(!matched.isEmpty(), "no box of the editor is named after a column");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The widths the master-data editors hold their boxes to are the
    // schema's.
    void columnWidthsAreTheSchemas()
    {
        QStringList faults;
        for (const SchemaTable &t : m_schemas[DbKind::PostgreSql].tables)
            for (const SchemaColumn &c : t.columns)
                if (const int held = masterdata::columnWidth(t.name, c.name); held && held != c.width)
                    faults << QStringLiteral("%1.%2 held to %3, declared %4").arg(t.name, c.name).arg(held).arg(c.width);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

private:
    static const QList<Editor> &editors()
    {
        static const QList<Editor> list{
            {"gyd_add", {"gydxxb", "khxxb"}, [] { return new sheets::ProcessSheetWindow(0); }},
            {"jld_add", {"gydxxb", "khxxb"}, [] { return new sheets::FollowUpSheetWindow(0); }},
            {"khgl", {"khxxb"}, [] { return new masterdata::CustomersWindow; }},
            {"bgsxx", {"bgsxxb"}, [] { return new masterdata::CompanyRecordWindow; }},
            {"ysfl_add", {"fljsbN"}, [] { return new masterdata::PresetEditorWindow; }},
            {"pf_add", {"pfxxb", "khxxb"}, [] { return new masterdata::FormulaEditorWindow(0); }},
            {"x_yhgl_1", {"yhxxb"}, [] {
                 static shell::Operators logic;
                 return new shell::NewOperatorWindow(logic, {});
             }},
        };
        return list;
    }

    const SchemaColumn *column(DbKind engine, const QString &table, const QString &name)
    {
        const SchemaTable *t = m_schemas[engine].table(table);
        return t ? t->column(name) : nullptr;
    }

    QMap<DbKind, SchemaFiles> m_schemas;
    TestUi m_ui{TestUi::Mode::Lenient};
    std::unique_ptr<CompanyFixture> m_fixture;
};

QTEST_MAIN(BoxWidthsTest)
#include "tst_boxwidths.moc"
