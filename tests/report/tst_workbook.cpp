// Excel 5.0 workbooks, read back by an independent reader (libfreexl).
#include "report/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <freexl.h>

#include <optional>

using namespace rv::report;
using rv::Decimal;

namespace {

// Ends the whole run with qFatal on a bad literal, since that is a mistake in the test itself and
// QVERIFY cannot be used in a function that returns a value.
Decimal dec(const char *text)
{
    Decimal d;
    if (!Decimal::tryParse(QString::fromLatin1(text), &d))
        qFatal("bad decimal %s", text);
    return d;
}

// One read-back cell: its kind and its value as text (numbers through Decimal).
struct ReadCell {
    // Stays Empty for read errors and unknown cell types too; those are told apart from a blank
    // cell by a marker in the value, such as "<error>".
    WorkbookCell::Kind kind = WorkbookCell::Empty;
    QString value;
};

// Owns one libfreexl handle for its lifetime. The order of calls matters: check ok() first, then
// select() a sheet, and only then ask for dimensions() or cell(), because libfreexl answers those
// two for the active worksheet.
class Reader {
public:
    // encodeName turns the path into the file system's own bytes, which the C library needs for
    // names such as 按工艺单.xls.
    explicit Reader(const QString &path) { m_ok = freexl_open(QFile::encodeName(path).constData(), &m_h) == FREEXL_OK; }
    ~Reader() { freexl_close(m_h); }
    bool ok() const { return m_ok; }
    unsigned info(unsigned short what) const
    {
        // The library's return code is dropped here; starting from zero means a query that stores
        // nothing fails the caller's comparison instead of giving a random number.
        unsigned v = 0;
        freexl_get_info(m_h, what, &v);
        return v;
    }
    QString sheetName(unsigned short i) const
    {
        // If no name is stored the pointer stays null, and fromUtf8 makes an empty string of that.
        const char *s = nullptr;
        freexl_get_worksheet_name(m_h, i, &s);
        return QString::fromUtf8(s);
    }
    bool select(unsigned short i) { return freexl_select_active_worksheet(m_h, i) == FREEXL_OK; }
    void dimensions(unsigned *rows, unsigned short *cols) const { freexl_worksheet_dimensions(m_h, rows, cols); }
    ReadCell cell(unsigned row, unsigned short col) const
    {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(m_h, row, col, &v) != FREEXL_OK)
            return {WorkbookCell::Empty, QStringLiteral("<error>")};
        // The same content can arrive under different types: text as an inline or a shared string,
        // numbers as int or double. Both forms are folded into one kind, so the tests do not
        // depend on how a number such as 615 is stored.
        switch (v.type) {
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return {WorkbookCell::Text, QString::fromUtf8(v.value.text_value)};
        case FREEXL_CELL_INT:
            return {WorkbookCell::Number, QString::number(v.value.int_value)};
        case FREEXL_CELL_DOUBLE:
            // Goes through Decimal so that a value such as 0.1 is written by the same toString as
            // the expected number, not by a formatter for binary doubles.
            return {WorkbookCell::Number, Decimal::fromDouble(v.value.double_value).toString()};
        case FREEXL_CELL_NULL:
            return {};
        default:
            return {WorkbookCell::Empty, QStringLiteral("<type %1>").arg(v.type)};
        }
    }

private:
    const void *m_h = nullptr;
    bool m_ok = false;
};

// Makes a folder unwritable, also for root (immutable flag), and undoes it.
class LockedFolder {
public:
    // Removes the write permission first and then probes, because root ignores permission bits.
    // The immutable flag is set only if a file could still be made, and remembered only if chattr
    // reported success, so the destructor undoes no more than was done.
    explicit LockedFolder(const QString &dir) : m_dir(dir)
    {
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        if (probeWritable())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir}) == 0;
    }
    // The flag has to go first, since an immutable folder refuses a change of its permissions.
    // This must run before the temporary folder is removed, or its files could not be deleted.
    ~LockedFolder()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_dir});
        QFile::setPermissions(m_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Tries to create a real file rather than reading the permission bits, which say nothing about
    // root. The file is removed at once, so later listings of the folder do not show it.
    bool probeWritable() const
    {
        QFile probe(m_dir + QStringLiteral("/probe"));
        const bool ok = probe.open(QIODevice::WriteOnly);
        if (ok)
            probe.remove();
        return ok;
    }

private:
    QString m_dir;
    bool m_immutable = false;
};

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    void readsBack();
    void numbersExact_data();
    void numbersExact();
    void textLimits_data();
    void textLimits();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void neverThroughALink_data();
    void neverThroughALink();
};

