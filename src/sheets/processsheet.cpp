#include "sheets/processsheet.h"

#include "core/dates.h"
#include "core/numtext.h"
#include "db/company.h"
#include "db/session.h"
#include "db/settingsrow.h"
#include "db/sql.h"
#include "local/localstore.h"
#include "sheets/typedhistory.h"

#include <algorithm>

namespace rv::sheets {

namespace {

const QString kPlaceholder = QStringLiteral("0000");
const QString kIssuerBox = QStringLiteral("gyd_add.kdr");

void status(const QString &text) { progressText(text); }

int testConnection()
{
    return connectionTest(session(), [](const QString &t) { status(t); });
}

// The condition message of an auxiliary stage whose tab is in use.
QString conditionMessage(int gylb)
{
    static const char *const texts[] = {"煮练", "氧漂", "增白", "洗水", "中和", "还原"};
    return QStringLiteral("没有输入%1温度或时间,请检查!").arg(QString::fromUtf8(texts[gylb - 2]));
}

// The message of a stage that holds a line with a model and no amount.
QString amountMessage(int gylb)
{
    if (gylb == kDyeStage)
        return QStringLiteral("'染色'的生产用量为0,不能保存!");
    return QStringLiteral("'%1'的生产用量没有输入完成!").arg(stageInfo(gylb).name);
}

bool blank(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The grid of a stage.
QString gridOf(int gylb) { return QStringLiteral("grid%1").arg(gylb); }

} // namespace

QString shiftAt(const QTime &time)
{
    const QTime t(time.hour(), time.minute(), time.second());
    return t > QTime(6, 30, 0) && t < QTime(18, 30, 0) ? QStringLiteral("日班") : QStringLiteral("夜班");
}

ProcessSheet::ProcessSheet()
    : m_clock([] { return QDateTime::currentDateTime(); })
{
}

Outcome ProcessSheet::open(qint64 gydid)
{
    testConnection();
    m_gydid = gydid > 0 ? gydid : 0;
    m_editing = false;
    Session &s = session();
    QString error;
    if (readDnbhb(s, &error))
        m_dnbhb = s.dnbhb;
    const Outcome loaded = load();
    if (!loaded.ok)
        return loaded;
    if (m_gydid > 0) {
        m_editing = true;
        m_print = false;
        m_usable.colour = m_usable.formulaChooser = m_usable.customerChooser = false;
        m_usable.weight = m_usable.shift = m_usable.tabs = m_usable.product = true;
        m_usable.pieces = m_usable.machine = m_usable.productChooser = true;
        // An update never writes the first-step time.
        m_usable.firstTime = false;
        m_copy.remarkAll();
    }
    return {};
}

Outcome ProcessSheet::load()
{
    ++m_loads;
    m_lastUsed.clear();
    bool found = false;
    QString error;
    const bool ok = m_copy.load(session().db(), m_gydid, &found, &error, [](int part) {
        status(QStringLiteral("正在载入数据,请稍候(%1/3)...").arg(part));
    });
    status(QString());
    if (!ok || !found)
        return Outcome::refused(ok ? QStringLiteral("没有找到这张工艺单,它可能已被删除!") : QStringLiteral("读取数据失败!\n\n") + error);
    if (m_gydid > 0 && !m_editing)
        m_lastUsed = QStringLiteral("上次使用日期:") + dateText(readDateTime(m_copy.value(QStringLiteral("rq"))).date());
    m_usable.weight = m_usable.shift = m_usable.tabs = m_usable.product = m_usable.pieces = false;
    return {};
}

QString ProcessSheet::title() const
{
    return m_editing ? QStringLiteral("工艺单修改") : QStringLiteral("新增炼染工艺单");
}

QString ProcessSheet::heading() const
{
    return m_editing ? QStringLiteral("工艺单修改") : QStringLiteral("新增工艺单");
}

QString ProcessSheet::piecesLabel() const
{
    return m_dnbhb.value(QStringLiteral("a3")).toInt() == 1 ? QStringLiteral("件数:") : QStringLiteral("匹数");
}

QString ProcessSheet::numberLabel() const
{
    return m_editing ? m_copy.field(QStringLiteral("dh")) : QStringLiteral("新单");
}

QString ProcessSheet::dyeTempLabel() const
{
    return twoStep() ? QStringLiteral("第二步温度") : QStringLiteral("上染温度");
}

bool ProcessSheet::readFormula(const QString &sh, QList<QVariantMap> *rows)
{
    QString error;
    const QVariantMap p = {{QStringLiteral("sh"), sh}};
    if (sh == kPlaceholder) {
        QVariantMap row;
        bool found = false;
        if (!sql::firstRow(session().db(),
                           QStringLiteral("SELECT pfid, khid, sh, blcf, cpys, wd1, sj1, wd2, sj2, wd3, sj3 FROM pfxxb "
                                          "WHERE sh = :sh ORDER BY pfid"),
                           p, &row, &found, &error))
            return false;
        if (found) {
            for (const char *c : {"khbh", "khmc", "bh1", "bh", "mc", "dw", "sjyl", "bz"})
                row.insert(QString::fromLatin1(c), QString());
            row.insert(QStringLiteral("clid"), 0);
            row.insert(QStringLiteral("pflb"), 0);
            rows->append(row);
        }
        return true;
    }
    return sql::rows(session().db(),
                     QStringLiteral("SELECT p.pfid, p.khid, p.sh, p.blcf, p.cpys, p.wd1, p.sj1, p.wd2, p.sj2, p.wd3, "
                                    "p.sj3, k.khbh, k.khmc, c.clid, c.bh1, c.bh, c.mc, c.dw, m.sjyl, m.pflb, p.bz "
                                    "FROM pfxxb p INNER JOIN pfmxb m ON m.pfid = p.pfid "
                                    "INNER JOIN khxxb k ON k.khid = p.khid INNER JOIN clxxb c ON c.clid = m.clid "
                                    "WHERE p.sh = :sh ORDER BY m.pfmxid"),
                     p, rows, &error);
}

Outcome ProcessSheet::loadColour(const QString &typed)
{
    const QString sh = typed.trimmed();
    if (sh == m_oldsh || !isNew())
        return {};
    QSqlDatabase db = session().db();
    m_olddh = 0;
    if (!newestProcessSheet(db, sh, &m_olddh))
        m_olddh = 0;
    const bool templated = m_olddh > 0 && sh != kPlaceholder;
    m_gydid = templated ? m_olddh : 0;
    const Outcome reloaded = load();
    const bool loaded = reloaded.ok;
    m_gydid = 0;
    if (templated && loaded) {
        // The template's identity and dates are not the new sheet's.
        setField(QStringLiteral("gydid"), 0);
        setField(QStringLiteral("dh"), QString());
        for (const char *c : {"rq", "myhid", "mdate"})
            setField(QString::fromLatin1(c), QVariant());
    } else if (!loaded) {
        m_copy.clear();
    }
    // A load that failed is told, and the colour number still looked up.
    Outcome out;
    out.tell(reloaded);
    m_remark.clear();
    if (sh.isEmpty())
        return out;

    status(QStringLiteral("正在查找配方,请稍候..."));
    m_formula.clear();
    if (!readFormula(sh, &m_formula) || m_formula.isEmpty()) {
        setField(QStringLiteral("sh"), QString());
        status(QString());
        out.ok = false;
        out.focus = QStringLiteral("sh");
        out.tell(Outcome(QStringLiteral("没有这个色号:%1\n\n请重新输入!").arg(sh)));
        return out;
    }
    const QVariantMap &f = m_formula.first();
    for (const char *c : {"khbh", "pfid", "khid", "khmc", "blcf", "cpys"})
        setField(QString::fromLatin1(c), f.value(QString::fromLatin1(c)));
    const auto take = [&](const char *to, const char *from) {
        setField(QString::fromLatin1(to), f.value(QString::fromLatin1(from)).toString());
    };
    take("yswd", "wd1");
    take("yssj", "sj1");
    take("yswd2", "wd3");
    take("yssj2", "sj3");
    take("zlwd", "wd2");
    take("zlsj", "sj2");
    take("ysbz", "bz");
    take("bz", "bz");
    setField(QStringLiteral("zl"), QStringLiteral("0"));
    setField(QStringLiteral("kdr"), QString());
    if (m_dnbhb.value(QStringLiteral("a2")).toInt() == 1) {
        m_remark = f.value(QStringLiteral("bz")).toString().trimmed();
        setField(QStringLiteral("bz"), QString());
    }
    setField(QStringLiteral("bc"), shiftAt(now().time()));

    const auto hasKind = [&](bool dye) {
        return std::any_of(m_formula.cbegin(), m_formula.cend(), [&](const QVariantMap &r) {
            return (r.value(QStringLiteral("pflb")).toInt() == 0) == dye;
        });
    };
    if (templated) {
        if (hasKind(true))
            m_copy.lines(kDyeStage).clear();
        if (hasKind(false))
            m_copy.lines(2).clear();
    }
    m_usable.scouringPresets = true;
    for (const QVariantMap &r : m_formula) {
        SheetLine l;
        l.clid = r.value(QStringLiteral("clid")).toLongLong();
        l.clbh1 = r.value(QStringLiteral("bh1")).toString();
        l.clbh = r.value(QStringLiteral("bh")).toString();
        l.clmc = r.value(QStringLiteral("mc")).toString();
        l.dw = r.value(QStringLiteral("dw")).toString();
        l.jbyl = r.value(QStringLiteral("sjyl")).toString();
        l.zk = QStringLiteral("1");
        const bool dye = r.value(QStringLiteral("pflb")).toInt() == 0;
        l.gylb = dye ? kDyeStage : 2;
        m_copy.lines(l.gylb).append(l);
        if (!dye)
            m_usable.scouringPresets = false;
    }
    m_copy.remark(2);
    m_usable.weight = m_usable.shift = m_usable.tabs = m_usable.product = m_usable.pieces = true;
    m_usable.machine = true;

    const bool placeholder = sh == kPlaceholder;
    m_usable.compositionChooser = placeholder;
    m_usable.dyeTemp = placeholder;
    m_usable.dyeTime = true;
    m_compositions.clear();
    if (placeholder)
        sql::rows(db, QStringLiteral("SELECT blid, blcf FROM blcfb"), {}, &m_compositions);
    m_usable.productChooser = true;
    setField(QStringLiteral("sh"), sh);
    m_usable.customerBox = placeholder;

    if (field(QStringLiteral("kdr")).isEmpty()) {
        QString kdr;
        if (newestIssuer(db, &kdr))
            setField(QStringLiteral("kdr"), kdr);
    }
    m_copy.recompute(field(QStringLiteral("zl")), roundingMode());
    status(QString());
    return out;
}

Outcome ProcessSheet::formulaChosen(const QVariant &result)
{
    const QString sh = result.typeId() == QMetaType::QString ? result.toString() : QString();
    if (sh.trimmed().isEmpty())
        return {};
    setField(QStringLiteral("sh"), sh);
    return loadColour(sh);
}

bool ProcessSheet::customerChosen(qint64 khid)
{
    if (khid == 0)
        return false;
    QVariantMap row;
    bool found = false;
    if (!sql::firstRow(session().db(), QStringLiteral("SELECT khid, khbh, khmc FROM khxxb WHERE khid = :khid"),
                       {{QStringLiteral("khid"), khid}}, &row, &found)
        || !found)
        return false;
    setField(QStringLiteral("khid"), row.value(QStringLiteral("khid")));
    setField(QStringLiteral("khbh"), row.value(QStringLiteral("khbh")).toString());
    setField(QStringLiteral("khmc"), row.value(QStringLiteral("khmc")).toString());
    return true;
}

void ProcessSheet::productChosen(const QString &name)
{
    if (!name.isEmpty())
        setField(QStringLiteral("cpmc"), name);
}

void ProcessSheet::compositionChosen(int blid)
{
    if (blid == 0)
        return;
    for (const QVariantMap &r : m_compositions)
        if (r.value(QStringLiteral("blid")).toInt() == blid)
            setField(QStringLiteral("blcf"), r.value(QStringLiteral("blcf")).toString());
}

QStringList ProcessSheet::compositions() const
{
    QStringList out;
    for (const QVariantMap &r : m_compositions)
        out << r.value(QStringLiteral("blcf")).toString();
    return out;
}

void ProcessSheet::leaveWeight(const QString &typed)
{
    m_copy.recompute(typed, roundingMode());
}

void ProcessSheet::leaveLineCell(int gylb, int row, bool basic)
{
    if (gylb == kDyeStage) {
        leaveWeight(field(QStringLiteral("zl")));
        return;
    }
    m_copy.recomputeLine(gylb, row, field(QStringLiteral("zl")), roundingMode());
    if (basic)
        m_copy.remark(gylb);
}

Outcome ProcessSheet::enterInOtherUnit(int row, int *next)
{
    StageLines &lines = m_copy.lines(kOtherStage);
    const auto complete = [](const SheetLine &l) { return l.hasModel() && !l.jbyl.trimmed().isEmpty(); };
    if (row < 0 || row >= lines.size() || !complete(lines.at(row)))
        return Outcome(QStringLiteral("没有输入型号或数量,请检查!"));
    if (row + 1 < lines.size()) {
        *next = row + 1;
    } else if (std::count_if(lines.cbegin(), lines.cend(), complete) > 6) {
        *next = 0;
    } else {
        lines.append(SheetLine{});
        *next = int(lines.size() - 1);
    }
    return {};
}

void ProcessSheet::choosePreset(int gylb, const QString &name)
{
    m_copy.choosePreset(session().db(), gylb, name, field(QStringLiteral("zl")), roundingMode());
}

void ProcessSheet::stageEdited(int gylb) { m_copy.remark(gylb); }

Outcome ProcessSheet::otherMaterialsAllowed() const
{
    if (!field(QStringLiteral("sh")).trimmed().isEmpty())
        return {};
    return Outcome(QStringLiteral("请先输入色号！"));
}

Outcome ProcessSheet::cancel()
{
    m_close = !isNew();
    if (m_close)
        return {};
    testConnection();
    return load();
}

Outcome ProcessSheet::check()
{
    status(QStringLiteral("正在保存工艺单，请稍候..."));
    auto refuse = [&](const QString &text, const QString &focus) {
        status(QString());
        return Outcome::refused(text, focus);
    };
    const QVariantMap &h = m_copy.header();
    if (twoStep()) {
        if (blank(h.value(QStringLiteral("yswd2"))))
            return refuse(QStringLiteral("没有填写 第一步温度"), QStringLiteral("yswd2"));
        if (blank(h.value(QStringLiteral("yssj2"))))
            return refuse(QStringLiteral("没有填写 第一步时间"), QStringLiteral("yssj2"));
    }
    if (numberOf(field(QStringLiteral("ps"))).isZero())
        return refuse(QStringLiteral("没有输入“件数”,请重新输入！"), QStringLiteral("ps"));
    if (blank(h.value(QStringLiteral("sh"))))
        return refuse(QStringLiteral("没有输入色号,请重新输入!"), QStringLiteral("sh"));
    if (blank(h.value(QStringLiteral("khmc"))))
        return refuse(QStringLiteral("没有客户名称或色号不正确,请重新输入!"), QStringLiteral("khmc"));
    if (!weightAccepted(field(QStringLiteral("zl"))))
        return refuse(QStringLiteral("没有填生产重量,请重新输入!"), QStringLiteral("zl"));
    if (blank(h.value(QStringLiteral("kdr"))))
        return refuse(QStringLiteral("没有输入“开单师傅”,请重新输入！"), QStringLiteral("kdr"));
    for (int st = 2; st <= 7; ++st) {
        const StageInfo &info = stageInfo(st);
        if (m_copy.inUse(st) && (blank(h.value(info.tempField)) || blank(h.value(info.timeField))))
            return refuse(conditionMessage(st), info.tempField);
    }
    for (int st = kDyeStage; st <= kStageCount; ++st) {
        m_copy.dropLinesWithoutModel(st);
        for (const SheetLine &l : m_copy.lines(st))
            if (l.scyl.trimmed().isEmpty())
                return refuse(amountMessage(st), gridOf(st));
    }
    return {};
}

bool ProcessSheet::settleCustomer()
{
    qint64 khid = 0;
    if (!sheets::settleCustomer(session().db(), session().sqlDialect(), field(QStringLiteral("khmc")), now(), false,
                                &khid)) {
        status(QString());
        return false;
    }
    setField(QStringLiteral("khid"), khid);
    return true;
}

Outcome ProcessSheet::submit()
{
    m_close = false;
    Outcome c = check();
    if (!c.ok)
        return c;
    testConnection();
    // The customer box of a new "0000" sheet; an edit never changes khid.
    if (isNew() && field(QStringLiteral("sh")).trimmed() == kPlaceholder && !settleCustomer()) {
        Outcome refused = saveFailure(SaveStep::Customer);
        refused.focus = QStringLiteral("khmc");
        return refused;
    }

    Session &s = session();
    const bool keepZero = s.local && s.local->prtsetRow().value(QStringLiteral("op9")).toInt() == 1;
    const qint64 yhid = s.yhxxb ? s.yhxxb->value(QStringLiteral("yhid")).toLongLong() : 0;
    setField(QStringLiteral("pfprt"), 0);
    SheetSave save(s.db(), s.sqlDialect());
    save.setFaultHook(m_hook);
    const Outcome saved = save.save(m_copy.sheet(), m_gydid, SavePlan::process(keepZero, yhid, now().date()),
                                    &m_lastSave);
    if (!saved.ok) {
        status(QString());
        return saved;
    }
    TypedHistory(s.local, kIssuerBox).remember(field(QStringLiteral("kdr")));

    Outcome done;
    bool printed = true;
    if (m_print) {
        const Outcome print = printSheet(m_lastSave.gydid);
        printed = print.ok;
        done.tell(print);
    }
    status(QString());
    m_oldsh.clear();
    if (isNew()) {
        // Stored: even when the print failed, the next "提交" starts a new sheet.
        done.tell(load());
        return done;
    }
    m_close = printed;
    return done;
}

Outcome ProcessSheet::preview(report::ReportData *out)
{
    testConnection();
    Session &s = session();
    QVariantMap header = m_copy.header();
    for (const char *c : {"yswd2", "yssj2"}) {
        const QString name = QString::fromLatin1(c);
        if (header.value(name).isNull() || (twoStep() && header.value(name).toString().trimmed().isEmpty()))
            header.insert(name, QString());
    }
    if (isNew())
        header.insert(QStringLiteral("dh"), QString());

    if (!s.local || !s.local->isOpen())
        return Outcome(printTableBusyMessage());
    QList<QVariantMap> lines;
    for (int st = kDyeStage; st <= kStageCount; ++st) {
        if (m_copy.lines(st).isEmpty())
            continue;
        QSqlDatabase local = s.local->db();
        bool ok = writePrintTable(*s.local, {}).ok
                  && sql::run(local, QStringLiteral("DELETE FROM gydmxb_tmp"));
        for (const SheetLine &l : m_copy.lines(st)) {
            QVariantMap row = l.toRow();
            row.insert(QStringLiteral("gylb"), st);
            row.insert(QStringLiteral("gydid"), m_gydid);
            lines << row;
            ok = ok && sql::run(local,
                                QStringLiteral("INSERT INTO gydmxb_tmp (gydmxid, gydid, gylb, clid, bh, mc, dw, yl, "
                                               "scyl) VALUES (:n, :gydid, :gylb, :clid, :bh, :mc, :dw, :yl, :scyl)"),
                                {{QStringLiteral("n"), lines.size()},
                                 {QStringLiteral("gydid"), m_gydid},
                                 {QStringLiteral("gylb"), st},
                                 {QStringLiteral("clid"), l.clid},
                                 {QStringLiteral("bh"), l.clbh},
                                 {QStringLiteral("mc"), l.clmc},
                                 {QStringLiteral("dw"), l.dw},
                                 {QStringLiteral("yl"), l.jbyl},
                                 {QStringLiteral("scyl"), l.scyl}});
        }
        if (!ok)
            return Outcome(printTableBusyMessage());
    }
    QList<QVariantMap> classes;
    sql::rows(s.db(), QStringLiteral("SELECT clid, cllb FROM clxxb"), {}, &classes);
    QHash<qint64, int> cllb;
    for (const QVariantMap &r : classes)
        cllb.insert(r.value(QStringLiteral("clid")).toLongLong(), r.value(QStringLiteral("cllb")).toInt());
    QList<QVariantMap> shown;
    for (int i = 0; i < lines.size(); ++i) {
        QVariantMap l = lines.at(i);
        const qint64 clid = l.value(QStringLiteral("clid")).toLongLong();
        if (!cllb.contains(clid))
            continue;
        l.insert(QStringLiteral("gymxid"), i + 1);
        l.insert(QStringLiteral("cllb"), cllb.value(clid));
        shown << l;
    }
    std::stable_sort(shown.begin(), shown.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("cllb")).toInt() < b.value(QStringLiteral("cllb")).toInt();
    });
    m_preview = SheetPrint();
    m_preview.gydxxb_putprt = header;
    m_preview.gydmxb_putprt = shown;
    QString error;
    if (!m_preview.putprt(1, 0, s.db(), printOptions(), &error))
        return Outcome(QStringLiteral("读取数据失败!\n\n") + error);
    return preparePrint(m_preview, *s.local, out);
}

QStringList ProcessSheet::issuerCompletions() const
{
    return TypedHistory(session().local, kIssuerBox).values();
}

} // namespace rv::sheets
