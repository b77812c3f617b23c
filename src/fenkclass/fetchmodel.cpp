/*
 * Reads a statement page by page into a compact byte store and shows its rows to Qt views.
 * FetchModel runs the statement in start and again for later pages: fetchMore, fetchTo and
 * fetchAll go through appendPage to readPage, which binds either the key of a row already read or
 * the number of rows passed, and notes when the end is reached. PackedRows holds what readPage
 * delivers; putValue lays a value down, and takeValue and skipValue must follow that layout byte
 * for byte. aggregateRow and streamRows run the same kind of statement without touching a model.
 */
#include "fenkclass/fetchmodel.h"

#include "db/dialect.h"
#include "db/sql.h"
#include "fenkclass/tfrom.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QSqlRecord>

#include <cstring>

namespace rv {

// The order is left out because readPage may still add its seek condition to this text; pageSql
// takes the order separately.
QString PagedStatement::select() const
{
    return QStringLiteral("SELECT ") + columns + QLatin1Char(' ') + from;
}

// A statement that runs but yields no row leaves *row empty and still returns true, so check the
// length before reading a position.
bool aggregateRow(QSqlDatabase db, const PagedStatement &st, const QString &aggregates, QList<QVariant> *row,
                  QString *error)
{
    row->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!sql::exec(q, QStringLiteral("SELECT ") + aggregates + QLatin1Char(' ') + st.from, st.params, error))
        return false;
    if (q.next())
        for (int c = 0; c < q.record().count(); ++c)
            row->append(q.value(c));
    return true;
}

// Binds pageskip as 0 and no pagerows, so the rows come from the first one on. A stop asked for by
// each still returns true.
bool streamRows(QSqlDatabase db, const Dialect &dialect, const PagedStatement &st,
                const std::function<bool(const QSqlQuery &)> &each, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    QVariantMap params = st.params;
    params.insert(QStringLiteral("pageskip"), 0);
    if (!sql::exec(q, dialect.pageSql(st.select(), st.order, false), params, error))
        return false;
    while (q.next())
        if (!each(q))
            break;
    return true;
}

FetchModel::FetchModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

namespace {

// Value tags of the packed store. TextAgain is a text already held earlier
// in the same block, by its distance back.
enum Tag : char { Null, Text, Integer, Real, DateTime, Date, Boolean, Other, TextAgain };

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02, and
// anything below 128 takes one byte.
void putCount(QByteArray &out, quint64 n)
{
    while (n >= 0x80) {
        out.append(char((n & 0x7f) | 0x80));
        n >>= 7;
    }
    out.append(char(n));
}

// Leaves p behind the count. There is no length check, so p must stand on a count written by
// putCount.
quint64 takeCount(const char *&p)
{
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = quint8(*p++);
        n |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return n;
    }
}

template <typename T> void putRaw(QByteArray &out, T v) { out.append(reinterpret_cast<const char *>(&v), sizeof v); }

