#include "masterdata/presets.h"
#include "core/collation.h"
#include "core/numtext.h"
#include "db/session.h"
#include "db/sql.h"

#include <QRegularExpression>
#include <algorithm>

namespace rv::masterdata {

namespace {

const QString kGx = QStringLiteral("gx"), kLx = QStringLiteral("lx"), kClid = QStringLiteral("clid"),
              kBh = QStringLiteral("bh"), kMc = QStringLiteral("mc"), kDw = QStringLiteral("dw"),
              kSl = QStringLiteral("sl");

// Stored names are compared trimmed: a preset kept as "D " is the preset "D"
// on every engine (SQL Server pads comparisons, PostgreSQL and SQLite do not).
const QString kPairWhere = QStringLiteral("LTRIM(RTRIM(gx)) = :gx AND LTRIM(RTRIM(lx)) = :lx");
const QString kJoinedPairWhere = QStringLiteral("LTRIM(RTRIM(f.gx)) = :gx AND LTRIM(RTRIM(f.lx)) = :lx");

QVariantMap pairParams(const PresetName &p)
{
    return {{kGx, p.gx.trimmed()}, {kLx, p.lx.trimmed()}};
}

PresetLine lineOf(const QVariantMap &r)
{
    return {r.value(kClid), r.value(kBh).toString(), r.value(kMc).toString(), r.value(kDw).toString(),
            r.value(kSl).toString()};
}

// The preset's rows with their materials; auxiliariesOnly keeps class 1.
bool readLines(const PresetName &preset, bool auxiliariesOnly, QList<PresetLine> *out, QString *error)
{
    QString sql = QStringLiteral("SELECT c.clid AS clid, c.bh AS bh, c.mc AS mc, c.dw AS dw, f.sl AS sl "
                                 "FROM fljsbN f INNER JOIN clxxb c ON c.clid = f.clid WHERE ")
        + kJoinedPairWhere;
    if (auxiliariesOnly)
        sql += QStringLiteral(" AND c.cllb = 1");
    QList<QVariantMap> rows;
    out->clear();
    if (!sql::rows(session().db(), sql, pairParams(preset), &rows, error))
        return false;
    for (const QVariantMap &r : rows)
        out->append(lineOf(r));
    return true;
}

bool rollBack(QSqlDatabase db)
{
    return sql::run(db, session().sqlDialect().rollbackSql());
}

// A read that failed, with the driver's text.
Outcome readFailed(const QString &error)
{
    return {QStringLiteral("查询数据失败!\n") + error};
}

Outcome refused(const QString &text, int row = -1)
{
    return refusalAt({text}, row, row >= 0 ? kSl : QString());
}

} // namespace

const QStringList &Presets::sheetStages()
{
    static const QStringList names{QStringLiteral("染色"), QStringLiteral("煮炼"), QStringLiteral("氧漂"),
                                   QStringLiteral("增白"), QStringLiteral("洗水"), QStringLiteral("中和"),
                                   QStringLiteral("还原清洗")};
    return names;
}

Outcome Presets::names(QList<PresetName> *out)
{
    QList<QVariantMap> rows;
    out->clear();
    QString error;
    if (!sql::rows(session().db(), QStringLiteral("SELECT DISTINCT gx, lx FROM fljsbN"), {}, &rows, &error))
        return readFailed(error);
    for (const QVariantMap &r : rows) {
        const PresetName p{r.value(kGx).toString().trimmed(), r.value(kLx).toString().trimmed()};
        if (!out->contains(p))
            out->append(p);
    }
    std::sort(out->begin(), out->end(), [](const PresetName &a, const PresetName &b) {
        return a.gx != b.gx ? pinyinLess(a.gx, b.gx) : pinyinLess(a.lx, b.lx);
    });
    return {};
}

Outcome Presets::lines(const PresetName &preset, QList<PresetLine> *out)
{
    QString error;
    return readLines(preset, true, out, &error) ? Outcome() : readFailed(error);
}

Outcome Presets::remove(const PresetName &preset)
{
    QString error;
    if (!sql::run(session().db(), QStringLiteral("DELETE FROM fljsbN WHERE ") + kPairWhere, pairParams(preset),
                  nullptr, &error))
        return {QStringLiteral("删除数据失败!\n") + error};
    return {};
}

QString Presets::deleteQuestion(const PresetName &preset)
{
    return QStringLiteral("工序:") + preset.gx + QStringLiteral("\n类型:") + preset.lx
         + QStringLiteral("\n\n确实要删除这个类型吗？");
}

QString Presets::noPresetText()
{
    return QStringLiteral("请先在左边表格内选定一行!");
}

bool Presets::stages(QStringList *out, QString *error)
{
    QList<QVariantMap> rows;
    out->clear();
    if (!sql::rows(session().db(), QStringLiteral("SELECT gx FROM gxb ORDER BY gxid"), {}, &rows, error))
        return false;
    for (const QVariantMap &r : rows)
        out->append(r.value(kGx).toString());
    return true;
}

bool Presets::count(const PresetName &preset, int *n, QString *error)
{
    return countRows(QStringLiteral("SELECT COUNT(*) AS n FROM fljsbN WHERE ") + kPairWhere, pairParams(preset), n,
                     error);
}

bool Presets::namesByStage(QHash<QString, QStringList> *out, QString *error)
{
    out->clear();
    for (const QString &s : sheetStages())
        out->insert(s, {});
    QList<QVariantMap> rows;
    if (!sql::rows(session().db(), QStringLiteral("SELECT DISTINCT gx, lx FROM fljsbN"), {}, &rows, error))
        return false;
    for (const QVariantMap &r : rows) {
        const QString lx = r.value(kLx).toString().trimmed();
        if (auto it = out->find(r.value(kGx).toString().trimmed()); it != out->end() && !it->contains(lx))
            it->append(lx);
    }
    for (QStringList &names : *out)
        sortPinyin(names);
    return true;
}

bool Presets::sheetLines(const QString &gx, const QString &lx, QList<QVariantMap> *out, QString *error)
{
    QList<QVariantMap> rows;
    out->clear();
    if (!sql::rows(session().db(),
                   QStringLiteral("SELECT c.clid AS clid, c.dw AS dw, c.mc AS mc, c.bh1 AS bh1, c.bh AS bh, "
                                  "f.sl AS sl FROM fljsbN f INNER JOIN clxxb c ON c.clid = f.clid WHERE ")
                       + kJoinedPairWhere,
                   pairParams({gx, lx}), &rows, error))
        return false;
    for (const QVariantMap &r : rows)
        out->append({{kClid, r.value(kClid)},
                     {kDw, r.value(kDw).toString()},
                     {QStringLiteral("clmc"), r.value(kMc).toString()},
                     {QStringLiteral("clbh1"), r.value(QStringLiteral("bh1")).toString()},
                     {QStringLiteral("clbh"), r.value(kBh).toString()},
                     {QStringLiteral("jbyl"), r.value(kSl).toString()},
                     {QStringLiteral("zk"), QStringLiteral("1")}});
    return true;
}

AuxiliaryRows::AuxiliaryRows(QObject *parent)
    : KeyedRows({kBh, kMc, kDw}, {QStringLiteral("型号"), QStringLiteral("中文名"), QStringLiteral("单位")}, parent)
{
}

bool AuxiliaryRows::read(QString *error)
{
    PagedStatement st;
    st.columns = QStringLiteral("clid, bh, mc, dw");
    st.from = QStringLiteral("FROM clxxb WHERE cllb = 1");
    st.order = kClid;
    return start(session().db(), session().sqlDialect(), st, error);
}

PresetLine AuxiliaryRows::line(int row) const
{
    return {key(row), value(row, kBh).toString(), value(row, kMc).toString(), value(row, kDw).toString(), {}};
}

// ---- PresetEditor

PresetEditor::PresetEditor(const PresetName &opened)
    : m_opened{opened.gx.trimmed(), opened.lx.trimmed()}
{
}

QString PresetEditor::caption() const
{
    return isNew() ? QStringLiteral("新增工序类型") : QStringLiteral("修改工序类型");
}

Outcome PresetEditor::load()
{
    m_lines.clear();
    QString error;
    if (!Presets::stages(&m_stages, &error) || !m_auxiliaries.read(&error)
        || (!isNew() && !readLines(m_opened, false, &m_lines, &error)))
        return readFailed(error);
    return {};
}

int PresetEditor::add(int auxiliaryRow)
{
    if (auxiliaryRow < 0 || auxiliaryRow >= m_auxiliaries.fetched())
        return -1;
    PresetLine l = m_auxiliaries.line(auxiliaryRow);
    for (int r = 0; r < m_lines.size(); ++r)
        if (m_lines.at(r).clid.toInt() == l.clid.toInt())
            return r;
    l.sl.clear();
    m_lines.append(l);
    return m_lines.size() - 1;
}

int PresetEditor::remove(int row)
{
    if (row < 0 || row >= m_lines.size())
        return -1;
    m_lines.removeAt(row);
    return row < m_lines.size() ? row : -1;
}

bool PresetEditor::amountAccepted(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,%1}$").arg(presetAmountDigits));
    return digits.match(text).hasMatch();
}