// Covers one complete small sheet: the format and code page, the sheet's name, its size, and then
// each title and cell by kind and value.
void TestWorkbook::readsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("按工艺单.xls"));
    const QStringList titles = {QStringLiteral("工艺单日期"), QStringLiteral("工艺单号"), QStringLiteral("客户名称"),
                                QStringLiteral("重量"), QStringLiteral("结案状态")};
    // The second row holds a zero beside an empty cell: the zero must come back as a number and
    // the empty one as Empty. The texts mix ASCII, Chinese and full-width brackets, so one cell
    // holds characters of one and of two bytes.
    const QList<QList<WorkbookCell>> rows = {
        {WorkbookCell::fromText(QStringLiteral("2026-12-30")), WorkbookCell::fromText(QStringLiteral("A2612300001")),
         WorkbookCell::fromText(QStringLiteral("华丰纺织（100%棉）")), WorkbookCell::fromNumber(dec("100.5")),
         WorkbookCell::fromText(QStringLiteral("已结案"))},
        {WorkbookCell::fromText(QStringLiteral("2026-12-31")), WorkbookCell::fromText(QStringLiteral("A2612310002")),
         WorkbookCell::fromText(QStringLiteral("Mixed 混合 text")), WorkbookCell::fromNumber(dec("0")), WorkbookCell()},
    };
    QString error;
    QVERIFY2(writeWorkbook(path, QStringLiteral("按工艺单"), titles, rows, &error), qPrintable(error));

    Reader r(path);
    QVERIFY(r.ok());
    QCOMPARE(r.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_5));
    QCOMPARE(r.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_CP936));
    QCOMPARE(r.info(FREEXL_BIFF_SHEET_COUNT), 1u);
    QCOMPARE(r.sheetName(0), QStringLiteral("按工艺单"));
    QVERIFY(r.select(0));
    unsigned nrows = 0;
    unsigned short ncols = 0;
    r.dimensions(&nrows, &ncols);
    // One row of titles and two rows of data.
    QCOMPARE(nrows, 3u);
    QCOMPARE(ncols, 5);
    for (int c = 0; c < titles.size(); ++c) {
        const ReadCell got = r.cell(0, c);
        QCOMPARE(got.kind, WorkbookCell::Text);
        QCOMPARE(got.value, titles.at(c));
    }
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < rows.at(i).size(); ++c) {
            const WorkbookCell &want = rows.at(i).at(c);
            // The titles take sheet row 0, so data row i is read from row i + 1: the empty cell at
            // rows.at(1), column 4, is read at row 2, column 4.
            const ReadCell got = r.cell(i + 1, c);
            // The kind is compared before the value, as an Empty cell has no value to compare.
            QCOMPARE(got.kind, want.kind);
            if (want.kind == WorkbookCell::Text)
                QCOMPARE(got.value, want.text);
            else if (want.kind == WorkbookCell::Number)
                QCOMPARE(got.value, want.number.toString());
        }
}

void TestWorkbook::numbersExact_data()
{
    QTest::addColumn<QString>("number");
    // Most of these fractions, such as 0.1, have no exact binary form. The others try six
    // decimals, a large amount with cents, whole numbers and negative signs.
    for (const char *n : {"0.1", "12.35", "-0.5", "1234567.891", "0.000001", "99999999.99", "615", "-40"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestWorkbook::numbersExact()
{
    QFETCH(QString, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("n.xls"));
    Decimal d;
    QVERIFY(Decimal::tryParse(number, &d));
    QString error;
    QVERIFY2(writeWorkbook(path, QStringLiteral("n"), {QStringLiteral("数")}, {{WorkbookCell::fromNumber(d)}}, &error),
             qPrintable(error));
    Reader r(path);
    QVERIFY(r.ok() && r.select(0));
    const ReadCell got = r.cell(1, 0);
    QCOMPARE(got.kind, WorkbookCell::Number);
    // Compared as text, so a result such as 0.10000000000000001 would not pass for 0.1.
    QCOMPARE(got.value, d.toString());
}

// The limit is 255 bytes in the code page, not 255 characters, so the same limit cuts Chinese text
// at about half as many characters as ASCII.
void TestWorkbook::textLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cut"); // cells counted as cut
    // The emoji is two UTF-16 units but must give a single question mark. A replaced character
    // does not count as a cut.
    QTest::newRow("outside the code page") << QStringLiteral("a😀b") << QStringLiteral("a?b") << 0;
    // 127 double-byte characters are 254 bytes; the 128th would split the limit.
    QTest::newRow("cut at a character") << QString(200, QChar(0x68C9)) << QString(127, QChar(0x68C9)) << 1;
    // With one byte for each character the limit is reached exactly: 300 become 255, while a text
    // of just 255 in the next row must pass uncut.
    QTest::newRow("single bytes to the limit") << QString(300, QLatin1Char('x')) << QString(255, QLatin1Char('x')) << 1;
    QTest::newRow("exactly what a cell holds") << QString(255, QLatin1Char('x')) << QString(255, QLatin1Char('x')) << 0;
}

void TestWorkbook::textLimits()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, cut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xls"));
    QString error;
    // Starts at -1, so that a writer which never sets the count also fails the rows that expect 0.
    int cutCells = -1;
    // The same text as a title and as a cell of a row.
    QVERIFY2(writeWorkbook(path, QStringLiteral("t"), {text}, {{WorkbookCell::fromText(text)}}, &error, &cutCells),
             qPrintable(error));
    Reader r(path);
    QVERIFY(r.ok() && r.select(0));
    QCOMPARE(r.cell(0, 0).value, expected);
    QCOMPARE(r.cell(1, 0).value, expected);
    // The text is written twice, so a cut title counts like a cut cell: a cut of 1 gives 2, and 0
    // stays 0.
    QCOMPARE(cutCells, 2 * cut);
}

void TestWorkbook::neverThroughALink_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to another user's file") << true;
    // A dangling link matters on its own: opening it for writing would create the target in the
    // other folder, which the listing of that folder would then show.
    QTest::newRow("link to a file not made yet") << false;
}

