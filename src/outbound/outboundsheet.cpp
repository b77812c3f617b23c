/*
 * Holds one outbound sheet while it is edited, writes it to the database, prints it and offers its
 * lines to a grid. A sheet starts from forNew or forChange; edits go through setters that keep
 * quantity and closing state in step, and save checks the lines and stores them in one
 * transaction. The first save of a new sheet gives it a number and turns it into a changed one, so
 * saving again replaces its rows. OutboundSheetRows keeps no lines of its own but works on the
 * sheet it is given. Printing reads the stored rows, so unsaved edits do not appear.
 */
#include "outbound/outboundsheet.h"

#include "core/numtext.h"
#include "core/uiservices.h"
#include "db/dialect.h"
#include "db/session.h"
#include "db/sql.h"
#include "local/localstore.h"
#include "outbound/outbound.h"
#include "report/printers.h"
#include "report/report.h"
#include "sheets/numbering.h"
#include "sheets/sheetmodel.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace rv::outbound {

namespace {

// Used for failures before the new rows are written: starting the transaction, getting a number or
// taking out the old rows. From the first insert on, kSaveFailed is shown instead.
const QString kSaveFailed1 = QStringLiteral("保存数据失败1,请稍候再试!");
const QString kSaveFailed = QStringLiteral("保存数据失败!");

Outcome failed(const QString &text)
{
    return {text};
}

// One sink shared by prtchd and setOutboundPrintSink, built at the first call and empty until one
// is set.
OutboundPrintSink &printSink()
{
    static OutboundPrintSink sink;
    return sink;
}

} // namespace

OutboundSheet OutboundSheet::forNew(const QList<EditorLine> &lines, const QDate &today)
{
    OutboundSheet s;
    s.m_mode = New;
    s.m_chrq = today;
    s.m_lines = lines;
    return s;
}

// Number and date come from the first line, so the lines must all belong to one outbound sheet.
// When a query fails, *out is left as it was.
Outcome OutboundSheet::forChange(const QList<EditorLine> &lines, OutboundSheet *out)
{
    OutboundSheet s;
    s.m_mode = Change;
    s.m_lines = lines;
    if (!lines.isEmpty()) {
        s.m_chdh = lines.first().chdh;
        s.m_chrq = lines.first().chrq;
    }
    QSqlDatabase db = session().db();
    for (EditorLine &l : s.m_lines) {
        QVariantMap row;
        bool found = false;
        if (!sql::firstRow(db,
                           QStringLiteral("SELECT g.zl, (SELECT SUM(c.chsl) FROM chmxb c WHERE c.gydid = g.gydid) AS shipped "
                                          "FROM gydxxb g WHERE g.gydid = :gydid"),
                           {{QStringLiteral("gydid"), l.gydid}}, &row, &found))
            return {QStringLiteral("获取数据失败,请稍候再试!")};
        const Decimal weight = numberOf(row.value(QStringLiteral("zl")));
        // The shipped sum already contains this line's stored quantity, so it is added back to
        // give what the line may ship at most. With a weight of 10, 7 shipped in all and 3 of it
        // here, 10 - 7 + 3 leaves 6.
        l.kysl = weight - quantityOf(row.value(QStringLiteral("shipped"))) + l.chsl;
    }
    *out = s;
    return {};
}

QString OutboundSheet::numberText() const
{
    return m_mode == New ? QStringLiteral("新单") : m_chdh;
}

QString OutboundSheet::customer() const
{
    return m_lines.isEmpty() ? QString() : m_lines.first().khmc;
}

// Takes up to six digits and one decimal, with commas ignored: "1,234.5" gives 1234.5, while
// "1234567", "1.25", "-1" and empty text are refused. The result says whether the text was a
// quantity.
bool OutboundSheet::parseQuantity(const QString &text, Decimal *out)
{
    static const QRegularExpression form(QStringLiteral("^\\d{0,6}(\\.\\d?)?$"));
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty() || t == QLatin1String(".") || !form.match(t).hasMatch())
        return false;
    // The pattern lets a bare point through at either end, so the text is completed before
    // conversion: "12." becomes "12" and ".5" becomes "0.5".
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    return Decimal::tryParse(t, out);
}

