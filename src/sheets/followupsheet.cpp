/*
 * Holds the logic of the follow-up sheet editor: dosing sheets, which copy a parent sheet, and two
 * other kinds, which start from a colour number's formula. The sheet being edited lives in m_copy,
 * and clear rebuilds it whenever the parent, colour or kind changes. m_gydid is 0 for a new sheet
 * and holds the key of an edited one. Leaving a box runs a lookup, fills m_copy and sets
 * m_controls. save checks the copy, drops unusable lines, stores it, prints if asked and starts a
 * new sheet over. A failed load sets m_blocked, which makes save refuse.
 */
#include "sheets/followupsheet.h"

#include "core/numtext.h"
#include "db/dialect.h"
#include "db/sql.h"
#include "db/session.h"
#include "sheets/printrows.h"
#include "sheets/processsheet.h"
#include "sheets/sheetsave.h"
#include "sheets/stageline.h"
#include "sheets/typedhistory.h"

#include <algorithm>

namespace rv::sheets {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString kPlaceholder = masterdata::kPlaceholderColour;

QString issuerBox() { return QStringLiteral("jld_add.kdr"); }

bool isZero(const QString &text) { return numberOf(text).isZero(); }

// l_gydid holds a parent's key only while the parent is read.
class KeyHold {
public:
    // The destructor sets 0 and not the earlier value, so this fits only a new sheet, whose
    // m_gydid is 0 anyway.
    KeyHold(qint64 &slot, qint64 value) : m_slot(slot) { m_slot = value; }
    ~KeyHold() { m_slot = 0; }

private:
    qint64 &m_slot;
};

// A flag raised while a search or a chooser runs, so that a focus change
// meanwhile starts nothing.
class BusyHold {
public:
    // The flag drops to false at the end whatever it was before, so holds must not be nested. The
    // methods test m_busy before taking one.
    explicit BusyHold(bool &flag) : m_flag(flag) { m_flag = true; }
    ~BusyHold() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

// A kind other than 2 or 3 gets the dosing titles.
QString followUpTitle(int djlb, bool editing)
{
    switch (djlb) {
    case 2: return editing ? s("加修单修改") : s("新增加修单");
    case 3: return editing ? s("辅助工艺单修改") : s("新增辅助工艺单");
    default: return editing ? s("加料单修改") : s("新增加料单");
    }
}

// Clock, connection test and printing are held as functions so that they can be replaced. Until
// then the connection test simply answers true.
FollowUpSheet::FollowUpSheet(QSqlDatabase db, const Dialect &dialect)
    : m_db(db)
    , m_dialect(dialect)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_connectionTest([] { return true; })
    , m_print([](qint64 gydid) { return printSheet(gydid); })
{
}

// Asked anew for each computation, so a changed rounding setting takes effect with the next one.
int FollowUpSheet::cxts() const { return m_rounding ? m_rounding() : roundingMode(); }

bool FollowUpSheet::auxiliarySheet() const { return m_kind == int(Kind::Auxiliary); }

QString FollowUpSheet::windowCaption() const
{
    // A new sheet's caption stays the same for all three kinds; headerTitle is the text that
    // follows the chosen kind.
    return editing() ? followUpTitle(m_kind, true) : s(" 新增加料单");
}

QString FollowUpSheet::headerTitle() const { return followUpTitle(m_kind, editing()); }

Outcome FollowUpSheet::fail(const QString &message)
{
    return Outcome::refused(message);
}

// --- Working copies.

bool FollowUpSheet::readWorking(QString *error)
{
    // Starts from an empty copy, so nothing of the previous sheet or formula remains when the load
    // fails.
    m_copy = SheetWorkingCopy(m_kind);
    m_formula = {};
    bool found = false;
    if (!m_copy.load(m_db, m_gydid, &found, error))
        return false;
    if (!found) {
        if (error)
            *error = s("这张单据已不存在。");
        return false;
    }
    // Only an edited sheet brings its stage lines; a copied parent gives its dye lines alone.
    if (!editing())
        for (int st = 2; st <= 7; ++st)
            m_copy.lines(st).clear();
    // During a parent copy m_gydid briefly holds the parent's key, so m_number then receives the
    // parent's number.
    if (m_gydid > 0)
        m_number = field(QStringLiteral("dh"));
    if (readDyes())
        return true;
    if (error)
        *error = s("读取染料失败。");
    return false;
}

bool FollowUpSheet::readDyes()
{
    // Refilling m_dyes invalidates indexes into it and pointers from dyeByKey, so callers look
    // dyes up again afterwards.
    return sql::rows(m_db, QStringLiteral("SELECT clid, bh1, bh, mc, dw FROM clxxb WHERE cllb = 0 ORDER BY bh1"), {},
                     &m_dyes);
}

bool FollowUpSheet::clear(bool atOpening)
{
    m_presetChoice.fill(QString());
    QString error;
    // Loads whatever m_gydid names at this moment: the edited sheet, the parent while KeyHold is
    // alive, or key 0 for a new sheet.
    const bool ok = readWorking(&error);
    m_blocked = !ok;
    m_loadFailure = ok ? QString() : s("读取单据数据失败,不能保存!\n\n") + error;
    // A partly read sheet is replaced by a blank one. The failure text is kept for the later
    // refusal in save.
    if (!ok)
        m_copy = SheetWorkingCopy(m_kind);
    m_controls.production = false;
    m_controls.productText = false;
    m_controls.lineButtons = true;
    // A sheet copied from a parent must not take over the parent's bz and pfprt; opening a sheet
    // keeps them as read.
    if (!atOpening) {
        m_copy.setField(QStringLiteral("bz"), QString());
        m_copy.setField(QStringLiteral("pfprt"), 0);
    }
    return ok;
}

Outcome FollowUpSheet::open(qint64 gydid)
{
    QVariantMap settings;
    bool found = false;
    sql::firstRow(m_db, QStringLiteral("SELECT a3 FROM dnbhb"), {}, &settings, &found);
    // A missing row or a failed read gives the same caption as any value other than 1.
    m_piecesCaption = found && settings.value(QStringLiteral("a3")).toInt() == 1 ? s("件数:") : s("匹数");
    m_kind = int(Kind::Dosing);
    m_number.clear();
    if (gydid <= 0) {
        m_mode = 0;
        m_gydid = 0;
        clear(true);
        // Set after clear, which changes several of these controls itself.
        m_controls = FollowUpControls{};
        return m_blocked ? fail(m_loadFailure) : Outcome{};
    }
    m_mode = 1;
    m_gydid = gydid;
    m_printOnSave = false;
    m_controls = FollowUpControls{};
    m_controls.kindChoice = false;
    m_controls.parent = false;
    if (!clear(true)) {
        m_controls.lineButtons = false;
        return fail(m_loadFailure);
    }
    // The kind is known only once the sheet has been read, so the load above ran with the dosing
    // kind.
    m_kind = field(QStringLiteral("djlb")).toInt();
    if (m_kind < 1 || m_kind > 3)
        m_kind = int(Kind::Dosing);
    // The working copy takes the sheet's kind (its recompute follows it).
    const Sheet read = m_copy.sheet();
    // The sheet was copied out by value first, since this assignment discards the old working
    // copy. The presets are read again for the new one.
    m_copy = SheetWorkingCopy(m_kind);
    m_copy.readPresets(m_db);
    m_copy.sheet() = read;
    // Takes the part before the first hyphen: \"A12-1\" gives \"A12\", and a number without a
    // hyphen is taken whole.
    m_parentText = m_kind == int(Kind::Dosing) ? m_number.section(u'-', 0, 0) : QString();
    m_oldParent = m_parentText;
    m_colourText = field(QStringLiteral("sh"));
    m_oldColour = m_colourText.trimmed();
    m_controls.production = true;
    m_controls.productText = true;
    m_controls.productChooser = true;
    m_controls.lineButtons = true;
    remarkStages();
    return {};
}

void FollowUpSheet::setField(const QString &name, const QVariant &value)
{
    m_copy.setField(name, value);
}

void FollowUpSheet::fillIssuer()
{
    // An issuer already on the sheet is kept. If none can be found the field stays empty, and save
    // refuses until it is filled.
    if (!field(QStringLiteral("kdr")).trimmed().isEmpty())
        return;
    QString kdr;
    if (newestIssuer(m_db, &kdr))
        m_copy.setField(QStringLiteral("kdr"), kdr);
}

void FollowUpSheet::applyKindControls()
{
    FollowUpControls &c = m_controls;
    const bool choosers = c.customerChoosers; // once shown, they stay
    // Resets the controls to their defaults first, so nothing enabled for the previous kind
    // carries over.
    c = FollowUpControls{};
    c.customerChoosers = choosers;
    c.parent = m_kind == int(Kind::Dosing);
    c.colour = !c.parent;
    // The other kinds get their line buttons once leaveColour has loaded a formula.
    c.lineButtons = c.parent;
    c.basicShown = m_kind != int(Kind::Auxiliary);
    c.basicEditable = c.basicShown;
    c.amountTinted = !c.basicShown;
}

Outcome FollowUpSheet::chooseKind(int djlb)
{
    if (editing() || djlb == m_kind || djlb < 1 || djlb > 3)
        return {};
    // Must be set before startOver, whose clear builds the working copy for m_kind.
    m_kind = djlb;
    startOver();
    applyKindControls();
    Outcome o = m_blocked ? fail(m_loadFailure) : Outcome{};
    if (m_kind == int(Kind::Auxiliary) && o.ok) {
        // An auxiliary sheet does not wait for a colour to be typed; it takes the placeholder
        // colour at once.
        o = leaveColour(kPlaceholder);
        o.focus.clear(); // the kind's option keeps the focus
    }
    // Comes last, because both startOver and leaveColour replace the working copy and with it the
    // issuer.
    fillIssuer();
    return o;
}

// --- Parent of a dosing sheet.

Outcome FollowUpSheet::leaveParent(const QString &typed)
{
    // Leaving the box with unchanged text must do nothing, since a reload would throw away the dye
    // lines entered so far.
    if (m_busy || editing() || m_kind != int(Kind::Dosing) || typed == m_oldParent)
        return {};
    BusyHold busy(m_busy);
    // Remembered before the search, so a number that was refused is not searched again until the
    // text changes.
    m_oldParent = typed;
    m_parentText = typed;
    m_parentKey = 0;
    m_parentNumber.clear();
    m_number.clear();
    clear();
    if (m_blocked)
        return fail(m_loadFailure);
    if (typed.trimmed().isEmpty())
        return {};

    ParentChooser candidates;
    if (!candidates.find(m_db, m_dialect, typed))
        return fail(s("获取工艺单数据失败!"));
    qint64 key = 0;
    // Several matches are left to the chooser. Without one, or with nothing chosen, the key stays
    // 0 and the number is refused below.
    if (candidates.found() > 1)
        key = m_parentChooser ? m_parentChooser(candidates) : 0;
    else if (candidates.found() == 1)
        key = candidates.key(0);
    QString dh;
    bool found = false;
    if (key > 0 && !ParentChooser::numberOf(m_db, key, &dh, &found))
        return fail(s("获取工艺单数据失败!"));
    if (key <= 0 || !found) {
        return Outcome::refused(s("没有对应的工艺单号或加修单号,请重新输入!"), QStringLiteral("parent"));
    }
    // The box takes the full number of the sheet found, and remembering it keeps the next leave
    // from searching again.
    m_parentText = dh;
    m_oldParent = dh;

    bool copied = false;
    {
        // clear reads the sheet named by m_gydid, so the parent's key is lent to it for this one
        // call. Left in place, it would make save treat the parent as the sheet being edited.
        KeyHold hold(m_gydid, key);
        copied = clear();
    }
    if (!copied) {
        m_number.clear();
        return fail(m_loadFailure);
    }
    m_parentKey = key;
    m_parentNumber = dh.trimmed();
    // The copied header still carries the parent's own key and issuer. Both are removed so that
    // this is a new sheet with an issuer of its own.
    m_copy.setField(QStringLiteral("gydid"), 0);
    m_copy.setField(QStringLiteral("kdr"), QString());
    m_controls.productChooser = true;
    m_controls.production = true;
    remarkStages();
    fillIssuer();
    // The model cell of the first dye line.
    Outcome o;
    o.focus = QStringLiteral("dyes");
    o.row = 0;
    o.column = QStringLiteral("clbh");
    return o;
}

// --- Colour number.

Outcome FollowUpSheet::leaveColour(const QString &typed)
{
    // Normalised before the comparison, so \" ab1 \" and \"AB1\" count as the same colour and do
    // not load twice.
    const QString sh = typed.trimmed().toUpper();
    if (m_busy || editing() || m_kind == int(Kind::Dosing) || sh == m_oldColour)
        return {};
    BusyHold busy(m_busy);
    m_oldColour = sh;
    m_colourText = sh;
    m_placeholder = false;
    // Empties the sheet before the search, so a refused colour leaves no data of the previous one
    // behind.
    clear();
    if (m_blocked)
        return fail(m_loadFailure);
    if (sh.isEmpty())
        return {};

    progressText(s("正在查找配方,请稍候..."));
    bool found = false;
    QString error;
    const bool read = masterdata::Formulas::byColour(sh, &m_formula, &found, &error);
    progressText(QString());
    const bool placeholder = sh == kPlaceholder;
    // Any other colour number needs its customer and a line whose material exists.
    if (found && !placeholder
        && (m_formula.header.value(QStringLiteral("khbh")).isNull() || m_formula.lines.isEmpty()))
        found = false;
    if (!read || !found) {
        m_formula = {};
        m_colourText.clear();
        // Forgotten on refusal, so typing the same number again starts a new search.
        m_oldColour.clear();
        return Outcome::refused(s("没有这个色号:") + sh + s("\n\n请重新输入!"), QStringLiteral("sh"));
    }
    m_placeholder = placeholder;

    const QVariantMap &f = m_formula.header;
    QVariantMap &h = m_copy.header();
    // Copies a formula value under the sheet's field name; a null becomes an empty text.
    const auto take = [&](const char *to, const char *from) {
        h.insert(QLatin1String(to), f.value(QLatin1String(from)).isNull() ? QVariant(QString())
                                                                            : f.value(QLatin1String(from)));
    };
    h.insert(QStringLiteral("sh"), sh);
    take("pfid", "pfid");
    take("khid", "khid");
    take("blcf", "blcf");
    take("cpys", "cpys");
    take("yswd", "wd1");
    take("yssj", "sj1");
    take("ysbz", "bz");
    take("zlwd", "wd2");
    take("zlsj", "sj2");
    if (placeholder) {
        // The placeholder colour belongs to no customer, so name and number are left for the
        // operator to fill in.
        h.insert(QStringLiteral("khbh"), QString());
        h.insert(QStringLiteral("khmc"), QString());
    } else {
        take("khbh", "khbh");
        take("khmc", "khmc");
    }
    // The weight starts at zero, and the amounts are computed when leaveWeight or a cell change
    // calls recompute.
    h.insert(QStringLiteral("zl"), QStringLiteral("0"));
    h.insert(QStringLiteral("bc"), shiftAt(m_clock().time()));

    FollowUpControls &c = m_controls;
    if (placeholder) {
        c.customerChoosers = true;
        c.productChooser = true;
    }
    c.customer = placeholder;
    c.production = true;
    c.productText = true;
    c.productChooser = true;
    c.lineButtons = true;

    // An auxiliary sheet takes the header values but no dye lines from the formula, and its yswd
    // and yssj start empty.
    if (auxiliarySheet()) {
        h.insert(QStringLiteral("yswd"), QString());
        h.insert(QStringLiteral("yssj"), QString());
        c.customer = true;
        return {};
    }
    StageLines &dyes = m_copy.lines(kDyeStage);
    if (placeholder) {
        // One blank line gives the operator a row to type in, as the dye lines are not taken from
        // the placeholder formula.
        dyes.append(SheetLine{});
    } else {
        for (const QVariantMap &l : m_formula.linesOf(masterdata::DyeingLine)) {
            SheetLine line;
            line.clid = l.value(QStringLiteral("clid")).toLongLong();
            line.clbh1 = l.value(QStringLiteral("bh1")).toString();
            line.clbh = l.value(QStringLiteral("bh")).toString();
            line.clmc = l.value(QStringLiteral("mc")).toString();
            line.dw = l.value(QStringLiteral("dw")).toString();
            // The formula's sjyl becomes the base amount jbyl. With the factor at 1, the line's
            // amount scyl stays empty until the next recompute.
            line.jbyl = l.value(QStringLiteral("sjyl")).toString();
            line.zk = QStringLiteral("1");
            dyes.append(line);
        }
    }
    remarkStages();
    return {};
}

// A row of a chooser's table by its key: 1 found, 0 gone, -1 unreadable.
int FollowUpSheet::chosenRow(const QString &sqlText, qint64 key, QVariantMap *row) const
{
    bool found = false;
    if (!sql::firstRow(m_db, sqlText, {{QStringLiteral("key"), key}}, row, &found))
        return -1;
    return found ? 1 : 0;
}

Outcome FollowUpSheet::takeCustomer(qint64 khid)
{
    QVariantMap row;
    // The value -2 stands for no choice and leaves the sheet unchanged, unlike 0, which means that
    // the chosen row is gone.
    const int found = khid ? chosenRow(QStringLiteral("SELECT khid, khbh, khmc FROM khxxb WHERE khid = :key"), khid, &row) : -2;
    if (found == -2)
        return {};
    if (found < 0)
        return fail(s("读取客户数据失败!"));
    // When the row is gone the map is empty, so both texts are cleared and khid becomes 0 below.
    for (const char *c : {"khbh", "khmc"})
        m_copy.setField(QLatin1String(c), row.value(QLatin1String(c)).toString());
    m_copy.setField(QStringLiteral("khid"), found ? row.value(QStringLiteral("khid")).toLongLong() : 0);
    return {};
}

Outcome FollowUpSheet::takeComposition(qint64 blid)
{
    QVariantMap row;
    const int found = blid ? chosenRow(QStringLiteral("SELECT blcf FROM blcfb WHERE blid = :key"), blid, &row) : -2;
    if (found == -2)
        return {};
    if (found < 0)
        return fail(s("读取布料成份失败!"));
    // A composition that is gone clears the field, as row then holds no value.
    m_copy.setField(QStringLiteral("blcf"), row.value(QStringLiteral("blcf")).toString());
    return {};
}

void FollowUpSheet::takeProduct(const QString &cpmc)
{
    // An empty name keeps the product already on the sheet.
    if (!cpmc.isEmpty())
        m_copy.setField(QStringLiteral("cpmc"), cpmc);
}

// --- Dye lines.

void FollowUpSheet::emptyLine(SheetLine &line)
{
    // The line keeps its place in the list; only its contents go, quantities included.
    line.clid = 0;
    line.clbh1.clear();
    line.clbh.clear();
    line.clmc.clear();
    line.dw.clear();
    line.jbyl.clear();
    line.scyl.clear();
    line.zk = QStringLiteral("1");
}

void FollowUpSheet::takeDye(SheetLine &line, const QVariantMap &dye) const
{
    // Leaves jbyl and scyl alone, so changing the dye on a line keeps the quantities already
    // entered.
    line.clid = dye.value(QStringLiteral("clid")).toLongLong();
    line.clbh1 = dye.value(QStringLiteral("bh1")).toString();
    line.clbh = dye.value(QStringLiteral("bh")).toString();
    line.clmc = dye.value(QStringLiteral("mc")).toString();
    line.dw = dye.value(QStringLiteral("dw")).toString();
    line.zk = QStringLiteral("1");
}

const QVariantMap *FollowUpSheet::dyeByKey(qint64 clid) const
{
    // The pointer leads into m_dyes and is valid only until readDyes fills the list again.
    for (const QVariantMap &d : m_dyes)
        if (d.value(QStringLiteral("clid")).toLongLong() == clid)
            return &d;
    return nullptr;
}

void FollowUpSheet::leaveModel(int row, const QString &remembered, const QString &typed)
{
    StageLines &lines = m_copy.lines(kDyeStage);
    if (m_busy || row < 0 || row >= lines.size())
        return;
    const QString text = typed.trimmed();
    // Passing through the cell without a change must not search, as a search without a result can
    // empty the line.
    if (text == remembered.trimmed())
        return;
    if (text.isEmpty()) {
        emptyLine(lines[row]);
        return;
    }
    const QString upper = text.toUpper();
    QList<int> hits;
    for (int i = 0; i < m_dyes.size(); ++i) {
        const QVariantMap &d = m_dyes.at(i);
        const QString joined = d.value(QStringLiteral("bh1")).toString() + d.value(QStringLiteral("bh")).toString()
                               + d.value(QStringLiteral("mc")).toString();
        // The three texts are searched as one, so a match may run across them: with \"R\", \"12\"
        // and \"Red\", typing \"12re\" finds \"R12Red\".
        if (joined.toUpper().contains(upper))
            hits << i;
    }
    // A single match is taken without asking.
    if (hits.size() == 1) {
        takeDye(lines[row], m_dyes.at(hits.first()));
        return;
    }
    qint64 chosen = 0;
    {
        BusyHold busy(m_busy);
        // With several matches the chooser gets the typed text as its filter; with none it gets an
        // empty text.
        chosen = m_dyeChooser ? m_dyeChooser(hits.isEmpty() ? QString() : text) : 0;
    }
    // The dyes may have changed while the chooser was open. The matches found above are indexes
    // into the old list and are not used after this.
    readDyes();
    const QVariantMap *dye = chosen ? dyeByKey(chosen) : nullptr;
    // The row is tested again, because lines may have been removed while the chooser was open.
    if (row >= lines.size())
        return;
    if (dye)
        takeDye(lines[row], *dye);
    else
        emptyLine(lines[row]);
}

void FollowUpSheet::chooseModel(int row)
{
    StageLines &lines = m_copy.lines(kDyeStage);
    if (m_busy || row < 0 || row >= lines.size())
        return;
    qint64 chosen = 0;
    {
        BusyHold busy(m_busy);
        chosen = m_dyeChooser ? m_dyeChooser(QString()) : 0;
    }
    // Choosing nothing leaves the line as it was, unlike leaveModel, where the typed text has
    // already replaced the model.
    if (chosen == 0)
        return;
    readDyes();
    const QVariantMap *dye = dyeByKey(chosen);
    if (!dye || row >= lines.size())
        return;
    takeDye(lines[row], *dye);
    // A blank line is added only when no line lacks a dye: keys 5 and 8 get a third line, keys 5
    // and 0 do not.
    for (const SheetLine &l : lines)
        if (l.clid == 0)
            return;
    addLine();
}

Outcome FollowUpSheet::leaveCell(int gylb, LineCell cell, int row, const QString &text)
{
    // The stage is clamped so that the reference is valid even for a wrong gylb; the next test
    // then turns such a stage away.
    StageLines &lines = m_copy.lines(qBound(1, gylb, 7));
    if (gylb < kDyeStage || gylb > 7 || row < 0 || row >= lines.size())
        return {};
    // Refused before anything is stored, so the line keeps its previous value.
    if (numberOf(text) < Decimal(0)) {
        return negativeRefusal(cell == LineCell::Factor);
    }
    SheetLine &l = lines[row];
    if (cell == LineCell::Amount) {
        // A typed amount is taken on dye lines only and starts no recompute, which would replace
        // it at once by the computed one.
        if (gylb == kDyeStage)
            l.scyl = clTrim(text);
        return {};
    }
    (cell == LineCell::Basic ? l.jbyl : l.zk) = text;
    if (gylb == kDyeStage) {
        // Base amount or factor of a dye line recomputes the sheet; the same cells on a stage line
        // recompute that line alone.
        recompute();
        return {};
    }
    // A stage line alone, on every kind; its base amount re-marks the stage.
    m_copy.recomputeLine(gylb, row, field(QStringLiteral("zl")), cxts());
    if (cell == LineCell::Basic)
        m_copy.remark(gylb);
    return {};
}

int FollowUpSheet::addLine()
{
    StageLines &lines = m_copy.lines(kDyeStage);
    lines.append(SheetLine{});
    return int(lines.size()) - 1;
}

int FollowUpSheet::removeLine(int row)
{
    StageLines &lines = m_copy.lines(kDyeStage);
    // A row outside the list removes nothing and returns the last row, or -1 for an empty list.
    if (row < 0 || row >= lines.size())
        return lines.isEmpty() ? -1 : int(lines.size()) - 1;
    lines.removeAt(row);
    // Returns the row to select next: of three lines, removing row 0 gives 0 and removing row 2
    // gives 1. Removing the only line gives -1.
    return row < lines.size() ? row : int(lines.size()) - 1;
}

void FollowUpSheet::editDyeLines()
{
    if (m_lineEditor)
        m_lineEditor(headerTitle(), m_copy.lines(kDyeStage), auxiliarySheet() ? 0 : 1, field(QStringLiteral("zl")));
    // The editor works on the lines of the copy, so the amounts are brought up to date once it has
    // returned.
    recompute();
}

// --- Weight and stages.

void FollowUpSheet::recompute()
{
    m_copy.recompute(field(QStringLiteral("zl")), cxts());
}

void FollowUpSheet::remarkStages() { m_copy.remarkAll(); }

void FollowUpSheet::leaveWeight(const QString &text)
{
    // Rewritten as the whole number the amounts are computed from.
    m_copy.setField(QStringLiteral("zl"), weightText(text));
    recompute();
}

Outcome FollowUpSheet::choosePreset(int gylb, const QString &name)
{
    // Tested before gylb is used as an index into m_presetChoice.
    if (!isAuxStage(gylb))
        return {};
    m_presetChoice[gylb] = name.trimmed();
    if (!m_copy.choosePreset(m_db, gylb, name.trimmed(), field(QStringLiteral("zl")), cxts()))
        return fail(s("读取预设辅助材料失败!"));
    return {};
}

void FollowUpSheet::editStage(int gylb)
{
    if (!isAuxStage(gylb))
        return;
    if (m_lineEditor)
        m_lineEditor(stageInfo(gylb).name, m_copy.lines(gylb), 0, field(QStringLiteral("zl")));
    // Only the stage's marks are redone here; the amounts stay as the editor left them.
    m_copy.remark(gylb);
}

// --- Save.

Outcome FollowUpSheet::save()
{
    // Reset first, so the flag of an earlier save or cancel does not close the window after a
    // refusal.
    m_closeAfterSave = false;
    progressText(s("正在保存加料单，请稍候..."));
    // Its destructor clears the progress text on each way out, so the early returns below need not
    // do it.
    struct StatusClear {
        ~StatusClear() { progressText(QString()); }
    } statusClear;
    if (m_blocked)
        return fail(m_loadFailure);

    const QString kdr = field(QStringLiteral("kdr")).trimmed();
    if (field(QStringLiteral("sh")).trimmed().isEmpty())
        return fail(s("没有输入色号,请重新输入!"));
    if (field(QStringLiteral("khmc")).trimmed().isEmpty())
        return fail(s("没有客户名称或色号不正确,请重新输入!"));
    if (!weightAccepted(field(QStringLiteral("zl"))))
        return fail(s("没有填生产重量,请重新输入!"));
    if (kdr.isEmpty())
        return fail(s("没有输入“开单师傅”,请重新输入！"));
    // Stored and printed as the amounts read it, also when the box was never left.
    m_copy.setField(QStringLiteral("zl"), weightText(field(QStringLiteral("zl"))));
    // Indexed by stage number. Entries 0 and 1 are never read, as the loop starts at 2.
    static const char *const conditions[] = {nullptr, nullptr, "煮练", "氧漂", "增白", "洗水", "中和", "还原"};
    for (int st = 2; st <= 7; ++st) {
        const StageInfo &info = stageInfo(st);
        if (m_copy.inUse(st)
            && (field(info.tempField).trimmed().isEmpty() || field(info.timeField).trimmed().isEmpty()))
            return fail(s("没有输入") + s(conditions[st]) + s("温度或时间,请检查!"));
    }

    // Lines without model or quantity (and, but on auxiliary sheets, without factor) go for good.
    bool anyQuantity = false;
    for (int st = kDyeStage; st <= 7; ++st) {
        StageLines &lines = m_copy.lines(st);
        // A dye with amount 2 and factor 0 is dropped from a dosing sheet but kept on an auxiliary
        // one. The lines are removed from the working copy itself, so they stay gone even if a
        // later step refuses.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [this](const SheetLine &l) {
                                       return !l.hasModel() || isZero(l.scyl) || (!auxiliarySheet() && isZero(l.zk));
                                   }),
                    lines.end());
        for (const SheetLine &l : lines)
            anyQuantity = anyQuantity || numberOf(l.scyl) > Decimal(0);
    }
    // One positive amount in any stage is enough, so a sheet may consist of stage lines without
    // dyes.
    if (!anyQuantity)
        return fail(s("这是一张空表,不能保存!"));
    // Tested after the checks that need no server and before anything is written.
    if (!m_connectionTest())
        return fail(s("连接数据库失败!"));

    // Decides how the customer is settled and, after the save, whether the editor closes or starts
    // over.
    const bool isNew = m_gydid == 0;
    SavePlan plan = SavePlan::followUp(m_kind, m_parentNumber, m_yhid, m_clock().date());
    // The customer typed on a "0000" or an auxiliary sheet; an edit never changes khid.
    plan.settleCustomer = isNew && (field(QStringLiteral("sh")).trimmed() == kPlaceholder || auxiliarySheet());
    plan.customerName = field(QStringLiteral("khmc"));
    plan.customerDeleted = true;
    plan.now = m_clock();
    m_copy.setField(QStringLiteral("djlb"), m_kind);
    // Reduced to 0 or 1, so a stored 2 is written as 1.
    m_copy.setField(QStringLiteral("pfprt"), numberOf(m_copy.value(QStringLiteral("pfprt"))).isZero() ? 0 : 1);
    SheetSave saver(m_db, m_dialect);
    saver.setFaultHook(m_hook);
    // A refused save returns here with the working copy in place, so the operator can correct it
    // and try again. m_lastSave supplies the key for printing.
    if (const Outcome saved = saver.save(m_copy.sheet(), m_gydid, plan, &m_lastSave); !saved.ok)
        return saved;
    // The issuer is remembered only after a successful save, so refused entries do not show up
    // among the completions.
    TypedHistory(session().local, issuerBox()).remember(kdr);

    // Stored: a new sheet's editor starts over even when the print failed,
    // so a second "提交" cannot store it again.
    Outcome o;
    bool printed = true;
    if (m_printOnSave) {
        const Outcome print = m_print(m_lastSave.gydid);
        o.tell(print);
        printed = print.ok;
    }
    if (!isNew) {
        // An edited sheet stays open when its print failed, although it has been stored.
        m_closeAfterSave = printed;
        return o;
    }
    startOver();
    // The failure to prepare the next sheet is told only when printing left no message of its own.
    if (m_blocked && o.text.isEmpty())
        o.tell(Outcome(m_loadFailure));
    return o;
}

QStringList FollowUpSheet::issuerCompletions()
{
    return TypedHistory(session().local, issuerBox()).values();
}

void FollowUpSheet::cancel()
{
    if (editing()) {
        // Nothing is written back: an edited sheet only raises the closing flag, while a new one
        // is emptied and stays open.
        m_closeAfterSave = true;
        return;
    }
    startOver();
}

void FollowUpSheet::startOver()
{
    // The remembered texts go together with the visible ones, so the same parent or colour can be
    // entered again and is looked up afresh. m_kind is kept, so the next sheet has the same kind.
    m_parentText.clear();
    m_oldParent.clear();
    m_parentKey = 0;
    m_parentNumber.clear();
    m_colourText.clear();
    m_oldColour.clear();
    m_number.clear();
    m_placeholder = false;
    // Runs last and rebuilds the working copy for the kept kind.
    clear();
}

} // namespace rv::sheets
