#include "report/workbook.h"

#include "core/uiservices.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-utils.h>

namespace rv::report {

namespace {

// BIFF5 record numbers.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodepage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundsheet = 0x0085;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kNumber = 0x0203;

constexpr quint16 kCp936 = 936;
constexpr quint16 kCellXf = 15; // the first cell format after the 15 style formats
constexpr int kMaxSheetNameBytes = 31;

class Biff {
public:
    void begin(quint16 id)
    {
        m_start = m_data.size();
        u16(id);
        u16(0);
    }
    void end()
    {
        const quint16 len = quint16(m_data.size() - m_start - 4);
        qToLittleEndian(len, m_data.data() + m_start + 2);
    }
    void u8(quint8 v) { m_data.append(char(v)); }
    void u16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_data.append(b, 2);
    }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_data.append(b, 4);
    }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        m_data.append(b, 8);
    }
    void bytes(const QByteArray &b) { m_data.append(b); }
    void patchU32(qsizetype at, quint32 v) { qToLittleEndian(v, m_data.data() + at); }
    qsizetype size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }

    void record(quint16 id, std::initializer_list<quint16> words)
    {
        begin(id);
        for (quint16 w : words)
            u16(w);
        end();
    }

private:
    QByteArray m_data;
    qsizetype m_start = 0;
};

// Text in code page 936; a character the code page lacks becomes "?".
QByteArray toCp936(const QString &text)
{
    QByteArray in = text.toUtf8();
    QByteArray out;
    if (in.isEmpty())
        return out;
    iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == iconv_t(-1))
        return text.toLatin1();
    out.resize(in.size() * 2 + 8);
    char *src = in.data();
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // Skip one UTF-8 sequence and put a "?" in its place.
        const uchar lead = uchar(*src);
        size_t len = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        len = std::min(len, srcLeft);
        src += len;
        srcLeft -= len;
        if (dstLeft > 0) {
            *dst++ = '?';
            --dstLeft;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - qsizetype(dstLeft));
    return out;
}

// Cut at most `max` bytes of code page 936 text without splitting a character.
QByteArray cutCp936(const QByteArray &text, int max)
{
    if (text.size() <= max)
        return text;
    int i = 0;
    while (i < text.size()) {
        const uchar b = uchar(text.at(i));
        const int len = (b >= 0x81 && b <= 0xFE) ? 2 : 1;
        if (i + len > max)
            break;
        i += len;
    }
    return text.left(i);
}

// The cell's bytes; *cut tells whether the text was longer than a cell holds.
QByteArray textBytes(const QString &text, bool *cut)
{
    const QByteArray all = toCp936(text);
    *cut = all.size() > kWorkbookMaxTextBytes;
    return cutCp936(all, kWorkbookMaxTextBytes);
}

// Characters the sheet tab may not hold become "_"; an empty name is "Sheet1".
QByteArray sheetNameBytes(const QString &name)
{
    QString clean = name;
    for (QChar &c : clean) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    clean = clean.trimmed();
    if (clean.isEmpty())
        clean = QStringLiteral("Sheet1");
    return cutCp936(toCp936(clean), kMaxSheetNameBytes);
}

// Nearest double through the decimal text, so the cell reads back as typed.
double toCellNumber(const rv::Decimal &d)
{
    return d.toString(17).toDouble();
}

void writeBof(Biff &b, quint16 kind)
{
    b.record(kBof, {0x0500, kind, 0x0DBB, 0x07CC});
}

void writeGlobals(Biff &b, const QByteArray &sheetName, qsizetype *sheetOffsetAt)
{
    writeBof(b, 0x0005);
    b.record(kCodepage, {kCp936});
    b.record(kWindow1, {0x0000, 0x0000, 0x3A5C, 0x2328, 0x0038, 0, 0, 1, 0x0258});
    // Fonts 0 to 3 and 5 (index 4 is never used by the format).
    const QByteArray fontName = toCp936(QStringLiteral("宋体"));
    for (int i = 0; i < 5; ++i) {
        b.begin(kFont);
        b.u16(240);    // 12 pt in twips
        b.u16(0);      // plain
        b.u16(0x7FFF); // automatic colour
        b.u16(400);    // normal weight
        b.u16(0);      // no escapement
        b.u8(0);       // no underline
        b.u8(0);       // family
        b.u8(134);     // GB2312 character set
        b.u8(0);
        b.u8(quint8(fontName.size()));
        b.bytes(fontName);
        b.end();
    }
    // 15 style formats, then the one cell format every cell uses.
    for (int i = 0; i <= int(kCellXf); ++i) {
        const bool style = i < int(kCellXf);
        b.record(kXf, {0, 0, quint16(style ? 0xFFF5 : 0x0001), 0x0020,
                       0x20C0, 0x0000, 0x0000, 0x0000});
    }
    b.record(kStyle, {0x8000, 0xFF00}); // "Normal" over style format 0
    b.begin(kBoundsheet);
    *sheetOffsetAt = b.size();
    b.u32(0); // patched once the sheet's place is known
    b.u8(0);  // visible
    b.u8(0);  // worksheet
    b.u8(quint8(sheetName.size()));
    b.bytes(sheetName);
    b.end();
    b.record(kEof, {});
}