template <typename T> T takeRaw(const char *&p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

// A text already in the block at some offset, or -1; the packing tells
// where a new text of the row went.
struct TextPlaces {
    // Offsets here are those of a text's tag byte, counted from the start of the block.
    std::function<qint64(int position, const QByteArray &text)> find;
    std::function<void(int position, const QByteArray &text, qint64 at)> add;
    qint64 base = 0; // the block offset the row starts at
};

void putValue(QByteArray &out, const QVariant &v, int position = 0, TextPlaces *places = nullptr)
{
    const int type = v.metaType().id();
    if (v.isNull()) {
        // The type id is kept so that a null comes back as a null of its own type.
        out.append(char(Null));
        putCount(out, quint64(qMax(0, type)));
        return;
    }
    switch (type) {
    case QMetaType::QString: {
        const QByteArray u = v.toString().toUtf8();
        // Short texts cost no more inline than as a distance back.
        if (places && u.size() >= 4) {
            // Offset of the tag about to be written. With the earlier tag at 1200 and this one at
            // 5000, the distance stored is 3800.
            const qint64 here = places->base + out.size();
            const qint64 at = places->find(position, u);
            if (at >= 0) {
                out.append(char(TextAgain));
                putCount(out, quint64(here - at));
                return;
            }
            // Noted only for a text written in full, so a distance back leads to a Text and not to
            // another distance.
            places->add(position, u, here);
        }
        out.append(char(Text));
        putCount(out, quint64(u.size()));
        out.append(u);
        return;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out.append(char(Integer));
        // All these types travel as qint64; the id lets takeValue convert back to the column's own
        // type. ULongLong is not listed and goes through the default branch.
        putCount(out, quint64(type));
        putRaw(out, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out.append(char(Real));
        putCount(out, quint64(type));
        putRaw(out, v.toDouble());
        return;
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        out.append(char(DateTime));
        out.append(char(t.timeSpec()));
        // Written for every time spec, though takeValue uses it for OffsetFromUTC alone: skipValue
        // relies on a fixed 13 bytes after the tag.
        putRaw(out, qint32(t.offsetFromUtc()));
        putRaw(out, t.toMSecsSinceEpoch());
        return;
    }
    case QMetaType::QDate:
        out.append(char(Date));
        putRaw(out, v.toDate().toJulianDay());
        return;
    case QMetaType::Bool:
        out.append(char(Boolean));
        out.append(char(v.toBool() ? 1 : 0));
        return;
    default: {
        QByteArray b;
        QDataStream ds(&b, QIODevice::WriteOnly);
        ds << v;
        out.append(char(Other));
        putCount(out, quint64(b.size()));
        out.append(b);
        return;
    }
    }
}

QVariant takeValue(const char *&p)
{
    const char *tag = p;
    switch (Tag(*p++)) {
    case TextAgain: {
        // Reading the distance moves p on to the next value; the text itself is read through a
        // pointer of its own.
        const char *at = tag - takeCount(p);
        return takeValue(at);
    }
    case Null:
        return QVariant(QMetaType(int(takeCount(p))));
    case Text: {
        const auto n = qsizetype(takeCount(p));
        const QString t = QString::fromUtf8(p, n);
        p += n;
        return t;
    }
    case Integer: {
        const QMetaType type(int(takeCount(p)));
        QVariant v(takeRaw<qint64>(p));
        v.convert(type);
        return v;
    }
    case Real: {
        const QMetaType type(int(takeCount(p)));
        QVariant v(takeRaw<double>(p));
        v.convert(type);
        return v;
    }
    case DateTime: {
        const auto zone = Qt::TimeSpec(*p++);
        const auto offset = takeRaw<qint32>(p);
        const auto ms = takeRaw<qint64>(p);
        return zone == Qt::OffsetFromUTC ? QDateTime::fromMSecsSinceEpoch(ms, zone, offset)
                                         : QDateTime::fromMSecsSinceEpoch(ms, zone);
    }
    case Date:
        return QDate::fromJulianDay(takeRaw<qint64>(p));
    case Boolean:
        return *p++ != 0;
    case Other: {
        const auto n = qsizetype(takeCount(p));
        // The stream reads the packed bytes in place, without a copy; p is then moved by the
        // stored length, not by what the stream consumed.
        QDataStream ds(QByteArray::fromRawData(p, n));
        QVariant v;
        ds >> v;
        p += n;
        return v;
    }
    }
    return {};
}

// Steps over one value without building it. A new tag or a changed layout in putValue needs the
// same change here, or every later value of the row is misread.
void skipValue(const char *&p)
{
    switch (Tag(*p++)) {
    case Null:
        takeCount(p);
        return;
    case Text:
    case Other:
        // The right side is evaluated first: takeCount moves p past the count, then p jumps over
        // that many bytes.
        p += takeCount(p);
        return;
    case TextAgain:
        takeCount(p);
        return;
    case Integer:
    case Real:
        takeCount(p);
        p += 8;
        return;
    case DateTime:
        p += 1 + 4 + 8;
        return;
    case Date:
        p += 8;
        return;
    case Boolean:
        p += 1;
        return;
    }
}

} // namespace

namespace {

constexpr qsizetype kBlockBytes = 1 << 20;

// The number of values comes first, so that columnsAt and value can check a position without
// decoding the row.
QByteArray packRow(const QList<QVariant> &row, TextPlaces *places)
{
    QByteArray out;
    putCount(out, quint64(row.size()));
    for (int i = 0; i < row.size(); ++i)
        putValue(out, row.at(i), i, places);
    return out;
}

// Texts remembered per column and block; a column that keeps bringing new
// texts (a sheet number on every row) stops being remembered at this many.
constexpr int kTextsPerColumn = 4096;

} // namespace

void PackedRows::clear()
{
    m_blocks.clear();
    m_places.clear();
    m_texts.clear();
}

// The high half picks the block, the low half the offset in it. The row must exist; nothing is
// checked here.
const char *PackedRows::place(int row) const
{
    const quint64 at = m_places.at(size_t(row));
    return m_blocks[size_t(at >> 32)].constData() + (at & 0xffffffffu);
}

// Appends the packed row to the last block and records its place: a new one when row is negative,
// otherwise in place of the old.
void PackedRows::put(int row, const Row &values)
{
    // Packed for the block in use; packed again without its texts' earlier
    // places when it has to start a new block.
    QList<std::tuple<int, QByteArray, qint64>> added;
    TextPlaces places;
    places.find = [this](int position, const QByteArray &text) -> qint64 {
        if (position >= int(m_texts.size()))
            return -1;
        Texts &t = m_texts[size_t(position)];
        if (t.givenUp())
            return -1;
        const auto it = t.places.constFind(text);
        const bool met = it != t.places.cend();
        // Lookups are counted once the column holds 4096 texts. From 1024 lookups on, givenUp
        // drops the column if fewer than one in eight succeeded: 127 of 1024 gives up, 128 goes
        // on.
        if (t.places.size() >= kTextsPerColumn) {
            ++t.asked;
            t.found += met ? 1 : 0;
        }
        return met ? *it : -1;
    };
    places.add = [&added](int position, const QByteArray &text, qint64 at) { added.append({position, text, at}); };
    places.base = m_blocks.empty() ? 0 : m_blocks.back().size();
    QByteArray packed = packRow(values, m_blocks.empty() ? nullptr : &places);
    // A block is filled up to its reserved capacity and no further, so appending does not move its
    // bytes. A row larger than the usual block size gets a block of its own length.
    if (m_blocks.empty() || m_blocks.back().size() + packed.size() > m_blocks.back().capacity()) {
        m_texts.clear();
        added.clear();
        places.base = 0;
        packed = packRow(values, &places);
        m_blocks.emplace_back();
        m_blocks.back().reserve(qMax(kBlockBytes, packed.size()));
    }
    // Entered only now that the block is settled: offsets worked out for a block the row did not
    // go into would point at other bytes.
    for (const auto &[position, text, at] : added) {
        if (position >= int(m_texts.size()))
            m_texts.resize(size_t(position) + 1);
        if (m_texts[size_t(position)].places.size() < kTextsPerColumn)
            m_texts[size_t(position)].places.insert(text, at);
    }
    QByteArray &block = m_blocks.back();
    // A row that starts at offset 500 of the third block gets the place (2 << 32) | 500.
    const quint64 at = (quint64(m_blocks.size() - 1) << 32) | quint64(block.size());
    block.append(packed);
    // The bytes of a replaced row stay in the block, since later rows may hold distances back to
    // texts in them. Repeated changes therefore make the store grow until clear.
    if (row < 0)
        m_places.push_back(at);
    else
        m_places[size_t(row)] = at;
}

void PackedRows::append(const Row &row)
{
    put(-1, row);
}

void PackedRows::append(const PackedRows &rows)
{
    // The texts remembered belong to a block that is no longer the last.
    m_texts.clear();
    // Distances are relative within a block, so whole blocks can be taken over and only the block
    // number shifts: behind 3 blocks held, block 1 of the other store becomes block 4.
    const quint64 base = quint64(m_blocks.size()) << 32;
    m_blocks.insert(m_blocks.end(), rows.m_blocks.begin(), rows.m_blocks.end());
    for (const quint64 at : rows.m_places)
        m_places.push_back(base + at);
}

PackedRows::Row PackedRows::at(int row) const
{
    const char *p = place(row);
    const auto n = int(takeCount(p));
    Row r;
    r.reserve(n);
    for (int i = 0; i < n; ++i)
        r.append(takeValue(p));
    return r;
}

int PackedRows::columnsAt(int row) const
{
    const char *p = place(row);
    return int(takeCount(p));
}

QVariant PackedRows::value(int row, int position) const
{
    const char *p = place(row);
    const auto n = int(takeCount(p));
    if (position < 0 || position >= n)
        return {};
    for (int i = 0; i < position; ++i)
        skipValue(p);
    return takeValue(p);
}

void PackedRows::setValue(int row, int position, const QVariant &v)
{
    Row r = at(row);
    if (position < 0 || position >= r.size())
        return;
    r[position] = v;
    put(row, r);
}

// Drops the place alone; the bytes remain because other rows may still refer to their texts.
void PackedRows::removeAt(int row)
{
    m_places.erase(m_places.begin() + row);
}

bool FetchModel::start(QSqlDatabase db, const Dialect &dialect, PagedStatement st, QString *error)
{
    beginResetModel();
    m_db = db;
    // Kept as a pointer for the later pages, so the dialect must outlive the use of this
    // statement.
    m_dialect = &dialect;
    m_st = std::move(st);
    m_rows.clear();
    m_skip = 0;
    m_after.clear();
    m_atEnd = false;
    const bool ok = readPage(m_pageRows, error);
    if (!ok) {
        m_rows.clear();
        m_atEnd = true;
    }
    endResetModel();
    return ok;
}

void FetchModel::clear()
{
    beginResetModel();
    m_st = {};
    m_rows.clear();
    m_skip = 0;
    m_after.clear();
    m_atEnd = true;
    endResetModel();
}

void FetchModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_st = {};
    m_rows.clear();
    for (const Row &r : rows)
        m_rows.append(r);
    m_skip = m_rows.size();
    m_atEnd = true;
    endResetModel();
}