void OutboundSheet::setQuantity(int r, const Decimal &chsl)
{
    if (r < 0 || r >= m_lines.size())
        return;
    EditorLine &l = m_lines[r];
    l.chsl = chsl;
    // A new quantity resets the closing state, overriding one chosen by hand. With 6 available, 6
    // closes the process sheet and 5.9 opens it.
    l.ja = chsl >= l.kysl ? closedState() : openState();
}

void OutboundSheet::setProduct(int r, const QString &cpmc)
{
    if (r >= 0 && r < m_lines.size())
        m_lines[r].cpmc = cpmc;
}

bool OutboundSheet::setClosing(int r, const QString &ja)
{
    // A line that ships all that is available stays closed, so its state cannot be chosen; on
    // other lines only the two known states are taken.
    if (r < 0 || r >= m_lines.size() || locked(r) || (ja != closedState() && ja != openState()))
        return false;
    m_lines[r].ja = ja;
    return true;
}

bool OutboundSheet::locked(int r) const
{
    return r >= 0 && r < m_lines.size() && m_lines.at(r).chsl >= m_lines.at(r).kysl;
}

// Returns the first reason not to save, or empty text when there is none. A name of blanks counts
// as empty, matching the trimming done when it is stored.
QString OutboundSheet::check() const
{
    for (const EditorLine &l : m_lines) {
        if (l.cpmc.trimmed().isEmpty())
            return QStringLiteral("产品名称不能空!");
        if (l.chsl.isZero())
            return QStringLiteral("出库数量不能为 0 ");
    }
    return {};
}

Outcome OutboundSheet::save()
{
    Session &s = session();
    return save(s.db(), s.sqlDialect(), QDate::currentDate());
}