void TestWorkbook::neverThroughALink()
{
    // In a shared folder someone put a link where the workbook goes.
    QFETCH(bool, targetExists);
    // Two separate folders, so that a change on either side of the link shows in a listing of its
    // own.
    QTemporaryDir shared, own;
    const QString target = own.filePath(QStringLiteral("mine.txt"));
    if (targetExists) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("my own file");
    }
    const QString path = shared.filePath(QStringLiteral("按出库单.xls"));
    // Makes a link at path that points to target, whether or not the target exists.
    QVERIFY(QFile::link(target, path));
    QString error;
    QVERIFY2(writeWorkbook(path, QStringLiteral("s"), {QStringLiteral("标题")}, {{WorkbookCell::fromText(QStringLiteral("行"))}},
                           &error),
             qPrintable(error));
    // The link's target is as it was; the path is now a file of its own.
    QCOMPARE(QDir(own.path()).entryList(QDir::Files | QDir::Hidden),
             targetExists ? QStringList{QStringLiteral("mine.txt")} : QStringList());
    if (targetExists) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("my own file"));
    }
    // isFile follows links and would also be true for a link to a regular file, so isSymLink has
    // to be checked as well.
    const QFileInfo written(path);
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    // Lists hidden and system entries too, so a temporary file left behind, or a broken link,
    // makes the comparison fail.
    QCOMPARE(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("按出库单.xls")});
    Reader r(path);
    QVERIFY(r.ok() && r.select(0));
    QCOMPARE(r.cell(0, 0).value, QStringLiteral("标题"));
    QCOMPARE(r.cell(1, 0).value, QStringLiteral("行"));
}

void TestWorkbook::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::addColumn<int>("rowCount");
    QTest::newRow("folder not writable") << true << 1;
    // Here the folder can be written, so the refusal has to come from the number of rows alone.
    QTest::newRow("more rows than a sheet holds") << false << kWorkbookMaxRows + 1;
}

void TestWorkbook::failedWriteKeepsOldFile()
{
    QFETCH(bool, lockFolder);
    QFETCH(int, rowCount);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.xls"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    // Declared after the temporary folder, so that it is destroyed before it: even when a failed
    // check returns early, the folder is unlocked by the time it is deleted.
    std::optional<LockedFolder> lock;
    if (lockFolder) {
        // Built in place. Assigning a temporary LockedFolder would run the temporary's destructor
        // and unlock the folder again at once.
        lock.emplace(dir.path());
        // Some accounts and file systems allow no lock at all; the write would then succeed and
        // prove nothing.
        if (lock->probeWritable())
            QSKIP("this account can write into any folder");
    }
    const QList<QList<WorkbookCell>> rows(rowCount, {WorkbookCell::fromText(QStringLiteral("行"))});
    QString error;
    QVERIFY(!writeWorkbook(path, QStringLiteral("s"), {QStringLiteral("标题")}, rows, &error));
    QVERIFY(!error.isEmpty());
    // Unlocks before the contents are compared, so the checks below run on an ordinary folder.
    lock.reset();
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents"));
    // Besides the old contents, this checks that the failed write left no partial or temporary
    // file beside them.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xls")});
}

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