QVariant FetchModel::value(int row, int position) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.value(row, position);
}

QList<FetchModel::Row> FetchModel::heldRows() const
{
    QList<Row> out;
    out.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r)
        out.append(m_rows.at(r));
    return out;
}

void FetchModel::setValue(int row, int position, const QVariant &v)
{
    if (row < 0 || row >= m_rows.size() || position < 0 || position >= m_rows.columnsAt(row))
        return;
    m_rows.setValue(row, position, v);
}

void FetchModel::removeRowAt(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    // Read by position, the next page must start one row earlier: after 256 rows read and one
    // removed it skips 255, or a row would be missed.
    --m_skip;
    endRemoveRows();
}

// The loop ends because each fetchMore adds rows or sets m_atEnd, also when the statement fails.
bool FetchModel::fetchTo(int row)
{
    while (row >= m_rows.size() && !m_atEnd)
        fetchMore();
    return row >= 0 && row < m_rows.size();
}

void FetchModel::fetchAll()
{
    if (!m_atEnd)
        appendPage(-1);
}

void FetchModel::appendPage(int rows)
{
    // Read aside, then inserted in one step.
    PackedRows more;
    // beginInsertRows needs the number of rows beforehand, and an empty page must announce
    // nothing. An error leaves no rows and ends the reading.
    readPage(rows, nullptr, &more);
    if (more.isEmpty())
        return;
    const int before = int(m_rows.size());
    beginInsertRows({}, before, before + int(more.size()) - 1);
    m_rows.append(more);
    endInsertRows();
}

int FetchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool FetchModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

// With pages of 256 and enough rows, the rows held go 256, 512, 768, 1152, 1728.
void FetchModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    // Pages grow with what is held, so that reading far costs a few statements.
    appendPage(qMax(m_pageRows, int(m_rows.size() / 2)));
}

FetchModel::Row FetchModel::rowOf(const QSqlQuery &q) const
{
    Row r;
    const int n = q.record().count();
    r.reserve(n);
    for (int c = 0; c < n; ++c)
        r.append(q.value(c));
    return r;
}

bool FetchModel::readPage(int rows, QString *error)
{
    return readPage(rows, error, &m_rows);
}

namespace {
// Keys kept of the rows last read, for when the very last ones are gone.
constexpr size_t kKeysKept = 32;
} // namespace

// An invalid result makes readPage go by position. With an anchor, the kept keys are looked up
// from the newest back until one still exists, which costs one small query per key tried.
QVariant FetchModel::seekKey() const
{
    if (m_st.seek.isEmpty() || m_after.empty())
        return {};
    if (m_st.anchor.isEmpty())
        return m_after.back();
    // Every held row after the one found is gone, so nothing is read twice.
    for (auto it = m_after.rbegin(); it != m_after.rend(); ++it) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (sql::exec(q, QStringLiteral("SELECT 1 ") + m_st.anchor, {{QStringLiteral("pageafter"), *it}}) && q.next())
            return *it;
    }
    return {};
}

