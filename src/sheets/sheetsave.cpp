#include "sheets/sheetsave.h"

#include "core/dates.h"
#include "db/dialect.h"
#include "db/sql.h"
#include "sheets/numbering.h"

#include <QUuid>
#include <algorithm>

namespace rv::sheets {

SavePlan SavePlan::process(bool keepZeroLines, qint64 operatorKey, const QDate &today)
{
    SavePlan s;
    s.numberKind = int(DocKind::Process);
    s.insertColumns = processInsertColumns();
    s.updateColumns = processUpdateColumns();
    s.firstStage = 1;
    s.lastStage = sheets::lastStage(int(Kind::Process));
    s.keepZeroLines = keepZeroLines;
    s.copySuffix = QStringLiteral("_gyd");
    s.operatorKey = operatorKey;
    s.today = today;
    return s;
}

SavePlan SavePlan::followUp(int djlb, const QString &parent, qint64 operatorKey, const QDate &today)
{
    SavePlan s;
    s.numberKind = djlb;
    if (djlb == int(Kind::Dosing))
        s.parent = parent;
    s.insertColumns = followUpInsertColumns();
    s.updateColumns = followUpUpdateColumns();
    s.firstStage = 1;
    s.lastStage = sheets::lastStage(djlb);
    s.copySuffix = QStringLiteral("_jld");
    s.operatorKey = operatorKey;
    s.today = today;
    return s;
}

namespace {

QString saveFailureMessage(SaveStep step, const QString &copyName, const QString &model)
{
    switch (step) {
    case SaveStep::Customer:
        return QStringLiteral("error");
    case SaveStep::Begin:
    case SaveStep::Number:
    case SaveStep::HeaderInsert:
        return QStringLiteral("保存数据失败,数据未成功保存2!");
    case SaveStep::KeyReadBack:
        return QStringLiteral("保存数据失败,数据未成功保存5!");
    case SaveStep::DeleteLines:
    case SaveStep::HeaderUpdate:
        return QStringLiteral("保存数据失败,数据未成功保存3");
    case SaveStep::LineInsert:
        return QStringLiteral("保存数据失败,数据未成功保存4!\n\n%1\n\n%2").arg(copyName, model);
    case SaveStep::Commit:
        return QStringLiteral("保存数据失败,数据未成功保存!");
    case SaveStep::None:
        break;
    }
    return {};
}

} // namespace

Outcome saveFailure(SaveStep step, const QString &copyName, const QString &model)
{
    Outcome o = Outcome::refused(saveFailureMessage(step, copyName, model));
    if (step == SaveStep::Customer) {
        o.title = QStringLiteral("Error");
        o.icon = MsgIcon::Question;
    }
    return o;
}

SheetSave::SheetSave(QSqlDatabase db, const Dialect &dialect)
    : m_db(db)
    , m_dialect(dialect)
{
}

bool SheetSave::step(SaveStep s, bool ran)
{
    return ran && (!m_hook || m_hook(s));
}

namespace {

// The savepoint a failed chunk of lines returns to, to find its line.
const QString kLinesSavepoint = QStringLiteral("sheet_lines");

} // namespace

bool SheetSave::insertLines(LineInsert &insert, qint64 gydid, const QList<StoredLine> &lines, SaveResult *r,
                            const StoredLine **failed)
{
    const int chunk = insert.chunkRows();
    // A failed statement of several lines does not tell which line failed:
    // back to the savepoint and the lines one by one until one fails.
    const bool findLine = lines.size() > 1 && chunk > 1;
    if (findLine) {
        ++r->statements;
        if (!sql::run(m_db, m_dialect.savepointSql(kLinesSavepoint), {}, nullptr, &r->error)) {
            *failed = &lines.first();
            return false;
        }
    }
    for (qsizetype from = 0; from < lines.size(); from += chunk) {
        const int count = int(std::min<qsizetype>(chunk, lines.size() - from));
        ++r->statements;
        const bool ran = insert.insertChunk(gydid, lines, from, count, &r->error);
        if (step(SaveStep::LineInsert, ran))
            continue;
        *failed = &lines.at(from);
        if (!ran && count > 1 && findLine
            && sql::run(m_db, m_dialect.rollbackToSavepointSql(kLinesSavepoint))) {
            QString ignored;
            for (const StoredLine &l : lines) {
                if (!insert.insert(gydid, l.line, l.gylb, &ignored)) {
                    *failed = &l;
                    break;
                }
            }
        }
        return false;
    }
    return true;
}

Outcome SheetSave::save(Sheet &sheet, qint64 gydid, const SavePlan &plan, SaveResult *result)
{
    SaveResult own;
    SaveResult &r = result ? *result : own;
    r = SaveResult();
    // Statements prepared for the save outlive the transaction: a prepared
    // statement is let go on the server, which refuses it inside a
    // transaction that has failed.
    LineInsert insert(m_db, LineInsert::chunkRows(m_dialect));
    QSqlQuery setNumber(m_db);
    SheetTransaction tx(m_db, m_dialect);
    // Rolls back first; the caller tells the operator afterwards.
    auto fail = [&](SaveStep s, const QString &copyName = {}, const QString &model = {}) {
        tx.rollback();
        ++r.statements;
        r.failedAt = s;
        return saveFailure(s, copyName, model);
    };

    ++r.statements;
    if (!step(SaveStep::Begin, tx.begin(&r.error)))
        return fail(gydid == 0 ? SaveStep::Begin : SaveStep::HeaderUpdate);

    QVariantMap header = sheet.header;
    if (plan.settleCustomer) {
        qint64 khid = 0;
        bool added = false;
        const bool ok = settleCustomer(m_db, m_dialect, plan.customerName, plan.now, plan.customerDeleted, &khid,
                                       &added, &r.error);
        r.statements += added ? 3 : 1; // look-up, free code, insert
        if (!step(SaveStep::Customer, ok))
            return fail(SaveStep::Customer);
        header.insert(QStringLiteral("khid"), khid);
    }

    // A new sheet's number is drawn last, just before the commit: the counter
    // row stays locked from the draw to the commit, and every other
    // workstation's save waits meanwhile. Until then the header holds a
    // number of its own that no other sheet can have, seen by no other
    // connection, since nothing is committed before the real one is in place.
    if (gydid == 0) {
        header.insert(QStringLiteral("dh"), QStringLiteral("~") + QUuid::createUuid().toString(QUuid::Id128));
        header.insert(QStringLiteral("cyhid"), plan.operatorKey);
        bool keyMissing = false;
        ++r.statements;
        const bool inserted = insertHeader(m_db, m_dialect, header, plan.insertColumns, &r.gydid, &r.error,
                                           &keyMissing);
        if (!step(SaveStep::HeaderInsert, inserted || keyMissing))
            return fail(SaveStep::HeaderInsert);
        if (!step(SaveStep::KeyReadBack, inserted))
            return fail(SaveStep::KeyReadBack);
        if (!sql::prepare(setNumber, QStringLiteral("UPDATE gydxxb SET dh = :dh WHERE gydid = :gydid"), &r.error))
            return fail(SaveStep::HeaderInsert);
    } else {
        r.gydid = gydid;
        r.dh = header.value(QStringLiteral("dh")).toString();
        ++r.statements;
        if (!step(SaveStep::DeleteLines, deleteLines(m_db, gydid, &r.error)))
            return fail(SaveStep::DeleteLines);
        ++r.statements;
        if (!step(SaveStep::HeaderUpdate, updateHeader(m_db, m_dialect, gydid, header, plan.updateColumns,
                                                       plan.operatorKey, &r.error)))
            return fail(SaveStep::HeaderUpdate);
    }

    // Stage by stage, each in screen order.
    QList<StoredLine> lines;
    for (int st = plan.firstStage; st <= plan.lastStage; ++st)
        for (const SheetLine &line : sheet.stage(st))
            if (lineIsStored(line, plan.keepZeroLines))
                lines.append({line, st});
    const StoredLine *failed = nullptr;
    if (!lines.isEmpty() && !insertLines(insert, r.gydid, lines, &r, &failed))
        return fail(SaveStep::LineInsert, QStringLiteral("gydmxb%1%2").arg(failed->gylb).arg(plan.copySuffix),
                    failed->line.clbh);

    if (gydid == 0) {
        // The counter's increment giving back its value; a parent's, and its read-back.
        r.statements += plan.numberKind == int(DocKind::Dosing) ? 2 : 1;
        r.dh = drawNumber(m_db, m_dialect, plan.numberKind, plan.parent, plan.today, &r.error);
        if (!step(SaveStep::Number, !r.dh.isEmpty()))
            return fail(SaveStep::Number);
        ++r.statements;
        // A number another sheet holds fails on the unique key, as the insert would.
        if (!sql::execPrepared(setNumber, {{QStringLiteral("dh"), r.dh}, {QStringLiteral("gydid"), r.gydid}},
                               &r.error)
            || setNumber.numRowsAffected() == 0)
            return fail(SaveStep::HeaderInsert);
        header.insert(QStringLiteral("dh"), r.dh);
    }

    if (!step(SaveStep::Commit, true))
        return fail(SaveStep::Commit);
    ++r.statements;
    if (!tx.commit(&r.error)) {
        r.failedAt = SaveStep::Commit;
        return saveFailure(SaveStep::Commit);
    }
    header.insert(QStringLiteral("gydid"), r.gydid);
    sheet.header = header;
    return {};
}

namespace {

// Inserts that lose their code to another workstation before a customer is refused.
constexpr int kCodeAttempts = 5;

bool codeTaken(QSqlDatabase db, const QDateTime &at, bool *taken, QString *error)
{
    QVariantMap row;
    return sql::firstRow(db, QStringLiteral("SELECT khid FROM khxxb WHERE khbh = :khbh"),
                         {{QStringLiteral("khbh"), stampText(at)}}, &row, taken, error);
}

// Moves *at on by whole seconds to the first time whose code no customer has.
bool freeCode(QSqlDatabase db, QDateTime *at, QString *error)
{
    for (bool taken = true;; *at = at->addSecs(1)) {
        if (!codeTaken(db, *at, &taken, error))
            return false;
        if (!taken)
            return true;
    }
}

} // namespace

bool settleCustomer(QSqlDatabase db, const Dialect &dialect, const QString &name, const QDateTime &now,
                    bool markDeleted, qint64 *khid, bool *added, QString *error)
{
    if (added)
        *added = false;
    const QString khmc = name.trimmed();
    QVariantMap row;
    bool found = false;
    if (!sql::firstRow(db, QStringLiteral("SELECT khid FROM khxxb WHERE khmc = :khmc ORDER BY khid"),
                       {{QStringLiteral("khmc"), khmc}}, &row, &found, error))
        return false;
    if (found) {
        *khid = row.value(QStringLiteral("khid")).toLongLong();
        return true;
    }
    QVariantMap values = {{QStringLiteral("khmc"), khmc}};
    if (markDeleted)
        values.insert(QStringLiteral("del"), 1);
    QVariant key;
    // The code is the time; a code already given goes on to the next free second.
    QDateTime at = now;
    for (int attempt = 1;; ++attempt) {
        if (!freeCode(db, &at, error))
            return false;
        values.insert(QStringLiteral("khbh"), stampText(at));
        if (dialect.insertReturningKey(db, QStringLiteral("khxxb"), values, QStringLiteral("khid"), &key, error))
            break;
        // Another workstation took the code in between: on from there.
        bool taken = false;
        QString ignored;
        if (attempt == kCodeAttempts || !codeTaken(db, at, &taken, &ignored) || !taken)
            return false;
    }
    *khid = key.toLongLong();
    if (added)
        *added = true;
    return *khid > 0;
}

} // namespace rv::sheets
