/*
 * Holds what the master-data lists share: the quick find, the common messages, opening and storing
 * the working copy, the filtering proxy and the read-only keyed rows. Rows arrive in batches, so
 * the current row count need not be the total, and a search by key reads on as it goes. FindProxy
 * knows nothing of the lists; it asks a function given to it, for which ListWindow passes
 * rowShown.
 */
#include "masterdata/masterlist.h"
#include "db/session.h"
#include "db/sql.h"

#include <QPersistentModelIndex>

namespace rv::masterdata {

QString upperLatin(const QString &text)
{
    QString out = text;
    // Only a to z change, by the fixed distance of 32 between the cases ('a' 97 becomes 'A' 65);
    // all other characters and the length stay as they are.
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

bool findMatches(const QStringList &values, const QString &text)
{
    const QString t = upperLatin(text.trimmed());
    // The values are joined without a separator, so a match may run across two columns: "12" and
    // "ab" are found by "2A". A blank text matches every row.
    return t.isEmpty() || upperLatin(values.join(QString())).contains(t);
}

QString saveFailedText()
{
    return QStringLiteral("保存数据失败,请检查是否存在重复的项目!");
}

QString savedText()
{
    return QStringLiteral("数据已成功保存!!");
}

QString cancelQuestion()
{
    return QStringLiteral("确实要取消操作吗？");
}

QString unsavedChooseText()
{
    return QStringLiteral("数据未保存,请先点右下角的保存按钮!");
}

QString deleteQuestion(const QString &label, const QString &text)
{
    return QStringLiteral("准备删除以下行:\n\n") + label + text.trimmed() + QStringLiteral("\n\n确实要删除此行吗？");
}

MasterList::MasterList(const QString &alias, const QString &table, const QString &whereby)
{
    m_copy.alias = alias;
    m_copy.tableName = table;
    m_copy.whereby = whereby;
}

Outcome MasterList::open()
{
    m_copy.setup();
    if (!m_copy.fill())
        return Outcome::refused(QStringLiteral("读取数据失败!"));
    return {};
}

void MasterList::setFindText(const QString &text)
{
    m_find = text.trimmed();
    // A search must cover rows not read yet, so all are fetched; clearing the text reads nothing.
    if (!m_find.isEmpty())
        m_copy.fetchAll();
}

bool MasterList::rowShown(int row) const
{
    // A row that is not listed stays hidden even without a find text, while keptInView only
    // overrides the text comparison.
    if (!listed(row))
        return false;
    return m_find.isEmpty() || keptInView(row) || findMatches(searchValues(row), m_find);
}

QString MasterList::text(int row, const QString &column) const
{
    return m_copy.value(row, column).toString();
}

QVariant MasterList::key(int row) const
{
    return m_copy.value(row, m_copy.keyColumn());
}

bool MasterList::stored(int row) const
{
    return m_copy.state(row) != ca::RowState::Added && key(row).toLongLong() > 0;
}

int MasterList::rowOfKey(const QVariant &k)
{
    // Keys are compared as integers, so a key held as text equals the same number. A missing key
    // costs reading the whole list.
    for (int r = 0; held(r); ++r)
        if (key(r).toLongLong() == k.toLongLong())
            return r;
    return -1;
}

bool MasterList::held(int row)
{
    // A negative row never enters the loop and returns false without fetching.
    while (row >= m_copy.rows() && m_copy.canFetchMore())
        m_copy.fetchMore();
    return row >= 0 && row < m_copy.rows();
}

Outcome refusalAt(Outcome refusal, int row, const QString &column)
{
    refusal.ok = false;
    refusal.row = row;
    refusal.column = column;
    return refusal;
}

Outcome MasterList::store(int currentRow, const QString &failText)
{
    // A persistent index follows the row if storing moves it, and turns invalid if the row
    // disappears; a plain number could then point at another row.
    const QPersistentModelIndex current = m_copy.index(currentRow, 0);
    const QStringList trim = trimmedColumns();
    for (int r = 0; r < m_copy.rows(); ++r) {
        if (m_copy.state(r) != ca::RowState::Added && m_copy.state(r) != ca::RowState::Changed)
            continue;
        for (const QString &c : trim) {
            const QVariant v = m_copy.value(r, c);
            // Only text that really changes is written back, and a null stays null instead of
            // becoming an empty text.
            if (!v.isNull() && v.toString() != v.toString().trimmed())
                m_copy.setValue(r, c, v.toString().trimmed());
        }
    }
    if (!m_copy.storeAll())
        return refusalAt({failText, QStringLiteral("提示"), MsgIcon::None}, current.isValid() ? current.row() : -1);
    Outcome out = Outcome::notice(savedText(), QStringLiteral("完成"), MsgIcon::Information);
    // Without a surviving current row the first one is reported, or -1 when the list is empty.
    out.row = current.isValid() ? current.row() : (m_copy.rows() > 0 ? 0 : -1);
    return out;
}

FindProxy::FindProxy(QAbstractItemModel *source, std::function<bool(int)> shown, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_shown(std::move(shown))
{
    // The filter applies when the text changes, not while a row is typed.
    setDynamicSortFilter(false);
    setSourceModel(source);
}

int FindProxy::columnOf(const QString &name) const
{
    // Names are read from the source model, because this proxy's own header returns captions.
    const QAbstractItemModel *m = sourceModel();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant FindProxy::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString name = sourceModel()->headerData(section, o, role).toString();
        return m_captions.value(name.toLower(), name);
    }
    return QSortFilterProxyModel::headerData(section, o, role);
}

bool FindProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // Without a function every row is accepted.
    return !m_shown || m_shown(sourceRow);
}

KeyedRows::KeyedRows(QStringList columns, QStringList captions, QObject *parent)
    : FetchModel(parent)
    , m_columns(std::move(columns))
    , m_captions(std::move(captions))
{
}

QVariant KeyedRows::value(int row, const QString &column) const
{
    const int c = int(m_columns.indexOf(column));
    // Shown columns are numbered from 1 in the row's values: with sh and khmc, khmc has index 1
    // and is read as value 2. An unknown name gives an invalid variant.
    return c < 0 ? QVariant() : value(row, c + 1);
}

int KeyedRows::rowOfKey(const QVariant &k)
{
    for (int r = 0; fetchTo(r); ++r)
        if (key(r) == k)
            return r;
    return -1;
}

int KeyedRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant KeyedRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return value(index.row(), index.column() + 1).toString();
}

QVariant KeyedRows::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return FetchModel::headerData(section, o, role);
    if (role == Qt::DisplayRole)
        return m_captions.value(section);
    // This role gives the column's name where the display role gives its caption.
    if (role == Qt::UserRole + 1)
        return m_columns.at(section);
    return {};
}

// The statement must call its count column n. No row, or a value that is not a number, also
// returns false, without an error text being set here.
bool countRows(const QString &sql, const QVariantMap &params, int *count, QString *error)
{
    QVariantMap row;
    bool found = false;
    if (!sql::firstRow(session().db(), sql, params, &row, &found, error) || !found)
        return false;
    bool ok = false;
    *count = row.value(QStringLiteral("n")).toInt(&ok);
    return ok;
}

} // namespace rv::masterdata
