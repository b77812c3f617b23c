// Layout files: the printer setup block replaced in place, clear errors for
// files that cannot be read, the search path, and saving.
#include "report/report.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace rv::report;

namespace {

// Has to equal the block in the shipped files line for line, since replaceBlock() writes it back
// and expects the original bytes.
const QStringList kA4 = {"DRIVER=winspool", "DEVICE=", "OUTPUT=", "ORIENTATION=0", "PAPERSIZE=9"};
const QStringList kDotMatrix = {"DRIVER=winspool", "DEVICE=EPSON LQ-630K", "OUTPUT=usb://EPSON/LQ-630K",
                                "ORIENTATION=0", "PAPERSIZE=256", "ASCII=256", "COPIES=1", "DEFAULTSOURCE=15",
                                "PRINTQUALITY=360", "COLOR=2", "YRESOLUTION=360", "TTOPTION=2", "COLLATE=0"};
const QStringList kA5 = {"DRIVER=winspool", "DEVICE=HP1", "OUTPUT=USB001", "ORIENTATION=1",
                         "PAPERSIZE=11", "PAPERLENGTH=1485", "PAPERWIDTH=2100", "COLOR=1"};

// A file that cannot be opened reads as empty, which then shows up as a difference in the
// comparing test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY needs a void function and returns from this helper alone, so a failed open is recorded
// but the caller goes on. The file is closed on return and can be loaded right after.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Where the value of the top-level "printerSetup" member stands: [start, end).
QPair<int, int> blockSpan(const QByteArray &text)
{
    // The line break and two-space indent in the pattern pick the top-level member; one nested
    // deeper is indented further. It therefore fits only files laid out like the shipped ones.
    const int key = int(text.indexOf("\n  \"printerSetup\": \""));
    if (key < 0)
        return {-1, -1};
    // The key's closing quote stands at offset 16 of the match, so a search from 17 finds the
    // opening quote of the value.
    const int start = int(text.indexOf('"', key + 17));
    int end = start + 1;
    // A backslash takes the next character with it, so an escaped quote such as \" does not end
    // the value.
    while (text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
    return {start, end + 1};
}

} // namespace

// Covers reading, patching, finding and saving of layout files. Tests that write do so on copies
// or made-up files in temporary folders, so the shipped layouts stay as they are and can serve as
// the expected bytes. The replace and bad-file tests run from tables and share m_dir, while
// searchPath() builds a folder of its own.
class TstLayoutFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void replaceBlock_data();
    void replaceBlock();
    void replaceBlockEdgeCases();
    void badFiles_data();
    void badFiles();
    void searchPath();
    void saveIsStable();

private:
    QTemporaryDir m_dir;
};

void TstLayoutFile::initTestCase()
{
    // The later tests write into this folder; a failure here keeps them from running at all.
    QVERIFY(m_dir.isValid());
}

void TstLayoutFile::replaceBlock_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("lines");
    // Six layouts with two setups each make twelve rows; one setup is longer than the shipped
    // block in lines and has a device name, the other also carries paper measures.
    for (const char *name : {"gyd", "pfd", "canliang", "clhz", "clmx", "chd"}) {
        QTest::newRow(QByteArray(name).append(" dot-matrix").constData()) << QString::fromLatin1(name) << kDotMatrix;
        QTest::newRow(QByteArray(name).append(" A5").constData()) << QString::fromLatin1(name) << kA5;
    }
}

void TstLayoutFile::replaceBlock()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, lines);
    const QString file = m_dir.filePath(layout + QStringLiteral(".json"));
    // QFile::copy() does not overwrite, and each layout comes up twice in the table with the same
    // target name.
    QFile::remove(file);
    QVERIFY(QFile::copy(QStringLiteral(RAVELYN_REPORTS_DIR "/") + layout + QStringLiteral(".json"), file));
    const QByteArray before = readAll(file);
    const auto [start, end] = blockSpan(before);
    // blockSpan() gives -1 when it finds no block, and the byte comparisons below would then mean
    // nothing.
    QVERIFY(start > 0);

    QString err;
    QVERIFY2(replacePrinterSetup(file, lines, &err), qPrintable(err));
    const QByteArray after = readAll(file);
    const auto [start2, end2] = blockSpan(after);
    // Text before the block must not move and text after it must be identical, although the block
    // itself changes length; hence the separate end offsets in the two mid() calls.
    QCOMPARE(start2, start);
    QCOMPARE(after.left(start), before.left(start));
    QCOMPARE(after.mid(end2), before.mid(end));

    Layout l;
    QVERIFY2(loadLayout(file, &l, &err), qPrintable(err));
    // Each line ends in CR LF, the last one included, so the joined text needs one more pair at
    // its end.
    QCOMPARE(l.printerSetup, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QVERIFY(l.printerSetup.count(QStringLiteral("\r\n")) == lines.size());

    // And back: the shipped file again, byte for byte.
    QVERIFY(replacePrinterSetup(file, kA4, &err));
    QCOMPARE(readAll(file), before);
}