bool FetchModel::readPage(int rows, QString *error, PackedRows *into)
{
    if (!m_dialect || m_st.isEmpty()) {
        m_atEnd = true;
        return true;
    }
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    QVariantMap params = m_st.params;
    QString select = m_st.select();
    if (const QVariant after = seekKey(); after.isValid()) {
        // Works as text because from ends in its WHERE conditions and the order has not been added
        // yet.
        select += QStringLiteral(" AND ") + m_st.seek;
        params.insert(QStringLiteral("pageafter"), after);
        params.insert(QStringLiteral("pageskip"), 0);
    } else {
        params.insert(QStringLiteral("pageskip"), m_skip);
    }
    if (rows >= 0)
        params.insert(QStringLiteral("pagerows"), rows);
    if (!sql::exec(q, m_dialect->pageSql(select, m_st.order, rows >= 0), params, error)) {
        m_atEnd = true;
        return false;
    }
    int n = 0;
    while (q.next()) {
        into->append(rowOf(q));
        ++n;
        if (!m_st.seek.isEmpty()) {
            // Taken from the query and not from the packed row, because an overriding rowOf may
            // keep other values.
            m_after.push_back(q.value(m_st.seekAt));
            if (m_after.size() > kKeysKept)
                m_after.pop_front();
        }
    }
    // Counted with a seek as well, so that reading by position can take over when no kept key is
    // left.
    m_skip += n;
    // A full page does not tell whether more follows: 512 rows in pages of 256 need a third, empty
    // page to find the end.
    if (rows < 0 || n < rows)
        m_atEnd = true;
    return true;
}

// The window is repainted at once, as a queued paint would wait until the statement is over. Each
// scope sets one override cursor and its destructor takes one off, so scopes may nest.
BusyScope::BusyScope(QWidget *window, const QString &text)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tfrom::waitwindow(text);
    if (window && window->isVisible())
        window->window()->repaint();
}

BusyScope::~BusyScope()
{
    tfrom::waitwindow(QString());
    QApplication::restoreOverrideCursor();
}

} // namespace rv
