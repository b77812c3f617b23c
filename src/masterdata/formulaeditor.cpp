/*
 * Holds one formula while it is edited: the header in m_header, the dyeing and pretreatment lines
 * in two lists, and the customers, compositions, colours and materials to choose from. open fills
 * them from the database or starts a blank formula, the leave, choose and enter methods apply what
 * the operator types, and save runs validate and then write. Amounts are kept as text and turned
 * into numbers just where a product or a sign is needed. write puts header and lines into one
 * transaction, so they are stored together or not at all.
 */
#include "masterdata/formulaeditor.h"
#include "core/numtext.h"
#include "db/session.h"
#include "db/sql.h"
#include "masterdata/masterdata.h"

namespace rv::masterdata {

namespace {

// The factor a line gets when a material is taken, and the fixed factor of pretreatment lines once
// their amount is left.
const QString kOne = QStringLiteral("1");
// A dyeing line with this bh1 makes twoStep true.
const QString kDivider = QStringLiteral("*");
// The bh by which addSeparator finds its material among the dyes.
const QString kSeparator = QStringLiteral("-");
// open, startNew and write all walk this list, so a name added here is read, blanked and stored
// without further code. Each must be a column of pfxxb, since write builds its statement from
// these names.
const QStringList kHeaderTexts = {QStringLiteral("sh"),  QStringLiteral("blcf"), QStringLiteral("cpys"),
                                  QStringLiteral("bz"),  QStringLiteral("wd1"),  QStringLiteral("sj1"),
                                  QStringLiteral("wd2"), QStringLiteral("sj2"),  QStringLiteral("wd3"),
                                  QStringLiteral("sj3")};

Outcome refused(const QString &message, const QString &focus = {})
{
    return Outcome::refused(message, focus);
}

// A refusal at a grid's line and column.
Outcome refusedAt(const QString &message, const QString &grid, int row, const QString &column)
{
    Outcome r = refused(message, grid);
    r.row = row;
    r.column = column;
    return r;
}

const QString kColour = QStringLiteral("sh");
const QString kCustomerCode = QStringLiteral("khbh");
const QString kDyeingGrid = QStringLiteral("dyeGrid");
const QString kPretreatmentGrid = QStringLiteral("preGrid");

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The save's failure text, with the driver's reason when it gives one (a
// dropped connection may give none: the text still says what happened).
QString saveFailedText(bool isNew, const QString &reason = QString())
{
    const QString text = isNew ? QStringLiteral("保存新配方失败,数据未保存!") : QStringLiteral("更新配方失败,数据未能保存!!");
    return reason.trimmed().isEmpty() ? text : text + QLatin1Char('\n') + reason.trimmed();
}

bool rollBack()
{
    return sql::run(session().db(), session().sqlDialect().rollbackSql());
}

} // namespace

FormulaEditor::FormulaEditor()
    : m_chooser([](FormulaLineKind kind, const QString &findText) {
        // The chooser returns the clid picked, and its callers read 0 as no choice.
        return kind == DyeingLine ? chooseDye(findText) : chooseAuxiliary(findText);
    })
{
}

Outcome FormulaEditor::open(int pfid)
{
    QString error;
    // error is captured by reference and read when the lambda is called, so each failing step
    // below reports its own text.
    const auto failed = [&error] { return Outcome(QStringLiteral("读取配方失败!\n\n") + error); };
    // Numbers below 0 are treated like 0, as a new formula.
    m_pfid = pfid > 0 ? pfid : 0;
    if (isNew()) {
        startNew();
    } else {
        Formula f;
        bool found = false;
        if (!Formulas::byKey(m_pfid, &f, &found, &error))
            return failed();
        if (!found) {
            error = QStringLiteral("formula %1 not found").arg(m_pfid);
            return failed();
        }
        m_header = {};
        for (const QString &c : kHeaderTexts)
            m_header.insert(c, text(f.header.value(c)));
        m_header.insert(QStringLiteral("khid"), f.header.value(QStringLiteral("khid")).toInt());
        m_header.insert(QStringLiteral("khbh"), text(f.header.value(QStringLiteral("khbh"))));
        m_header.insert(QStringLiteral("khmc"), text(f.header.value(QStringLiteral("khmc"))));
        m_dyeing.clear();
        m_pre.clear();
        for (const QVariantMap &r : f.lines) {
            FormulaEditorLine l;
            l.clid = r.value(QStringLiteral("clid")).toInt();
            l.bh1 = text(r.value(QStringLiteral("bh1")));
            l.bh = text(r.value(QStringLiteral("bh")));
            l.mc = text(r.value(QStringLiteral("mc")));
            l.dw = text(r.value(QStringLiteral("dw")));
            l.pfyl = text(r.value(QStringLiteral("pfyl")));
            l.zk = text(r.value(QStringLiteral("zk")));
            l.sjyl = text(r.value(QStringLiteral("sjyl")));
            (r.value(QStringLiteral("pflb")).toInt() == PretreatmentLine ? m_pre : m_dyeing) << l;
        }
    }
    return readLookups(&error) ? Outcome() : failed();
}

void FormulaEditor::startNew()
{
    m_header = {};
    for (const QString &c : kHeaderTexts)
        m_header.insert(c, QString());
    m_header.insert(QStringLiteral("khid"), 0);
    m_header.insert(QStringLiteral("khbh"), QString());
    m_header.insert(QStringLiteral("khmc"), QString());
    // Each list starts with one blank line to type into; validate removes those still blank at
    // saving.
    m_dyeing = {FormulaEditorLine{}};
    m_pre = {FormulaEditorLine{}};
}

bool FormulaEditor::readLookups(QString *error)
{
    QList<QVariantMap> rows;
    if (!sql::rows(session().db(),
                   QStringLiteral("SELECT khid, khbh, khmc FROM khxxb WHERE del = 0 OR del IS NULL ORDER BY khbh"), {},
                   &rows, error))
        return false;
    // Cleared only after the query has succeeded, so a failed read keeps the former list.
    m_customers.clear();
    for (const QVariantMap &r : rows)
        m_customers << FormulaCustomer{r.value(QStringLiteral("khid")).toInt(), text(r.value(QStringLiteral("khbh"))),
                                       text(r.value(QStringLiteral("khmc")))};
    // The chain stops at the first failure, so error holds that step's text and the lists after it
    // keep their former content.
    return readCompositions(error) && readColours(error) && readMaterials(error);
}

bool FormulaEditor::readCompositions(QString *error)
{
    QList<QVariantMap> rows;
    if (!sql::rows(session().db(), QStringLiteral("SELECT blcf FROM blcfb ORDER BY blcf"), {}, &rows, error))
        return false;
    m_compositions.clear();
    for (const QVariantMap &r : rows)
        m_compositions << text(r.value(QStringLiteral("blcf")));
    return true;
}

bool FormulaEditor::readColours(QString *error)
{
    QList<QVariantMap> rows;
    if (!sql::rows(session().db(), QStringLiteral("SELECT cpys FROM cpysb ORDER BY cpys"), {}, &rows, error))
        return false;
    m_colours.clear();
    for (const QVariantMap &r : rows)
        m_colours << text(r.value(QStringLiteral("cpys")));
    return true;
}

// Rereads the list of compositions or colours, then puts the text of the given key into the
// header. Key 0 just refreshes the list. A key that is no longer in the table leaves the header as
// it was and is not a failure.
bool FormulaEditor::takeListText(bool composition, int key, QString *error)
{
    if (!(composition ? readCompositions(error) : readColours(error)))
        return false;
    if (!key)
        return true;
    const QString sqlText = composition ? QStringLiteral("SELECT blcf AS t FROM blcfb WHERE blid = :k")
                                        : QStringLiteral("SELECT cpys AS t FROM cpysb WHERE ysid = :k");
    QVariantMap row;
    bool found = false;
    if (!sql::firstRow(session().db(), sqlText, {{QStringLiteral("k"), key}}, &row, &found, error))
        return false;
    if (found)
        m_header.insert(composition ? QStringLiteral("blcf") : QStringLiteral("cpys"), text(row.value(QStringLiteral("t"))));
    return true;
}

bool FormulaEditor::readMaterials(QString *error)
{
    for (FormulaLineKind kind : {DyeingLine, PretreatmentLine}) {
        QList<QVariantMap> rows;
        if (!sql::rows(session().db(),
                       QStringLiteral("SELECT clid, bh1, bh, mc, dw FROM clxxb WHERE cllb = :cllb ORDER BY bh, clid"),
                       {{QStringLiteral("cllb"), int(kind)}}, &rows, error))
            return false;
        QList<FormulaMaterial> &list = kind == DyeingLine ? m_dyes : m_auxiliaries;
        // Pointers handed out by material() point into these lists and are stale from here on.
        list.clear();
        for (const QVariantMap &r : rows)
            list << FormulaMaterial{r.value(QStringLiteral("clid")).toInt(), text(r.value(QStringLiteral("bh1"))),
                                    text(r.value(QStringLiteral("bh"))), text(r.value(QStringLiteral("mc"))),
                                    text(r.value(QStringLiteral("dw")))};
    }
    return true;
}

Outcome FormulaEditor::leaveCustomerCode(const QString &typed)
{
    // The code is trimmed and upper-cased and must then equal a customer's code exactly, so " k01"
    // finds K01.
    const QString code = typed.trimmed().toUpper();
    m_header.insert(QStringLiteral("khbh"), code);
    if (code.isEmpty())
        return takeCustomer(0);
    for (const FormulaCustomer &c : m_customers)
        if (c.khbh == code)
            return takeCustomer(c.khid);
    // An unknown code also clears the customer taken before; otherwise the header would keep the
    // former khid beside a code that does not belong to it.
    takeCustomer(0);
    return refused(QStringLiteral("没有这个客户编号"), kCustomerCode);
}

Outcome FormulaEditor::takeCustomer(int khid)
{
    // For 0 or an unknown khid this keeps its default values. Key, code and name are replaced
    // together, so they cannot come from different customers.
    FormulaCustomer chosen;
    for (const FormulaCustomer &c : m_customers)
        if (c.khid == khid && khid != 0)
            chosen = c;
    m_header.insert(QStringLiteral("khid"), chosen.khid);
    m_header.insert(QStringLiteral("khbh"), chosen.khbh);
    m_header.insert(QStringLiteral("khmc"), chosen.khmc);
    return {};
}

// Stores the text as typed. sjyl does not follow until leaveAmount is called, and a column other
// than pfyl and zk is ignored.
void FormulaEditor::setAmount(FormulaLineKind kind, int row, const QString &column, const QString &value)
{
    QList<FormulaEditorLine> &ls = linesOf(kind);
    if (row < 0 || row >= ls.size())
        return;
    if (column == QLatin1String("pfyl"))
        ls[row].pfyl = value;
    else if (column == QLatin1String("zk"))
        ls[row].zk = value;
}

int FormulaEditor::addLine(FormulaLineKind kind)
{
    linesOf(kind) << FormulaEditorLine{};
    return int(linesOf(kind).size()) - 1;
}

int FormulaEditor::removeLine(FormulaLineKind kind, int row)
{
    QList<FormulaEditorLine> &ls = linesOf(kind);
    if (row < 0 || row >= ls.size())
        return ls.isEmpty() ? -1 : qBound(0, row, int(ls.size()) - 1);
    ls.removeAt(row);
    return ls.isEmpty() ? -1 : qMin(row, int(ls.size()) - 1);
}

// Returns where the line now stands, so that the caller can keep it current. The first line, or a
// row outside the list, stays and gives back the same number; moveDown mirrors this at the other
// end.
int FormulaEditor::moveUp(int row)
{
    if (row <= 0 || row >= m_dyeing.size())
        return row;
    m_dyeing.swapItemsAt(row, row - 1);
    return row - 1;
}

int FormulaEditor::moveDown(int row)
{
    if (row < 0 || row >= m_dyeing.size() - 1)
        return row;
    m_dyeing.swapItemsAt(row, row + 1);
    return row + 1;
}

// The separator is an ordinary material whose bh is "-", so its line is stored with a clid like
// the others. Without such a material there is no clid to store, hence the refusal.
Outcome FormulaEditor::addSeparator()
{
    for (const FormulaMaterial &m : m_dyes) {
        if (m.bh == kSeparator) {
            FormulaEditorLine l;
            take(l, m);
            m_dyeing << l;
            return {};
        }
    }
    return refused(QStringLiteral("染料信息表内没有找到分隔符号!\n\n请先在染料信息表内增加一行,编号名称型号都输入'-'的信息"));
}

void FormulaEditor::emptyLine(FormulaEditorLine &line) const
{
    line = FormulaEditorLine{};
}

void FormulaEditor::take(FormulaEditorLine &line, const FormulaMaterial &m) const
{
    line.clid = m.clid;
    line.bh1 = m.bh1;
    line.bh = m.bh;
    line.mc = m.mc;
    line.dw = m.dw;
    line.zk = kOne;
    // The actual amount follows the factor it is reset to.
    if (!line.sjyl.isEmpty())
        line.sjyl = cl(numberOf(line.pfyl)).trimmed();
}

// The pointer is good until the next readMaterials, so callers look the material up after
// rereading and use it at once.
const FormulaMaterial *FormulaEditor::material(FormulaLineKind kind, int clid) const
{
    for (const FormulaMaterial &m : materials(kind))
        if (m.clid == clid)
            return &m;
    return nullptr;
}

void FormulaEditor::leaveNumber(FormulaLineKind kind, int row, const QString &remembered, const QString &typed)
{
    if (row < 0 || row >= linesOf(kind).size())
        return;
    const QString t = typed.trimmed();
    // Leaving the cell with the remembered text does nothing; otherwise just passing through it
    // would reset the factor to 1.
    if (t == remembered)
        return;
    if (t.isEmpty()) {
        emptyLine(linesOf(kind)[row]);
        return;
    }
    const QString upper = t.toUpper();
    QList<const FormulaMaterial *> found;
    for (const FormulaMaterial &m : materials(kind))
        if ((m.bh1 + m.bh + m.mc).contains(upper))
            found << &m;
    // A single match is taken without asking. With several, the chooser gets the typed text to
    // narrow its list; with none it gets an empty text.
    if (found.size() == 1) {
        take(linesOf(kind)[row], *found.first());
        return;
    }
    const int clid = m_chooser ? m_chooser(kind, found.isEmpty() ? QString() : t) : 0;
    // The materials may have changed while the chooser was at work. Rereading also makes the
    // pointers in found stale, so the choice is looked up again by clid.
    readMaterials();
    // The first test of row was made before the chooser ran and no longer vouches for it.
    if (row >= linesOf(kind).size())
        return;
    const FormulaMaterial *m = clid ? material(kind, clid) : nullptr;
    if (m)
        take(linesOf(kind)[row], *m);
    else
        emptyLine(linesOf(kind)[row]);
}

void FormulaEditor::chooseNumber(FormulaLineKind kind, int row)
{
    if (row < 0 || row >= linesOf(kind).size())
        return;
    const int clid = m_chooser ? m_chooser(kind, QString()) : 0;
    if (!clid)
        return;
    readMaterials();
    const FormulaMaterial *m = material(kind, clid);
    if (!m || row >= linesOf(kind).size())
        return;
    take(linesOf(kind)[row], *m);
    // A blank line is added only when each line has its material, so the operator has one to go on
    // with and repeated choices do not pile up blank ones.
    for (const FormulaEditorLine &l : linesOf(kind))
        if (!l.hasMaterial())
            return;
    addLine(kind);
}

void FormulaEditor::leaveAmount(FormulaLineKind kind, int row)
{
    QList<FormulaEditorLine> &ls = linesOf(kind);
    if (row < 0 || row >= ls.size())
        return;
    FormulaEditorLine &l = ls[row];
    if (kind == DyeingLine) {
        // The product is taken from pfyl as typed, before the next statement rewrites that text.
        // With pfyl 2 and zk 0.8 the product is 1.6.
        l.sjyl = cl(numberOf(l.pfyl) * numberOf(l.zk)).trimmed();
        l.pfyl = cl(numberOf(l.pfyl)).trimmed();
    } else {
        l.sjyl = cl(numberOf(l.pfyl)).trimmed();
        // Pretreatment knows no factor: whatever was put into zk is overwritten with 1, in keeping
        // with sjyl being pfyl alone.
        l.zk = kOne;
    }
}

void FormulaEditor::enterAmount(FormulaLineKind kind, int row, const QString &column, const QString &text)
{
    const QList<FormulaEditorLine> &ls = lines(kind);
    if (row < 0 || row >= ls.size())
        return;
    const FormulaEditorLine &l = ls.at(row);
    // Passing through an unchanged cell of a line without material must not reach leaveAmount.
    // That could give the blank line an sjyl, and validate refuses such a line as incomplete.
    if (!l.hasMaterial() && text == (column == QLatin1String("zk") ? l.zk : l.pfyl))
        return;
    setAmount(kind, row, column, text);
    leaveAmount(kind, row);
}

bool FormulaEditor::twoStep() const
{
    for (const FormulaEditorLine &l : m_dyeing)
        if (l.bh1.trimmed() == kDivider)
            return true;
    return false;
}

// Tidies the formula as well as testing it: the colour number is upper-cased, the customer looked
// up, empty dyeing amounts set to 0 and blank lines removed. These changes remain when a later
// test refuses, so a reported row counts in the lists as they then stand.
Outcome FormulaEditor::validate()
{
    const auto empty = [this](const char *f) { return field(QLatin1String(f)).trimmed().isEmpty(); };
    // Done before the query for duplicates, so that the value compared is the same as the value
    // stored.
    m_header.insert(QStringLiteral("sh"), field(QStringLiteral("sh")).trimmed().toUpper());
    if (empty("sh"))
        return refused(QStringLiteral("没有输入色号,请重新输入!"), kColour);
    if (empty("khbh"))
        return refused(QStringLiteral("没有输入客户编号,请重新输入!"), kCustomerCode);
    // A code typed but never looked up must still name a live customer.
    const Outcome customer = leaveCustomerCode(field(QStringLiteral("khbh")));
    if (!customer.ok)
        return customer;
    if (empty("blcf"))
        return refused(QStringLiteral("没有输入布料成份,请重新输入!"), QStringLiteral("blcf"));
    const auto anyMaterial = [](const QList<FormulaEditorLine> &ls) {
        return std::any_of(ls.cbegin(), ls.cend(), [](const FormulaEditorLine &l) { return l.hasMaterial(); });
    };
    const bool dyes = anyMaterial(m_dyeing), auxiliaries = anyMaterial(m_pre);
    // Temperature and time are asked for only where there is a material: wd1 and sj1 go with the
    // dyeing lines, wd2 and sj2 with pretreatment.
    if (dyes && empty("wd1"))
        return refused(QStringLiteral("染色配方没有输入上染温度!"), QStringLiteral("wd1"));
    if (dyes && empty("sj1"))
        return refused(QStringLiteral("染色配方没有输入时间!"), QStringLiteral("sj1"));
    if (auxiliaries && empty("wd2"))
        return refused(QStringLiteral("前处理没有输入温度"), QStringLiteral("wd2"));
    if (auxiliaries && empty("sj2"))
        return refused(QStringLiteral("前处理没有输入时间"), QStringLiteral("sj2"));
    if (!dyes && !auxiliaries)
        return refused(QStringLiteral("这是一张空配方,不能保存!"));

    // The colour number may stand on no other formula.
    QVariantMap row;
    QString error;
    // Leaving out the formula's own pfid lets it be saved again under its number. For a new
    // formula m_pfid is 0, which matches no stored key, as write accepts only keys above 0.
    if (!sql::firstRow(session().db(), QStringLiteral("SELECT COUNT(*) AS n FROM pfxxb WHERE sh = :sh AND pfid <> :pfid"),
                       {{QStringLiteral("sh"), field(QStringLiteral("sh"))}, {QStringLiteral("pfid"), m_pfid}}, &row,
                       nullptr, &error))
        return refused(saveFailedText(isNew(), error));
    if (row.value(QStringLiteral("n")).toInt() > 0)
        return refused(isNew() ? QStringLiteral("系统中已经存在了相同的色号,不能保存!")
                               : QStringLiteral("系统中已经存在了相同的色号,不能保存!!"),
                       kColour);

    // A dyeing line with a material but no amount is stored with 0. The same gap in a pretreatment
    // line is refused further down.
    for (FormulaEditorLine &l : m_dyeing) {
        if (!l.hasMaterial())
            continue;
        if (l.pfyl.isEmpty())
            l.pfyl = QStringLiteral("0");
        if (l.sjyl.isEmpty())
            l.sjyl = QStringLiteral("0");
    }
    // An amount without a material is an unfinished line. It must be refused before the removal
    // below, which would drop it without a word. As nothing has been removed yet, i is still the
    // line number the operator sees.
    for (int i = 0; i < m_dyeing.size(); ++i)
        if (!m_dyeing.at(i).hasMaterial() && !m_dyeing.at(i).sjyl.isEmpty())
            return refusedAt(QStringLiteral("染色配方没有输入完整!"), kDyeingGrid, i, QStringLiteral("bh1"));
    m_dyeing.removeIf([](const FormulaEditorLine &l) { return !l.hasMaterial(); });
    for (int i = 0; i < m_pre.size(); ++i) {
        const FormulaEditorLine &l = m_pre.at(i);
        if (!l.hasMaterial() && !l.sjyl.isEmpty())
            return refusedAt(QStringLiteral("前处理配方没有输入完整!"), kPretreatmentGrid, i, QStringLiteral("bh1"));
        if (l.hasMaterial() && l.sjyl.isEmpty())
            return refusedAt(QStringLiteral("前处理配方没有输入完整!!"), kPretreatmentGrid, i,
                             QStringLiteral("pfyl"));
    }
    m_pre.removeIf([](const FormulaEditorLine &l) { return !l.hasMaterial(); });
    // A negative amount or factor would take material back out of the bath.
    for (FormulaLineKind kind : {DyeingLine, PretreatmentLine}) {
        const QList<FormulaEditorLine> &ls = lines(kind);
        for (int i = 0; i < ls.size(); ++i) {
            for (const QString &column : {QStringLiteral("pfyl"), QStringLiteral("zk")}) {
                const QString &t = column == QLatin1String("pfyl") ? ls.at(i).pfyl : ls.at(i).zk;
                // Zero passes; the test is for values below it.
                if (numberOf(t) < Decimal(0))
                    return refusedAt(column == QLatin1String("pfyl") ? QStringLiteral("用量不能是负数,请重新输入!")
                                                                     : QStringLiteral("折扣不能是负数,请重新输入!"),
                                     kind == DyeingLine ? kDyeingGrid : kPretreatmentGrid, i, column);
            }
        }
    }
    return {};
}

Outcome FormulaEditor::save()
{
    const Outcome checked = validate();
    if (!checked.ok)
        return checked;
    const Outcome written = write();
    if (!written.ok)
        return written;
    // After a new formula the editor starts over with a blank one and fresh lookups. A failure of
    // that reading does not change the outcome, because the formula is already stored. An existing
    // formula stays open as saved.
    if (isNew()) {
        startNew();
        QString error;
        readLookups(&error);
    }
    return Outcome::notice(QStringLiteral("配方已成功保存"), QStringLiteral("完成"), MsgIcon::Information);
}

// Expects a formula that validate has passed. The header goes first, because a new formula has no
// pfid for its lines until then. Every failure after the begin goes through fail, which rolls back
// before it reports.
Outcome FormulaEditor::write()
{
    Session &s = session();
    QSqlDatabase db = s.db();
    const Dialect &d = s.sqlDialect();
    // With no yhxxb in the session, 0 is written as the user key.
    const QVariant yhid = s.yhxxb ? s.yhxxb->value(QStringLiteral("yhid")) : QVariant(0);
    const QString headerFailed = saveFailedText(isNew());
    const auto fail = [](const QString &message) {
        rollBack();
        return refused(message);
    };
    // No rollback here, as no transaction has been opened.
    if (!sql::run(db, d.beginSql()))
        return refused(headerFailed);

    QVariantMap values;
    for (const QString &c : kHeaderTexts)
        values.insert(c, field(c));
    values.insert(QStringLiteral("khid"), customerKey());
    QVariant pfid = m_pfid;
    if (isNew()) {
        values.insert(QStringLiteral("cyhid"), yhid);
        QString error;
        if (!d.insertReturningKey(db, QStringLiteral("pfxxb"), values, QStringLiteral("pfid"), &pfid, &error)
            || pfid.toLongLong() <= 0)
            return fail(headerFailed);
    } else {
        // The lines are replaced as a whole instead of being compared: the stored ones go first
        // and the present lists are inserted below. If a later step fails, the rollback brings the
        // old ones back.
        if (!sql::run(db, QStringLiteral("DELETE FROM pfmxb WHERE pfid = :pfid"), {{QStringLiteral("pfid"), m_pfid}}))
            return fail(QStringLiteral("更新配方失败,数据未能保存!"));
        // The SET list is built before pfid joins values, so the key is bound for the WHERE clause
        // but not set. An entry sh becomes "sh = :sh".
        QStringList sets;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            sets << QStringLiteral("%1 = :%1").arg(it.key());
        sets << QStringLiteral("myhid = :myhid") << QStringLiteral("mdate = %1").arg(d.nowExpr());
        values.insert(QStringLiteral("myhid"), yhid);
        values.insert(QStringLiteral("pfid"), m_pfid);
        int affected = 0;
        if (!sql::run(db, QStringLiteral("UPDATE pfxxb SET %1 WHERE pfid = :pfid").arg(sets.join(QStringLiteral(", "))),
                      values, &affected)
            || affected != 1)
            return fail(headerFailed);
    }

    const QString insertLine = QStringLiteral("INSERT INTO pfmxb (pfid, clid, pfyl, zk, sjyl, pflb) "
                                              "VALUES (:pfid, :clid, :pfyl, :zk, :sjyl, :pflb)");
    // Lines are inserted in list order, the order that moveUp and moveDown arrange, and pflb
    // records which list each belongs to.
    for (FormulaLineKind kind : {DyeingLine, PretreatmentLine}) {
        for (const FormulaEditorLine &l : lines(kind)) {
            if (!sql::run(db, insertLine,
                          {{QStringLiteral("pfid"), pfid},
                           {QStringLiteral("clid"), l.clid},
                           {QStringLiteral("pfyl"), l.pfyl},
                           {QStringLiteral("zk"), l.zk},
                           {QStringLiteral("sjyl"), l.sjyl},
                           {QStringLiteral("pflb"), int(kind)}}))
                return fail(kind == DyeingLine ? QStringLiteral("保存染色配方失败!")
                                               : QStringLiteral("保存前处理配方失败!"));
        }
    }
    if (!d.commit(db))
        return fail(headerFailed);
    return {};
}

} // namespace rv::masterdata