void TstLayoutFile::replaceBlockEdgeCases()
{
    QString err;
    // A member of that name deeper in the file is not the block.
    QByteArray t = "{\"sample\": {\"values\": {\"printerSetup\": \"keep\"}}, \"printerSetup\": \"X=1\\r\\n\", \"n\": 1}";
    // The top-level value changes from X=1 to A=2 while the sample's own member keeps "keep" and
    // the one-line spacing stays.
    QVERIFY(replacePrinterSetupText(&t, printerSetupBlock({"A=2"}), &err));
    QCOMPARE(t, QByteArray("{\"sample\": {\"values\": {\"printerSetup\": \"keep\"}}, \"printerSetup\": \"A=2\\r\\n\", \"n\": 1}"));
    // A file without a block gets one; nothing else moves.
    t = "{\n  \"format\": \"ravelyn-report/1\"\n}\n";
    // The new member goes in first, with the indent of the existing ones and a comma after it.
    QVERIFY(replacePrinterSetupText(&t, printerSetupBlock({"A=2"}), &err));
    QCOMPARE(t, QByteArray("{\n  \"printerSetup\": \"A=2\\r\\n\",\n  \"format\": \"ravelyn-report/1\"\n}\n"));
    // Quotes and backslashes of printer names survive.
    t = "{\"printerSetup\": \"\"}";
    // The device name holds both backslashes and quotes. Reading the result back through
    // QJsonDocument shows that they were escaped properly, whatever escape form was chosen.
    QVERIFY(replacePrinterSetupText(&t, printerSetupBlock({"DEVICE=\\\\SRV\\\"LQ\""}), &err));
    QCOMPARE(QJsonDocument::fromJson(t).object().value(QLatin1String("printerSetup")).toString(),
             QStringLiteral("DEVICE=\\\\SRV\\\"LQ\"\r\n"));
    // Valid JSON whose top level is a list has no place for a member, so it is refused.
    t = "[1, 2]";
    QVERIFY(!replacePrinterSetupText(&t, QString(), &err));
    QVERIFY(!replacePrinterSetup(m_dir.filePath(QStringLiteral("missing.json")), kA4, &err));
    // The message has to name the file, so that the user can tell which one is absent.
    QVERIFY(err.contains(QStringLiteral("missing.json")));
}

void TstLayoutFile::badFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");
    // An opening shared by the rows below; each row appends its bands and the closing brackets, so
    // that only the intended fault is left in the text.
    const QByteArray head = "{\"format\": \"ravelyn-report/1\", \"bands\": [";
    // The stray comma is on the third line of the text, and the message has to count lines from 1.
    QTest::newRow("not json") << QByteArray("{\n  \"format\": \"ravelyn-report/1\",\n  \"bands\": [,]\n}")
                              << "not valid JSON at line 3";
    QTest::newRow("empty") << QByteArray() << "not valid JSON";
    QTest::newRow("other format") << QByteArray("{\"format\": \"frx\"}") << "\"format\" must be \"ravelyn-report/1\"";
    QTest::newRow("band type") << head + "{\"type\": \"footer\"}]}" << "band 1: unknown type \"footer\"";
    // Bands and items are both numbered from 1, and an item with a name is quoted by it as well.
    QTest::newRow("item type")
        << head + "{\"type\": \"detail\", \"items\": [{\"type\": \"text\"}, {\"type\": \"circle\", \"name\": \"c\"}]}]}"
        << "band 1 (detail), item 2 \"c\": unknown type \"circle\"";
    // "zl +" is four characters long, so the expression ends too soon at column 5; the compiler's
    // message is passed on behind band, item and member.
    QTest::newRow("expression")
        << head + "{\"type\": \"detail\", \"items\": [{\"type\": \"field\", \"expr\": \"zl +\"}]}]}"
        << "band 1 (detail), item 1: expr: expression ends too soon at column 5";
    // The valid first band shows that the number is the band's place in the file, here 2.
    QTest::newRow("template")
        << head + "{\"type\": \"pageHeader\"}, {\"type\": \"detail\", \"items\": [{\"type\": \"text\", \"text\": \"[dh\"}]}]}"
        << "band 2 (detail), item 1: text";
    QTest::newRow("group without field") << head + "{\"type\": \"groupHeader\"}]}" << "a group band needs \"group\"";
    // A number in quotes is not converted but reported.
    QTest::newRow("number") << head + "{\"type\": \"detail\", \"height\": \"5\"}]}" << "\"height\" must be a number";
    QTest::newRow("margins") << QByteArray("{\"format\": \"ravelyn-report/1\", \"page\": {\"margins\": [150, 0, 150, 0]}, \"bands\": []}")
                             << "the margins leave no room";
    // A missing member gets the same message as one of the wrong type.
    QTest::newRow("no bands") << QByteArray("{\"format\": \"ravelyn-report/1\"}") << "\"bands\" must be a list";
}