// The parameter today serves only to draw a number; the rows carry m_chrq. Number, mode and lines
// are updated after the commit, so a failed save leaves the object as it was and can be tried
// again. When detail is given, it receives the technical cause behind the general message.
Outcome OutboundSheet::save(QSqlDatabase db, const Dialect &dialect, const QDate &today, QString *detail)
{
    if (const QString refusal = check(); !refusal.isEmpty())
        return {refusal};
    sheets::SheetTransaction tx(db, dialect);
    if (!tx.begin(detail))
        return failed(kSaveFailed1);

    QString number = m_chdh;
    if (m_mode == New) {
        number = sheets::drawNumber(db, dialect, int(sheets::DocKind::Outbound), {}, today, detail);
        if (number.isEmpty())
            return failed(kSaveFailed1);
        // A number already on an outbound sheet (a counter set back) would
        // merge this sheet into that one.
        QVariantMap row;
        if (!sql::firstRow(db, QStringLiteral("SELECT COUNT(*) AS n FROM chmxb WHERE chdh = :chdh"),
                           {{QStringLiteral("chdh"), number}}, &row, nullptr, detail))
            return failed(kSaveFailed1);
        if (row.value(QStringLiteral("n")).toInt() != 0) {
            if (detail)
                *detail = QStringLiteral("outbound number %1 is already in use").arg(number);
            return failed(kSaveFailed1);
        }
    } else {
        if (number.trimmed().isEmpty())
            return failed(kSaveFailed1);
        // Only the rows of the sheets edited here go out; a row whose process
        // sheet is gone is not among them and stays.
        for (const EditorLine &l : std::as_const(m_lines)) {
            const QVariantMap p = {{QStringLiteral("chdh"), number}, {QStringLiteral("gydid"), l.gydid},
                                   {QStringLiteral("open"), openState()}};
            // The process sheet is reopened before the delete, because EXISTS looks for the very
            // row the delete removes. If this outbound sheet no longer has a row for it, the state
            // is left alone here.
            if (!sql::run(db,
                          QStringLiteral("UPDATE gydxxb SET ja = :open WHERE gydid = :gydid AND EXISTS "
                                         "(SELECT 1 FROM chmxb c WHERE c.chdh = :chdh AND c.gydid = gydxxb.gydid)"),
                          p, nullptr, detail)
                || !sql::run(db, QStringLiteral("DELETE FROM chmxb WHERE chdh = :chdh AND gydid = :gydid"),
                             {{QStringLiteral("chdh"), number}, {QStringLiteral("gydid"), l.gydid}}, nullptr, detail))
                return failed(kSaveFailed1);
        }
    }

    // The dialect's time expression is SQL and cannot be bound as a value, so it is put into the
    // text; the other values are bound.
    const QString insert = QStringLiteral("INSERT INTO chmxb (chdh, chrq, gydid, cpmc, chsl, yhid, mdate) "
                                          "VALUES (:chdh, :chrq, :gydid, :cpmc, :chsl, 0, %1)")
                               .arg(dialect.nowExpr());
    for (const EditorLine &l : std::as_const(m_lines)) {
        const QVariantMap p = {{QStringLiteral("chdh"), number},
                               {QStringLiteral("chrq"), dialect.timeParam(dayBound(m_chrq))},
                               {QStringLiteral("gydid"), l.gydid},
                               {QStringLiteral("cpmc"), l.cpmc.trimmed()},
                               {QStringLiteral("chsl"), l.chsl.toString(4)}};
        if (!sql::run(db, insert, p, nullptr, detail))
            return failed(kSaveFailed);
        int affected = 0;
        // A state that came as NULL and was not chosen is stored as empty text.
        const QString ja = l.ja.isNull() ? QStringLiteral("") : l.ja;
        if (!sql::run(db, QStringLiteral("UPDATE gydxxb SET ja = :ja WHERE gydid = :gydid"),
                      {{QStringLiteral("ja"), ja}, {QStringLiteral("gydid"), l.gydid}}, &affected, detail))
            return failed(kSaveFailed);
        // No updated row means the process sheet was deleted meanwhile. The save stops before the
        // commit rather than storing a shipment that belongs to nothing.
        if (affected != 1) {
            if (detail)
                *detail = QStringLiteral("process sheet %1 is gone").arg(l.gydh);
            return failed(kSaveFailed);
        }
    }
    if (!tx.commit(detail))
        return failed(kSaveFailed);
    // From here on the object stands for a stored sheet: the next save keeps this number and
    // replaces the rows.
    m_chdh = number;
    m_mode = Change;
    for (EditorLine &l : m_lines)
        l.chdh = number;
    return Outcome::notice(QStringLiteral("完成"), QStringLiteral("完成"), MsgIcon::Information);
}

// Collects the rows of one outbound sheet and, as a second set, the company data for the report.
// *out is reset only when both queries have succeeded, so a failure leaves it unchanged.
bool outboundPrintData(QSqlDatabase db, const QString &chdh, report::ReportData *out, QString *error)
{
    QSqlQuery company(db);
    company.setForwardOnly(true);
    if (!sql::exec(company, QStringLiteral("SELECT * FROM bgsxxb"), {}, error))
        return false;
    const report::ResultSet header = report::ResultSet::fromQuery(company);
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    // The inner joins leave out rows whose process sheet or customer no longer exists. Both joined
    // tables have a column dh, hence the separate names gydh and khdh.
    if (!sql::exec(rows,
                   QStringLiteral("SELECT 0 AS xh, c.chdh, c.chrq, c.gydid, c.cpmc, c.chsl, c.yhid, c.mdate, g.dh AS gydh, "
                                  "g.khid, g.ja, k.khbh, k.khmc, k.dz AS khdz, k.dh AS khdh "
                                  "FROM chmxb c JOIN gydxxb g ON g.gydid = c.gydid JOIN khxxb k ON k.khid = g.khid "
                                  "WHERE c.chdh = :chdh ORDER BY g.dh"),
                   {{QStringLiteral("chdh"), chdh.trimmed()}}, error))
        return false;
    *out = {};
    out->rows = report::ResultSet::fromQuery(rows);
    out->setSet(QStringLiteral("bgsxxb_chd"), header);
    return true;
}

