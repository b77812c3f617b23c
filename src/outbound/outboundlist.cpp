#include "outbound/outboundlist.h"

#include "core/dates.h"
#include "core/numtext.h"
#include "core/uiservices.h"
#include "db/dialect.h"
#include "db/session.h"
#include "db/sql.h"
#include "outbound/outbound.h"
#include "outbound/workbookexport.h"
#include "sheets/sheetlist.h"

#include <QSqlRecord>
#include "sheets/sheetmodel.h"

#include <QSet>

namespace rv::outbound {

namespace {


// The fields a row keeps, by position, in each mode; then the amounts as
// decimal text and the tick.
const QStringList kBySheet = {"gydid", "gydh", "gydrq", "khid", "khbh", "khmc", "cpmc", "zl", "ychsl", "ja",
                              "#zl", "#ychsl", "#kysl", "#tick"};
const QStringList kByOutbound = {"chdh", "chrq", "gydid", "cpmc", "chsl", "yhid", "mdate", "gydh", "khid", "khbh",
                                 "khmc", "ja", "#chsl", "#tick"};

EditorLine editorLine(const ListRow &r)
{
    EditorLine l;
    l.gydid = r.values.value(QStringLiteral("gydid")).toLongLong();
    l.gydh = r.text(QStringLiteral("gydh"));
    l.khmc = r.text(QStringLiteral("khmc"));
    l.cpmc = r.text(QStringLiteral("cpmc"));
    return l;
}

} // namespace

Decimal stillToShip(const Decimal &weight, const Decimal &shipped)
{
    const Decimal left = weight - shipped;
    return left.sign() > 0 ? left : Decimal();
}

Decimal quantityOf(const QVariant &value)
{
    return numberOf(value).rounded(4);
}

QString groupedText(const Decimal &value, int decimals)
{
    QString t = value.toFixed(decimals);
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    int point = int(t.indexOf(QLatin1Char('.')));
    if (point < 0)
        point = int(t.size());
    for (int i = point - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + t : t;
}

QDateTime dayBound(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

ListButtons buttonsAfter(const OutboundQuery &query)
{
    ListButtons b;
    if (query.mode == QueryMode::ByOutbound) {
        b.makeCaption = QStringLiteral("修改出库单");
        b.makeEnabled = true;
        b.deleteEnabled = true;
        b.printEnabled = true;
        return b;
    }
    b.makeCaption = QStringLiteral("生成出库单");
    b.makeEnabled = query.filter == ClosingFilter::Open;
    b.closingEnabled = true;
    b.tickShown = query.filter == ClosingFilter::Open;
    return b;
}

Outcome closingChange(const QString &gydh, const Decimal &kysl, const QString &ja, ClosingChange *change)
{
    const QString number = gydh.trimmed();
    const QString left = kysl.toFixed(1);
    const bool closed = ja == closedState();
    ClosingChange &c = *change;
    c = ClosingChange();
    if (kysl.sign() <= 0 && closed)
        return {QStringLiteral("工艺单号:") + number + QStringLiteral("\n\n此结案标记不能更改!\n")
                + QStringLiteral("原因:数量已全部出库,如果确认要改结案标记,请先删除相应的出库单!")};
    QStringList lines;
    if (closed) {
        lines = {QStringLiteral("准备将以下记录的结案状态从 '已结案' 变更为 '未':"), QStringLiteral("工艺单号: ") + number,
                 QStringLiteral("未出库数: ") + left, QStringLiteral("目前状态: 已结案"), QString(),
                 QStringLiteral("要变更为: 未"), QString(), QStringLiteral("确实要执行此操作吗？")};
        c.newState = openState();
    } else if (kysl.sign() <= 0) {
        lines = {QStringLiteral("准备将以下记录的结案状态从 '未' 变更为 '已结案:'"), QStringLiteral("工艺单号: ") + number,
                 QStringLiteral("未出库数: ") + left, QStringLiteral("目前状态: 未"), QStringLiteral("要变更为: 已结案"),
                 QString(), QString(), QStringLiteral("确实要执行此操作吗？")};
        c.newState = closedState();
    } else {
        lines = {QStringLiteral("准备将以下记录的结案状态从 '未' 变更为 '已结案:'"), QStringLiteral("工艺单号: ") + number,
                 QStringLiteral("未出库数: ") + left, QStringLiteral("目前状态: 未"), QString(),
                 QStringLiteral("要变更为: 已结案"), QString(), QStringLiteral("确实要执行此操作吗？")};
        c.newState = closedState();
    }
    c.question = lines.join(QLatin1Char('\n'));
    return {};
}

OutboundList::OutboundList(QObject *parent)
    : FetchModel(parent)
{
}

bool OutboundList::run(const OutboundQuery &query, QString *error)
{
    m_query = query;
    m_query.customer = query.customer.trimmed();
    m_hasRun = true;
    return refresh(error);
}

bool OutboundList::refresh(QString *error)
{
    m_selected.clear();
    Session &s = session();
    const PagedStatement st = statement();
    QList<QVariant> count;
    if (!aggregateRow(s.db(), statement(true), QStringLiteral("COUNT(*)"), &count, error)) {
        m_found = 0;
        clear();
        return false;
    }
    m_found = count.value(0).toInt();
    if (!start(s.db(), s.sqlDialect(), st, error)) {
        m_found = 0;
        return false;
    }
    return true;
}

PagedStatement OutboundList::statement(bool forCount) const
{
    const Dialect &d = session().sqlDialect();
    PagedStatement st;
    QVariantMap &p = st.params;
    QStringList where;
    if (m_query.mode == QueryMode::BySheet) {
        // The shipments of each listed sheet through the index on gydid,
        // never a sum over the whole table.
        st.columns = QStringLiteral(
            "g.gydid, g.dh AS gydh, g.rq AS gydrq, g.khid, k.khbh, k.khmc, g.cpmc, g.zl, "
            "(SELECT SUM(c.chsl) FROM chmxb c WHERE c.gydid = g.gydid) AS ychsl, "
            "(SELECT COUNT(*) FROM chmxb c WHERE c.gydid = g.gydid) AS nch, g.ja");
        // A sheet has at most one customer: counting needs no join, and an
        // index on (djlb, ja) then answers the count alone.
        st.from = forCount ? QStringLiteral("FROM gydxxb g")
                           : QStringLiteral("FROM gydxxb g LEFT JOIN khxxb k ON k.khid = g.khid");
        // No order is asked for: the sheets' key, which pages read fastest
        // and from which the next page starts.
        st.order = QStringLiteral("g.gydid");
        st.seek = QStringLiteral("g.gydid > :pageafter");
        st.seekAt = 0;
        where << QStringLiteral("g.djlb = 0");
        if (m_query.bySheetDate) {
            // From the first day to the day after the last, both included.
            where << QStringLiteral("g.rq >= :d1 AND g.rq <= :d2");
            p.insert(QStringLiteral("d1"), d.timeParam(sheets::rangeStart(m_query.sheetFrom)));
            p.insert(QStringLiteral("d2"), d.timeParam(sheets::rangeEnd(m_query.sheetTo)));
        }
        if (m_query.filter == ClosingFilter::Open)
            where << QStringLiteral("g.ja <> :closed");
        else if (m_query.filter == ClosingFilter::Closed)
            where << QStringLiteral("g.ja = :closed");
        if (m_query.filter != ClosingFilter::All)
            p.insert(QStringLiteral("closed"), closedState());
    } else {
        st.columns = QStringLiteral(
            "c.chdh, c.chrq, c.gydid, c.cpmc, c.chsl, c.yhid, c.mdate, g.dh AS gydh, g.khid, k.khbh, k.khmc, g.ja");
        st.from = QStringLiteral("FROM chmxb c JOIN gydxxb g ON g.gydid = c.gydid JOIN khxxb k ON k.khid = g.khid");
        // chdh and gydid are unique together: pages never overlap.
        st.order = QStringLiteral("c.chrq, c.chdh, c.gydid");
        if (m_query.byOutboundDate) {
            where << QStringLiteral("c.chrq >= :d1 AND c.chrq <= :d2");
            // Outbound dates carry no time of day: both days, as they are stored.
            p.insert(QStringLiteral("d1"), d.timeParam(dayBound(m_query.outboundFrom)));
            p.insert(QStringLiteral("d2"), d.timeParam(dayBound(m_query.outboundTo)));
        }
    }
    if (!m_query.customer.isEmpty()) {
        if (forCount && m_query.mode == QueryMode::BySheet)
            where << QStringLiteral("g.khid IN (SELECT k.khid FROM khxxb k WHERE ")
                         + d.likeClause(QStringLiteral("k.khmc"), QStringLiteral("kh")) + QLatin1Char(')');
        else
            where << d.likeClause(QStringLiteral("k.khmc"), QStringLiteral("kh"));
        p.insert(QStringLiteral("kh"), Dialect::likeContains(m_query.customer));
    }
    if (!where.isEmpty())
        st.from += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return st;
}

FetchModel::Row OutboundList::rowOf(const QSqlQuery &q) const
{
    const QStringList &names = m_query.mode == QueryMode::BySheet ? kBySheet : kByOutbound;
    // Where each kept field stands in the statement, found on its first row.
    if (m_selected.isEmpty()) {
        const QSqlRecord rec = q.record();
        for (const QString &n : names)
            m_selected.append(n.startsWith(QLatin1Char('#')) ? -1 : int(rec.indexOf(n)));
        m_selected.append(int(rec.indexOf(QStringLiteral("nch"))));
    }
    Row r;
    r.reserve(names.size());
    for (const int at : std::as_const(m_selected).first(names.size()))
        r.append(at >= 0 ? q.value(at) : QVariant());
    const auto put = [&](const QString &name, const QVariant &v) { r[position(name)] = v; };
    if (m_query.mode == QueryMode::BySheet) {
        const Decimal zl = numberOf(r.at(position(QStringLiteral("zl"))));
        const Decimal ychsl = quantityOf(r.at(position(QStringLiteral("ychsl"))));
        // Empty when nothing was shipped; the drivers do not tell a NULL sum alike.
        const bool shipped = q.value(m_selected.last()).toInt() > 0;
        put(QStringLiteral("ychsl"), shipped ? ychsl.toString(4) : QString());
        put(QStringLiteral("gydrq"), storedDateTimeText(r.at(position(QStringLiteral("gydrq")))));
        put(QStringLiteral("#zl"), zl.toString());
        put(QStringLiteral("#ychsl"), ychsl.toString());
        put(QStringLiteral("#kysl"), stillToShip(zl, ychsl).toString());
    } else {
        put(QStringLiteral("#chsl"), quantityOf(r.at(position(QStringLiteral("chsl")))).toString());
        put(QStringLiteral("chrq"), storedDateText(r.at(position(QStringLiteral("chrq")))));
    }
    put(QStringLiteral("#tick"), false);
    return r;
}

int OutboundList::position(const QString &name) const
{
    return int((m_query.mode == QueryMode::BySheet ? kBySheet : kByOutbound).indexOf(name));
}

QVariant OutboundList::field(const Row &row, const QString &name) const
{
    return row.value(position(name));
}

ListRow OutboundList::listRow(const Row &row) const
{
    ListRow r;
    const QStringList &names = m_query.mode == QueryMode::BySheet ? kBySheet : kByOutbound;
    for (int i = 0; i < names.size() && i < row.size(); ++i)
        if (!names.at(i).startsWith(QLatin1Char('#')))
            r.values.insert(names.at(i), row.at(i));
    r.ticked = field(row, QStringLiteral("#tick")).toBool();
    r.zl = numberOf(field(row, QStringLiteral("#zl")));
    r.ychsl = numberOf(field(row, QStringLiteral("#ychsl")));
    r.kysl = numberOf(field(row, QStringLiteral("#kysl")));
    r.chsl = numberOf(field(row, QStringLiteral("#chsl")));
    return r;
}

QList<ListRow> OutboundList::rows() const
{
    QList<ListRow> out;
    out.reserve(fetched());
    for (const Row &r : heldRows())
        out.append(listRow(r));
    return out;
}

ListRow OutboundList::row(int r) const
{
    return r >= 0 && r < fetched() ? listRow(rowAt(r)) : ListRow();
}

void OutboundList::setTicked(int r, bool on)
{
    if (r < 0 || r >= fetched())
        return;
    setValue(r, position(QStringLiteral("#tick")), on);
    const QModelIndex i = index(r, 0);
    emit dataChanged(i, i);
}

QString OutboundList::countText() const
{
    if (!m_hasRun)
        return QStringLiteral("准备就绪");
    return QStringLiteral("共找到 ") + QString::number(m_found) + QStringLiteral("条记录!");
}

Outcome OutboundList::newSheetLines(QList<EditorLine> *out) const
{
    QList<EditorLine> &lines = *out;
    lines.clear();
    QSet<QString> names;
    // Only held rows can carry a tick; a row is decoded only when ticked.
    const int tick = position(QStringLiteral("#tick"));
    for (int i = 0; i < fetched(); ++i) {
        if (!value(i, tick).toBool())
            continue;
        const ListRow r = row(i);
        names.insert(r.text(QStringLiteral("khmc")).trimmed());
        EditorLine l = editorLine(r);
        l.kysl = r.kysl;
        l.chsl = r.kysl;
        l.ja = closedState();
        lines.append(l);
    }
    if (names.size() > 1) {
        lines.clear();
        return {QStringLiteral("一次只能选择相同的客户名称,请检查!")};
    }
    if (lines.isEmpty())
        return {QStringLiteral("请先选择好要打印出库单的记录!")};
    return {};
}

QList<EditorLine> OutboundList::sheetLines(const QString &chdh)
{
    QList<EditorLine> lines;
    const QString number = chdh.trimmed();
    if (number.isEmpty())
        return lines;
    // The rows of one outbound sheet follow one another: read on while the
    // last row held is one of them.
    const auto lastIsOurs = [&] {
        return fetched() > 0 && field(rowAt(fetched() - 1), QStringLiteral("chdh")).toString().trimmed() == number;
    };
    while (!atEnd() && lastIsOurs())
        fetchMore();
    const int numberAt = position(QStringLiteral("chdh"));
    for (int i = 0; i < fetched(); ++i) {
        if (value(i, numberAt).toString().trimmed() != number)
            continue;
        const ListRow r = row(i);
        EditorLine l = editorLine(r);
        l.ja = r.text(QStringLiteral("ja"));
        l.chsl = r.chsl;
        l.chdh = number;
        l.chrq = QDate::fromString(r.text(QStringLiteral("chrq")), Qt::ISODate);
        lines.append(l);
    }
    return lines;
}

QString OutboundList::customerName(int khid)
{
    QVariantMap row;
    if (!sql::firstRow(session().db(), QStringLiteral("SELECT khmc FROM khxxb WHERE khid = :khid"),
                       {{QStringLiteral("khid"), khid}}, &row))
        return {};
    return row.value(QStringLiteral("khmc")).toString();
}

bool OutboundList::setClosing(const QString &gydh, const QString &ja, QString *error)
{
    return sql::run(session().db(), QStringLiteral("UPDATE gydxxb SET ja = :ja WHERE dh = :dh"),
                    {{QStringLiteral("ja"), ja}, {QStringLiteral("dh"), gydh.trimmed()}}, nullptr, error);
}

Outcome OutboundList::deleteOutbound(const QString &chdh)
{
    Session &s = session();
    QSqlDatabase db = s.db();
    sheets::SheetTransaction tx(db, s.sqlDialect());
    const QVariantMap p = {{QStringLiteral("chdh"), chdh.trimmed()}, {QStringLiteral("open"), openState()}};
    if (!tx.begin()
        || !sql::run(db,
                     QStringLiteral("UPDATE gydxxb SET ja = :open WHERE gydid IN (SELECT gydid FROM chmxb WHERE chdh = :chdh)"),
                     p)
        || !sql::run(db, QStringLiteral("DELETE FROM chmxb WHERE chdh = :chdh"), {{QStringLiteral("chdh"), chdh.trimmed()}})
        || !tx.commit())
        return {QStringLiteral("删除单失败,请稍候再试!")};
    return Outcome::notice(QStringLiteral("出库单已删除!\n\n单号:") + chdh + QLatin1Char('\n'), QStringLiteral("已完成"),
                           MsgIcon::Information);
}

QStringList OutboundList::exportTitles() const
{
    if (m_query.mode == QueryMode::BySheet)
        return {QStringLiteral("工艺单日期"), QStringLiteral("工艺单号"), QStringLiteral("客户名称"), QStringLiteral("产品名称"),
                QStringLiteral("重量"), QStringLiteral("未出库量"), QStringLiteral("结案状态")};
    return {QStringLiteral("出库单日期"), QStringLiteral("出库单号"), QStringLiteral("客户名称"), QStringLiteral("产品名称"),
            QStringLiteral("出库数量"), QStringLiteral("工艺单号"), QStringLiteral("结案状态")};
}

QList<QList<report::WorkbookCell>> OutboundList::exportRows() const
{
    using report::WorkbookCell;
    QList<QList<WorkbookCell>> out;
    const auto t = [](const ListRow &r, const char *f) { return WorkbookCell::fromText(r.text(QLatin1String(f))); };
    Session &s = session();
    streamRows(s.db(), s.sqlDialect(), statement(), [&](const QSqlQuery &q) {
        const ListRow r = listRow(rowOf(q));
        if (m_query.mode == QueryMode::BySheet)
            out.append({t(r, "gydrq"), t(r, "gydh"), t(r, "khmc"), t(r, "cpmc"), WorkbookCell::fromNumber(r.zl),
                        WorkbookCell::fromNumber(r.kysl), t(r, "ja")});
        else
            out.append({t(r, "chrq"), t(r, "chdh"), t(r, "khmc"), t(r, "cpmc"), WorkbookCell::fromNumber(r.chsl),
                        t(r, "gydh"), t(r, "ja")});
        return true;
    });
    return out;
}

QString OutboundList::exportName(const QDateTime &now) const
{
    return (m_query.mode == QueryMode::BySheet ? QStringLiteral("按工艺单") : QStringLiteral("按出库单")) + stampText(now);
}

Outcome OutboundList::exportWorkbook(const QString &sheetName, const QDateTime &now) const
{
    if (m_found > report::kWorkbookMaxRows)
        return {tooManyRows(m_found)};
    const QString path = ui().saveFileName(QStringLiteral("导出到Excel"), exportName(now), QStringLiteral("xls"));
    if (path.isEmpty())
        return {QStringLiteral("未选定导出路径!")};
    int cut = 0;
    const Outcome failed = writeExport(path, sheetName, exportTitles(), exportRows(), &cut);
    if (!failed.isEmpty())
        return failed;
    report::openWorkbook(path);
    return {cutNotice(cut)};
}

QStringList OutboundList::fields() const
{
    if (m_query.mode == QueryMode::BySheet)
        return {QStringLiteral("xh"), QStringLiteral("gydrq"), QStringLiteral("gydh"), QStringLiteral("khmc"),
                QStringLiteral("cpmc"), QStringLiteral("zl"), QStringLiteral("kysl"), QStringLiteral("ja")};
    return {QStringLiteral("xh"), QStringLiteral("chrq"), QStringLiteral("chdh"), QStringLiteral("khmc"),
            QStringLiteral("cpmc"), QStringLiteral("chsl"), QStringLiteral("gydh"), QStringLiteral("ja")};
}

int OutboundList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 8;
}

QString OutboundList::displayText(const Row &row, const QString &name) const
{
    if (name == QLatin1String("zl"))
        return groupedText(numberOf(field(row, QStringLiteral("#zl"))), 1);
    if (name == QLatin1String("kysl"))
        return groupedText(numberOf(field(row, QStringLiteral("#kysl"))), 2);
    if (name == QLatin1String("chsl"))
        return groupedText(numberOf(field(row, QStringLiteral("#chsl"))), 1);
    return field(row, name).toString();
}

QVariant OutboundList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= fetched())
        return {};
    const Row &r = rowAt(index.row());
    const QString field = fields().value(index.column());
    if (field == QLatin1String("xh")) {
        if (role == Qt::CheckStateRole)
            return this->field(r, QStringLiteral("#tick")).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return displayText(r, field);
    if (role == Qt::TextAlignmentRole && (field == QLatin1String("zl") || field == QLatin1String("kysl")
                                          || field == QLatin1String("chsl")))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool OutboundList::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole || !buttonsAfter(m_query).tickShown)
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags OutboundList::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = FetchModel::flags(index);
    if (index.isValid() && index.column() == 0 && buttonsAfter(m_query).tickShown)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant OutboundList::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return FetchModel::headerData(section, o, role);
    static const QStringList bySheet = {QStringLiteral("选择"), QStringLiteral("工艺单日期"), QStringLiteral("工艺单号"),
                                        QStringLiteral("客户名称"), QStringLiteral("品名"), QStringLiteral("重量"),
                                        QStringLiteral("未出库数"), QStringLiteral("结案状态")};
    static const QStringList byOutbound = {QString(), QStringLiteral("出库单日期"), QStringLiteral("出库单号"),
                                           QStringLiteral("客户名称"), QStringLiteral("品名"), QStringLiteral("出库数量"),
                                           QStringLiteral("工艺单号"), QStringLiteral("结案状态")};
    return (m_query.mode == QueryMode::BySheet ? bySheet : byOutbound).value(section);
}

} // namespace rv::outbound