void TstLayoutFile::badFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    const QString file = m_dir.filePath(QStringLiteral("bad.json"));
    // Opening for writing empties the file, so each row replaces the text of the row before.
    writeAll(file, text);
    Layout l;
    QString err;
    QVERIFY(!loadLayout(file, &l, &err));
    // Path and fault must both be in the message: the path tells which file, the fault what to
    // mend in it.
    QVERIFY2(err.contains(file) && err.contains(fault), qPrintable(err));
}

void TstLayoutFile::searchPath()
{
    // The workstation folder, then reports, frx and print below it; never the
    // installed layouts, whose paper is not the workstation's.
    QTemporaryDir work;
    // Only frx is created, yet the expected path lists reports and print too: folders are listed
    // whether they exist or not.
    QDir(work.path()).mkpath(QStringLiteral("frx"));
    const QStringList path = defaultSearchPath(work.path());
    QCOMPARE(path, (QStringList{work.path(), work.filePath(QStringLiteral("reports")),
                                work.filePath(QStringLiteral("frx")), work.filePath(QStringLiteral("print"))}));
    // Without a workstation folder the shipped layouts are on the path.
    QVERIFY(defaultSearchPath(QString()).contains(QDir::cleanPath(QStringLiteral(RAVELYN_REPORTS_DIR))));
    setSearchPath(path);
    // clhz exists among the shipped layouts but not yet below the work folder, so an empty result
    // proves that there is no silent fallback.
    QCOMPARE(findLayout(QStringLiteral("clhz")), QString());
    QVERIFY(QFile::copy(QStringLiteral(RAVELYN_REPORTS_DIR "/clhz.json"), work.filePath(QStringLiteral("frx/clhz.json"))));
    QCOMPARE(findLayout(QStringLiteral("clhz")), work.filePath(QStringLiteral("frx/clhz.json")));
    QCOMPARE(findLayout(QStringLiteral("nosuch")), QString());
    Report r;
    QString err;
    QVERIFY(!r.load(QStringLiteral("nosuch"), &err));
    // The error names both the layout and the folder searched, since either may be the mistake.
    QVERIFY2(err.contains(QStringLiteral("nosuch")) && err.contains(work.path()), qPrintable(err));
    // The search path is shared by the whole process, and the folder it points to is deleted at
    // the end of this test.
    setSearchPath(defaultSearchPath(QString()));
}

void TstLayoutFile::saveIsStable()
{
    // What the designer saves reads back the same and saves to the same bytes;
    // the shipped files are in that form already.
    for (const char *name : {"gyd", "pfd", "canliang", "clhz", "clmx", "chd"}) {
        const QString src = QStringLiteral(RAVELYN_REPORTS_DIR "/%1.json").arg(QLatin1String(name));
        Layout l;
        QString err;
        QVERIFY2(loadLayout(src, &l, &err), qPrintable(err));
        // Byte equality also covers order of members, indent and number form; anything in a
        // shipped file that loading drops would show up as a difference.
        QCOMPARE(serializeLayout(l), readAll(src));
    }
}

QTEST_MAIN(TstLayoutFile)
#include "tst_layoutfile.moc"