Outcome prtchd(const QString &chdh)
{
    Session &s = session();
    report::ReportData data;
    QString error;
    if (!outboundPrintData(s.db(), chdh, &data, &error))
        return {QStringLiteral("获取打印数据失败!")};
    QString printer;
    // Without an open local store, or with a blank setting, the printer name stays empty; it is
    // then not made the printer in use but is still passed on as empty.
    if (s.local && s.local->isOpen())
        printer = s.local->prtsetRow().value(QStringLiteral("打印机名称")).toString().trimmed();
    if (!printer.isEmpty())
        report::setPrinterInUse(printer);
    // A sink that has been set replaces the real printing and gets the same data and printer name.
    // Either way a false result sends its error text to the caller.
    const bool ok = printSink() ? printSink()(data, printer, &error)
                                : report::printReport(QStringLiteral("chd"), data, printer, &error);
    if (!ok)
        return {error};
    return {};
}

// An empty function brings back the real printing.
void setOutboundPrintSink(OutboundPrintSink sink)
{
    printSink() = std::move(sink);
}

} // namespace rv::outbound

namespace rv::outbound {

// Only the pointer is kept, so the sheet must outlive the model. Changes made directly on the
// sheet send no signal; edits from a view must go through setData.
OutboundSheetRows::OutboundSheetRows(OutboundSheet *sheet, QObject *parent)
    : QAbstractTableModel(parent)
    , m_sheet(sheet)
{
}

int OutboundSheetRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_sheet->lineCount();
}

int OutboundSheetRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OutboundSheetRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_sheet->lineCount())
        return {};
    const EditorLine &l = m_sheet->line(index.row());
    if (role == Qt::TextAlignmentRole && (index.column() == Kysl || index.column() == Chsl))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The editor starts from the plain number, whereas the display below groups the digits and
    // shows one decimal.
    if (role == Qt::EditRole && index.column() == Chsl)
        return l.chsl.toString(4);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Gydh:
        return l.gydh;
    case Cpmc:
        return l.cpmc;
    case Kysl:
        return groupedText(l.kysl, 1);
    case Chsl:
        return groupedText(l.chsl, 1);
    case Ja:
        return l.ja;
    default:
        return {};
    }
}

bool OutboundSheetRows::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int r = index.row();
    switch (index.column()) {
    case Cpmc:
        m_sheet->setProduct(r, value.toString());
        break;
    case Chsl: {
        Decimal q;
        if (!OutboundSheet::parseQuantity(value.toString(), &q))
            return false;
        m_sheet->setQuantity(r, q);
        // The signal reaches as far as Ja because setQuantity may have changed the closing state
        // too; without that the view would go on showing the old one.
        emit dataChanged(this->index(r, Chsl), this->index(r, Ja));
        return true;
    }
    case Ja:
        if (!m_sheet->setClosing(r, value.toString()))
            return false;
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags OutboundSheetRows::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    // Whether Ja can be edited changes with the quantity: it is barred as soon as the line ships
    // all that is available.
    if (index.column() == Cpmc || index.column() == Chsl || (index.column() == Ja && !m_sheet->locked(index.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant OutboundSheetRows::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    // The captions stand in column order, so a new or moved column needs its caption at the same
    // place. A section beyond the list gets empty text.
    static const QStringList captions = {QStringLiteral("工艺单号"), QStringLiteral("品名"), QStringLiteral("可用数量"),
                                         QStringLiteral("出库数量"), QStringLiteral("结案")};
    return captions.value(section);
}

} // namespace rv::outbound