// Writes one cell; true when its text had to be cut.
bool writeCell(Biff &b, quint16 row, quint16 col, const WorkbookCell &cell)
{
    bool cut = false;
    switch (cell.kind) {
    case WorkbookCell::Empty:
        return cut;
    case WorkbookCell::Text: {
        const QByteArray t = textBytes(cell.text, &cut);
        if (t.isEmpty())
            return cut;
        b.begin(kLabel);
        b.u16(row);
        b.u16(col);
        b.u16(kCellXf);
        b.u16(quint16(t.size()));
        b.bytes(t);
        b.end();
        return cut;
    }
    case WorkbookCell::Number:
        b.begin(kNumber);
        b.u16(row);
        b.u16(col);
        b.u16(kCellXf);
        b.f64(toCellNumber(cell.number));
        b.end();
        return cut;
    }
    return cut;
}

// The compound file holding `stream` as "Book"; empty with *error on failure.
QByteArray compoundFile(const QByteArray &stream, QString *error)
{
    gsf_init();
    GsfOutput *sink = gsf_output_memory_new();
    GsfOutfile *ole = gsf_outfile_msole_new(sink);
    QByteArray out;
    bool ok = ole != nullptr;
    if (ok) {
        GsfOutput *book = gsf_outfile_new_child(ole, "Book", FALSE);
        ok = book && gsf_output_write(book, size_t(stream.size()),
                                      reinterpret_cast<const guint8 *>(stream.constData()));
        if (book) {
            ok = gsf_output_close(book) && ok;
            g_object_unref(book);
        }
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
    }
    // Closing the compound file closes the memory it was written to.
    if (ok) {
        const guint8 *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        out = QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(gsf_output_size(sink)));
    } else if (error) {
        const GError *e = gsf_output_error(sink);
        *error = e ? QString::fromUtf8(e->message) : QStringLiteral("cannot build the compound file");
    }
    if (!gsf_output_is_closed(sink))
        gsf_output_close(sink);
    g_object_unref(sink);
    return out;
}

// The file's bytes in a new file of the same folder, created exclusively
// (a name that exists, a link among them, is never opened) with the
// permissions the umask leaves, then renamed over `path`: a link there is
// replaced, its target left alone. On failure the old file stays.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo target(path);
    const QString finalPath = target.absoluteFilePath();
    QString temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.')
               + QString::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QFile out;
    bool ok = out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    ok = ok && out.write(bytes) == bytes.size() && out.flush() && ::fsync(fd) == 0;
    const QString writeError = out.errorString();
    out.close();
    if (!ok) {
        *error = QStringLiteral("%1: %2").arg(path, writeError);
        ::unlink(QFile::encodeName(temp).constData());
        return false;
    }
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(QFile::encodeName(temp).constData());
        return false;
    }
    return true;
}

} // namespace

QByteArray workbookStream(const QString &sheetName, const QStringList &titles,
                          const QList<QList<WorkbookCell>> &rows, QString *error, int *cutCells)
{
    int columns = int(titles.size());
    for (const auto &row : rows)
        columns = std::max(columns, int(row.size()));
    if (rows.size() > kWorkbookMaxRows) {
        if (error)
            *error = QStringLiteral("%1 rows: an Excel 5.0 sheet holds at most %2 rows besides the title row")
                         .arg(rows.size()).arg(kWorkbookMaxRows);
        return {};
    }
    if (columns > kWorkbookMaxColumns) {
        if (error)
            *error = QStringLiteral("%1 columns: an Excel 5.0 sheet holds at most %2")
                         .arg(columns).arg(kWorkbookMaxColumns);
        return {};
    }

    Biff b;
    qsizetype sheetOffsetAt = 0;
    writeGlobals(b, sheetNameBytes(sheetName), &sheetOffsetAt);
    b.patchU32(sheetOffsetAt, quint32(b.size()));

    writeBof(b, 0x0010);
    const quint16 lastRow = quint16(rows.size() + 1);
    b.record(kDimensions, {0, lastRow, 0, quint16(columns), 0});
    int cut = 0;
    for (int c = 0; c < titles.size(); ++c)
        cut += writeCell(b, 0, quint16(c), WorkbookCell::fromText(titles.at(c)));
    for (int r = 0; r < rows.size(); ++r) {
        const auto &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c)
            cut += writeCell(b, quint16(r + 1), quint16(c), row.at(c));
    }
    if (cutCells)
        *cutCells = cut;
    b.begin(kWindow2);
    b.u16(0x06B6); // grid, headers, zeros, outline; selected and shown
    b.u16(0);
    b.u16(0);
    b.u32(0);
    b.end();
    b.record(kEof, {});
    return b.data();
}

bool writeWorkbook(const QString &path, const QString &sheetName, const QStringList &titles,
                   const QList<QList<WorkbookCell>> &rows, QString *error, int *cutCells)
{
    QString why;
    const QByteArray stream = workbookStream(sheetName, titles, rows, &why, cutCells);
    QByteArray file;
    if (!stream.isEmpty())
        file = compoundFile(stream, &why);
    if (file.isEmpty() || !replaceFile(path, file, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool openWorkbook(const QString &path)
{
    return rv::ui().openWithAssociated(QFileInfo(path).absoluteFilePath());
}

} // namespace rv::report