bool PresetEditor::setAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_lines.size() || !amountAccepted(text))
        return false;
    m_lines[row].sl = text;
    return true;
}

Outcome PresetEditor::save(const QString &stage, const QString &name)
{
    const PresetName target{stage.trimmed(), name.trimmed()};
    if (target.gx.isEmpty() || target.lx.isEmpty())
        return refused(QStringLiteral("没有输入工序或类型名称,请检查!"));
    // An edit moved onto another existing preset is refused too: the two
    // would be merged into one.
    if (isNew() || !(target == m_opened)) {
        int n = 0;
        QString err;
        if (!Presets::count(target, &n, &err))
            return refused(QStringLiteral("保存数据失败!\n") + err);
        if (n > 0)
            return refused(target.gx + QStringLiteral(" 的类型 ") + target.lx
                                   + QStringLiteral(" 已存在,不能重复!\n请输入一个不重复的类型名称!"));
    }
    for (int r = 0; r < m_lines.size(); ++r)
        if (numberOf(m_lines.at(r).sl) <= Decimal(0))
            return refused(QStringLiteral("数量列必须全部填写!"), r);
    // A preset exists only through its rows: without lines nothing would be stored.
    if (m_lines.isEmpty())
        return refused(QStringLiteral("没有选择辅助材料,数据未保存!"));

    QSqlDatabase db = session().db();
    if (!sql::run(db, session().sqlDialect().beginSql()))
        return refused(QStringLiteral("保存数据失败!"));
    if (!isNew()
        && !sql::run(db, QStringLiteral("DELETE FROM fljsbN WHERE ") + kPairWhere, pairParams(m_opened))) {
        rollBack(db);
        return refused(QStringLiteral("更新数据失败,数据未保存!"));
    }
    for (const PresetLine &l : std::as_const(m_lines)) {
        const QVariantMap row{{kClid, l.clid}, {kGx, target.gx}, {kLx, target.lx}, {kSl, clTrim(l.sl)}};
        if (!sql::run(db, QStringLiteral("INSERT INTO fljsbN (clid, gx, lx, sl) VALUES (:clid, :gx, :lx, :sl)"),
                      row)) {
            rollBack(db);
            return refused(QStringLiteral("保存数据失败!"));
        }
    }
    if (!session().sqlDialect().commit(db)) {
        rollBack(db);
        return refused(QStringLiteral("保存数据失败!"));
    }
    m_saved = true;
    return Outcome::notice(QStringLiteral("数据已成功保存!"), QStringLiteral("已完成"), MsgIcon::Information);
}

} // namespace rv::masterdata
