// Every typed box of every editor is held to the width of the column it is
// stored in, as the three schema files give it: a longer text would fail the
// save on the servers and be stored whole on SQLite.
#include "masterdata/companyrecordwindow.h"
#include "masterdata/customerwindow.h"
#include "masterdata/formulaeditorwindow.h"
#include "masterdata/presetwindow.h"
#include "sheets/followupsheetwindow.h"
#include "sheets/processsheetwindow.h"
#include "shell/operators.h"
#include "shell/operatorswindow.h"
#include "support/companyfixture.h"
#include "support/testui.h"
#include "fenkclass/inputtext.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

using namespace rv;
using namespace rv::test;

namespace {

// A column of one schema file: its width in characters (0: no width given).
struct Column {
    bool found = false;
    int width = 0;
};

// table -> column -> width, both names in lower case.
using Widths = QHash<QString, QHash<QString, Column>>;

Widths readSchema(const QString &engine)
{
    QFile f(QStringLiteral(RAVELYN_SOURCE_DIR "/db/%1/schema.sql").arg(engine));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no schema file for %s", qPrintable(engine));
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+) \\("),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral("^\\s+\"?(\\w+)\"?\\s+(\\w+)(?:\\((\\d+)\\))?"));
    Widths widths;
    QString current;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (const auto m = table.match(line); m.hasMatch()) {
            current = m.captured(1).toLower();
            continue;
        }
        if (line.startsWith(QLatin1Char(')')))
            current.clear();
        if (current.isEmpty())
            continue;
        const auto m = column.match(line);
        if (!m.hasMatch() || m.captured(1).compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) == 0)
            continue;
        const QString type = m.captured(2).toLower();
        Column c{true, 0};
        if (type == QLatin1String("varchar") || type == QLatin1String("nvarchar") || type == QLatin1String("char"))
            c.width = m.captured(3).toInt();
        widths[current][m.captured(1).toLower()] = c;
    }
    return widths;
}

const QStringList kEngines{QStringLiteral("sqlite"), QStringLiteral("postgresql"), QStringLiteral("sqlserver")};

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
        for (const QString &e : kEngines)
            m_schemas.insert(e, readSchema(e));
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
                if (!m_schemas[QStringLiteral("postgresql")][t].contains(name))
                    continue;
                matched << name;
                int width = 0;
                for (const QString &engine : kEngines) {
                    const Column c = m_schemas[engine][t].value(name);
                    if (!c.found)
                        faults << QStringLiteral("%1.%2 missing in the %3 schema").arg(t, name, engine);
                    else if (c.width > 0)
                        width = width > 0 ? qMin(width, c.width) : c.width;
                }
                if (width > 0 && keptOf(box, width) > width)
                    faults << QStringLiteral("%1 takes more than %2.%3 holds (%4)").arg(name, t, name).arg(width);
                break;
            }
        }
        QVERIFY2(!matched.isEmpty(), "no box of the editor is named after a column");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

private:
    static const QList<Editor> &editors()
    {
        static const QList<Editor> list{
            {"gyd_add", {"gydxxb", "khxxb"}, [] { return new sheets::ProcessSheetWindow(0); }},
            {"jld_add", {"gydxxb", "khxxb"}, [] { return new sheets::FollowUpSheetWindow(0); }},
            {"khgl", {"khxxb"}, [] { return new masterdata::CustomerWindow; }},
            {"bgsxx", {"bgsxxb"}, [] { return new CompanyRecordWindow; }},
            {"ysfl_add", {"fljsbN"}, [] { return new masterdata::PresetEditorWindow; }},
            {"pf_add", {"pfxxb", "khxxb"}, [] { return new masterdata::FormulaEditorWindow(0); }},
            {"x_yhgl_1", {"yhxxb"}, [] {
                 static shell::OperatorsLogic logic;
                 return new shell::NewOperatorWindow(logic, {});
             }},
        };
        return list;
    }

    QHash<QString, Widths> m_schemas;
    TestUi m_ui{TestUi::Mode::Lenient};
    std::unique_ptr<CompanyFixture> m_fixture;
};

QTEST_MAIN(BoxWidthsTest)
#include "tst_boxwidths.moc"
