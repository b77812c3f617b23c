/*
 * Turns a sheet into lines of text, stores them in the local table gydprt_print and prints the
 * layout from what is read back. printSheet runs the whole path: putprt loads the sheet and calls
 * renderRows, preparePrint writes and rereads the table and gathers the layout's data, printGyd
 * prints it. Writing needs a lock file that belongs to the workstation folder and stays held
 * between prints until releasePrintTable. The steps hand failures upward as a reason text, and a
 * later step does not run after a failed one.
 */
#include "sheets/printrows.h"

#include "core/dbtext.h"
#include "core/numtext.h"
#include "db/session.h"
#include "db/sql.h"
#include "local/localstore.h"
#include "report/report.h"
#include "sheets/quantities.h"
#include "sheets/sheetmodel.h"

#include <QDir>
#include <QSqlError>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSqlQuery>
#include <memory>

namespace rv::sheets {

namespace {

QString field(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString();
}

// Condition fields of sections 2 to 7 and 10.
std::pair<const char *, const char *> conditionFields(int gylb)
{
    // The first name is the temperature field, the second the time field. Stages 1, 8 and 9 have
    // no condition and get a null pair, which callers must test before using the names.
    switch (gylb) {
    case 2: return {"zlwd", "zlsj"};
    case 3: return {"ypwd", "ypsj"};
    case 4: return {"zbwd", "zbsj"};
    case 5: return {"xswd", "xssj"};
    case 6: return {"zhwd", "zhsj"};
    case 7: return {"hywd", "hysj"};
    case kConditionSection: return {"yswd", "yssj"};
    default: return {nullptr, nullptr};
    }
}

QString prefixOf(const QString &text)
{
    return dbLeft(text.trimmed(), 4);
}

} // namespace

PrintOptions printOptions()
{
    PrintOptions o;
    Session &s = session();
    // Without an open local store or a prtset row the defaults of PrintOptions stay. Once a row
    // exists its values replace them, so a missing op7 gives 0 and not 40.
    if (s.local && s.local->isOpen()) {
        const QVariantMap p = s.local->prtsetRow();
        if (!p.isEmpty()) {
            o.twoColumns = p.value(QStringLiteral("op6")).toInt() == 1;
            o.columnRows = p.value(QStringLiteral("op7")).toInt();
            o.zeroLines = p.value(QStringLiteral("op9")).toInt() == 1;
        }
    }
    // Read outside the local-store check, so the rounding mode applies even when the defaults are
    // used for the rest.
    o.cxts = roundingMode();
    return o;
}

QString sectionTitle(int gylb)
{
    switch (gylb) {
    case 1: return QStringLiteral("*** 染色配方 ***");
    case 2: return QStringLiteral("*** 煮练 ***");
    case 3: return QStringLiteral("*** 氧漂 ***");
    case 4: return QStringLiteral("*** 增白 ***");
    case 5: return QStringLiteral("*** 洗水 ***");
    case 6: return QStringLiteral("*** 中和 ***");
    case 7: return QStringLiteral("*** 还原清洗 ***");
    case 8: return QStringLiteral("*** 其它材料 ***");
    case 9: return QString(36, u'*') + u'-';
    default: return {};
    }
}

QString conditionRow(const QVariant &temperature, const QVariant &time)
{
    // Temperature 98 and time 30 give 工艺条件：98°×30' after the eight blanks. A missing value leaves
    // its place empty.
    return QString(8, u' ') + QStringLiteral("工艺条件：") + temperature.toString().trimmed() + QStringLiteral("°×")
           + time.toString().trimmed() + u'\'';
}

QString materialRow(const QVariantMap &line, int cxts)
{
    const QString scyl = field(line, "scyl");
    // Mode 0 rounds the quantity to one decimal; any other mode passes the stored text to cl
    // unrounded.
    const QString amount = cxts == 0 ? cl(numberOf(scyl).rounded(1)) : cl(QVariant(scyl));
    const QString name = dbPadRight(dbLeft(field(line, "clmc"), 16), 16);
    // A dye shows its code in the eight places after the name, another material leaves them blank
    // and adds its unit at the end. Either way 2 + 16 + 8 places precede the amount, so the
    // amounts line up. A line without cllb reads as 0 and is treated as a dye.
    if (line.value(QStringLiteral("cllb")).toInt() == 0)
        return QStringLiteral("  ") + name + dbPadLeft(field(line, "clbh").trimmed(), 8) + amount
               + QStringLiteral("  ");
    return QStringLiteral("  ") + name + QString(8, u' ') + amount + u' ' + field(line, "dw").trimmed();
}

QList<int> sectionOrder(const QVariantMap &header)
{
    const bool dyeFirst = header.value(QStringLiteral("pfprt")).toInt() == 1;
    const bool neutralLast = header.value(QStringLiteral("zhprt")).toInt() == 1;
    // These four sections move as one block, to the front or behind stage 7.
    const QList<int> dye = {1, 9, 8, kConditionSection};
    QList<int> order;
    if (dyeFirst)
        order << dye;
    order << 2 << 3 << 4 << 5;
    if (!neutralLast)
        order << 6;
    order << 7;
    if (!dyeFirst)
        order << dye;
    if (neutralLast)
        order << 6;
    // With neither flag set the order is 2 3 4 5 6 7 1 9 8 10; with both set it is 1 9 8 10 2 3 4
    // 5 7 6. With zhprt alone, 6 comes after the dye block.
    return order;
}

void markGroups(PrintRows &rows)
{
    // Prefixes of headings and condition rows. A change to or from such a row is not a new group
    // of materials.
    static const QStringList plain = {QStringLiteral("*** "), QStringLiteral("***-"), QStringLiteral("工艺")};
    // Starts at the third row, since row 0 is normally a heading and row 1 the first material
    // below it.
    for (qsizetype i = 2; i < rows.size(); ++i) {
        const QString mine = prefixOf(rows[i].text);
        const QString before = prefixOf(rows[i - 1].text);
        // Names are compared by their first four places: "Acid Blue" after "Acid Red" stays in the
        // group, "Base Red" after it begins a new one. A row that ends in KG is left unmarked even
        // if its prefix differs.
        if (mine != before && !plain.contains(mine) && !plain.contains(before)
            && !rows[i].text.trimmed().endsWith(QLatin1String("KG"), Qt::CaseInsensitive))
            rows[i].line = 1;
    }
}

PrintRows renderRows(const QVariantMap &header, const QList<QVariantMap> &lines, const PrintOptions &options)
{
    PrintRows rows;
    const QString dh = field(header, "dh");
    for (int n : sectionOrder(header)) {
        // The dyeing condition has no material lines of its own, so it must be handled before the
        // check that skips sections without lines. One filled field, temperature or time, is
        // enough to print it.
        if (n == kConditionSection) {
            const auto [t, s] = conditionFields(n);
            if (!field(header, t).trimmed().isEmpty() || !field(header, s).trimmed().isEmpty())
                rows.append({conditionRow(header.value(QString::fromLatin1(t)), header.value(QString::fromLatin1(s))),
                             dh, n, 0});
            continue;
        }
        QList<QVariantMap> own;
        for (const QVariantMap &l : lines)
            if (l.value(QStringLiteral("gylb")).toInt() == n)
                own.append(l);
        // A section without lines vanishes whole, including its condition, even when the header
        // has a temperature for it.
        if (own.isEmpty())
            continue;

        if (n == kOtherStage && options.twoColumns) {
            // Fills up the first column so that this section starts in the second: with columnRows
            // 40 and 25 rows so far, 15 fill rows are added. If the column is already full, none
            // are. The dot matters, because readPrintTable deletes rows with blank text.
            while (rows.size() < options.columnRows)
                rows.append({QStringLiteral("."), QString(), 1, 0});
            rows.append({QStringLiteral("."), dh, n, 0});
            rows.append({QStringLiteral("*** 辅助材料 ***"), dh, n, 0});
        } else {
            rows.append({sectionTitle(n), dh, n, 0});
        }

        for (const QVariantMap &l : own) {
            if (numberOf(l.value(QStringLiteral("scyl"))).isZero()) {
                // The heading is already in place, so a section whose lines are all zero still
                // prints its title when zeroLines is off.
                if (!options.zeroLines)
                    continue;
                // A zero line with the code * marks where the second dyeing condition goes. That
                // row comes just before the line's own row, and it needs yswd2; a time in yssj2
                // alone does not bring it out.
                if (field(l, "clbh").left(10).trimmed() == QLatin1String("*")
                    && !field(header, "yswd2").trimmed().isEmpty())
                    rows.append({conditionRow(header.value(QStringLiteral("yswd2")),
                                              header.value(QStringLiteral("yssj2"))),
                                 dh, n, 0});
            }
            rows.append({materialRow(l, options.cxts), dh, l.value(QStringLiteral("gylb")).toInt(), 0});
        }

        const auto [t, s] = conditionFields(n);
        // t is tested first because the stages without a condition have null names.
        if (t && (!field(header, t).trimmed().isEmpty() || !field(header, s).trimmed().isEmpty()))
            rows.append({conditionRow(header.value(QString::fromLatin1(t)), header.value(QString::fromLatin1(s))),
                         dh, n, 0});
    }
    // Runs last because it compares neighbouring rows, so fill rows, headings and conditions must
    // be in their final places.
    markGroups(rows);
    return rows;
}

bool SheetPrint::putprt(int mode, qint64 gydid, QSqlDatabase db, const PrintOptions &options, QString *error)
{
    // Cleared before anything is read, so a failure cannot leave the rows of an earlier sheet to
    // be printed.
    rows.clear();
    bgsxxb = report::ResultSet();
    {
        QSqlQuery q(db);
        if (!sql::exec(q, QStringLiteral("SELECT * FROM bgsxxb ORDER BY gsid"), {}, error)) {
            // In mode 0 the old header and lines go as well. In mode 1 they are the caller's input
            // and are kept.
            if (mode == 0) {
                gydxxb_putprt.clear();
                gydmxb_putprt.clear();
            }
            return false;
        }
        bgsxxb = report::ResultSet::fromQuery(q);
    }
    if (mode == 0) {
        gydxxb_putprt.clear();
        gydmxb_putprt.clear();
        Sheet sheet;
        bool found = false;
        if (!readSheet(db, gydid, &sheet, &found, error))
            return false;
        if (!found) {
            if (error)
                *error = QStringLiteral("sheet %1 not found").arg(gydid);
            return false;
        }
        QList<QVariantMap> lines;
        // The join supplies cllb, by which materialRow tells dyes from other materials; a line
        // whose material is missing from clxxb drops out. Sorting by gymxid fixes the order within
        // a stage, which renderRows keeps.
        if (!sql::rows(db,
                       QStringLiteral("SELECT m.*, c.cllb AS cllb FROM gydmxb m INNER JOIN clxxb c ON c.clid = m.clid "
                                      "WHERE m.gydid = :gydid ORDER BY m.gylb, m.gymxid"),
                       {{QStringLiteral("gydid"), gydid}}, &lines, error))
            return false;
        // Header and lines are stored together only after both reads have succeeded, so a failure
        // does not leave a header without its lines.
        gydxxb_putprt = sheet.header;
        gydmxb_putprt = lines;
    }
    rows = renderRows(gydxxb_putprt, gydmxb_putprt, options);
    return true;
}

bool SheetPrint::putprt(int mode, qint64 gydid, QString *error)
{
    return putprt(mode, gydid, session().db(), printOptions(), error);
}

QString printTableBusyMessage()
{
    return QStringLiteral("打开文件失败！\n\n请关闭其它打开的Ravelyn！");
}

namespace {

// The print table's hold, per workstation folder, for this run.
QHash<QString, std::shared_ptr<QLockFile>> &holds()
{
    // QLockFile cannot be copied, hence the shared pointers as values. An entry keeps its lock
    // taken for as long as it stays in the table.
    static QHash<QString, std::shared_ptr<QLockFile>> h;
    return h;
}

// Why the print table cannot be written, when it is not another copy's lock.
QString printTableWriteMessage(const QString &reason)
{
    return QStringLiteral("打开文件失败！\n\n") + reason;
}

QString lockFailure(const QLockFile &lock, const QString &path)
{
    // LockFailedError means that somebody else holds the lock. Other errors mean the lock file
    // could not be created, so the message names the folder instead.
    if (lock.error() == QLockFile::LockFailedError)
        return printTableBusyMessage();
    return printTableWriteMessage(QStringLiteral("打印表所在的文件夹不能写入（只读或磁盘已满）：%1")
                                      .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

QString writeFailure(const LocalStore &local, const QSqlError &e)
{
    const QString file = QDir::toNativeSeparators(local.filePath());
    // SQLite's primary result codes: 13 full, 8 read-only, 10 input/output.
    switch (e.nativeErrorCode().toInt() & 0xff) {
    case 13:
        return printTableWriteMessage(QStringLiteral("磁盘已满，打印表不能写入：%1").arg(file));
    case 8:
        return printTableWriteMessage(QStringLiteral("打印表的文件是只读的，不能写入：%1").arg(file));
    default:
        return printTableWriteMessage(QStringLiteral("打印表不能写入：%1\n%2").arg(file, e.text()));
    }
}

// Takes the print table's hold; *message says why it cannot be had.
bool holdPrintTable(LocalStore &local, QString *message)
{
    const QString path = QDir(local.workdir()).filePath(QStringLiteral("gydprt_print.lock"));
    // This run already has the lock. Trying again with a second QLockFile would fail against our
    // own lock, so the second print would be reported as busy.
    if (holds().contains(path))
        return true;
    auto lock = std::make_shared<QLockFile>(path);
    lock->setStaleLockTime(0x7fffffff); // only a dead holder's lock is stale
    // A wait of 0 gives the answer at once instead of blocking the window while another copy holds
    // the lock.
    if (!lock->tryLock(0)) {
        *message = lockFailure(*lock, path);
        return false;
    }
    // Kept only after success; a lock object that failed is discarded on return.
    holds().insert(path, lock);
    return true;
}

} // namespace

void releasePrintTable(LocalStore &local)
{
    // Removing the entry destroys the QLockFile, which unlocks it. The path must be built exactly
    // as in holdPrintTable, or the entry is not found; without an entry nothing happens.
    holds().remove(QDir(local.workdir()).filePath(QStringLiteral("gydprt_print.lock")));
}

Outcome writePrintTable(LocalStore &local, const PrintRows &rows)
{
    QString why;
    if (!local.isOpen()) {
        why = printTableWriteMessage(QStringLiteral("本地文件没有打开：%1").arg(local.filePath()));
    } else if (holdPrintTable(local, &why)) {
        QSqlDatabase db = local.db();
        QSqlError failed;
        bool ok = db.transaction();
        if (!ok)
            failed = db.lastError();
        // Round -1 empties the table and the later rounds insert one row each, so 3 rows take 4
        // statements. ok in the condition stops the loop at the first failure and skips it
        // altogether when no transaction could be started.
        for (qsizetype i = -1; ok && i < rows.size(); ++i) {
            QSqlQuery q(db);
            if (i < 0) {
                ok = q.exec(QStringLiteral("DELETE FROM gydprt_print"));
            } else {
                const PrintRow &r = rows.at(i);
                ok = sql::exec(q,
                               QStringLiteral("INSERT INTO gydprt_print (text, dh, gylb, line) "
                                              "VALUES (:text, :dh, :gylb, :line)"),
                               {{QStringLiteral("text"), r.text},
                                {QStringLiteral("dh"), r.dh},
                                {QStringLiteral("gylb"), r.gylb},
                                {QStringLiteral("line"), r.line}});
            }
            // The error is saved here because q ends with this round and the rollback below could
            // replace the connection's last error.
            if (!ok)
                failed = q.lastError();
        }
        if (ok && !db.commit()) {
            ok = false;
            failed = db.lastError();
        }
        if (ok)
            return {};
        // Delete and inserts share one transaction, so after a failure the table holds its
        // previous rows again, not half of the new ones.
        db.rollback();
        why = writeFailure(local, failed);
    }
    return Outcome::refused(why);
}

bool readPrintTable(LocalStore &local, report::ResultSet *out, QString *error)
{
    QSqlDatabase db = local.db();
    // Blank rows are removed from the table itself, not just left out of the result. SQLite's trim
    // strips spaces, so a row of blanks goes too, while the dot rows of the first column stay.
    if (!sql::run(db, QStringLiteral("DELETE FROM gydprt_print WHERE text IS NULL OR trim(text) = ''"), {}, nullptr,
                  error))
        return false;
    QSqlQuery q(db);
    // Rows were inserted in print order into an emptied table, so rowid gives that order back;
    // without ORDER BY it would not be assured.
    if (!sql::exec(q, QStringLiteral("SELECT text, dh, gylb, line FROM gydprt_print ORDER BY rowid"), {}, error))
        return false;
    *out = report::ResultSet::fromQuery(q);
    return true;
}

report::ResultSet resultSetOf(const PrintRows &rows)
{
    report::ResultSet set({QStringLiteral("text"), QStringLiteral("dh"), QStringLiteral("gylb"), QStringLiteral("line")});
    // The values must follow the column names above in the same order, since addRow gets a plain
    // list here.
    for (const PrintRow &r : rows)
        set.addRow(QVariantList{r.text, r.dh, r.gylb, r.line});
    return set;
}

report::ReportData gydReportData(const SheetPrint &print, const report::ResultSet &printRows)
{
    report::ReportData data;
    data.rows = printRows;
    // The columns are the header map's keys, and the set has exactly one row.
    report::ResultSet head(print.gydxxb_putprt.keys());
    head.addRow(print.gydxxb_putprt);
    data.setSet(QStringLiteral("gydxxb_putprt"), head);
    data.setSet(QStringLiteral("bgsxxb"), print.bgsxxb);
    QStringList lineColumns;
    // The first line stands for all when the columns are named. Without lines the set is still
    // handed over, with no columns and no rows.
    if (!print.gydmxb_putprt.isEmpty())
        lineColumns = print.gydmxb_putprt.first().keys();
    report::ResultSet lines(lineColumns);
    for (const QVariantMap &l : print.gydmxb_putprt)
        lines.addRow(l);
    data.setSet(QStringLiteral("gydmxb_putprt"), lines);
    return data;
}

Outcome preparePrint(const SheetPrint &print, LocalStore &local, report::ReportData *out)
{
    // The rows go through the table instead of straight to the layout, so the layout sees them as
    // readPrintTable leaves them. *out is assigned only once both steps have succeeded.
    if (Outcome written = writePrintTable(local, print.rows); !written.ok)
        return written;
    report::ResultSet rows;
    QString error;
    if (!readPrintTable(local, &rows, &error))
        return Outcome::refused(error);
    *out = gydReportData(print, rows);
    return {};
}

Outcome printGyd(const report::ReportData &data, const QString &printer)
{
    QString error;
    if (!report::printReport(QStringLiteral("gyd"), data, printer, &error))
        return Outcome::refused(error);
    return {};
}

Outcome printSheet(qint64 gydid)
{
    Session &s = session();
    // Must come first: the printer name and the print table below both use s.local without another
    // check.
    if (!s.local || !s.local->isOpen())
        return Outcome(printTableBusyMessage());
    const QString printer = s.local->prtsetRow().value(QStringLiteral("打印机名称")).toString().trimmed();
    SheetPrint print;
    QString error;
    // Mode 0, so header and lines are read fresh from the database for this print.
    if (!print.putprt(0, gydid, &error))
        return Outcome::refused(error);
    report::ReportData data;
    if (Outcome prepared = preparePrint(print, *s.local, &data); !prepared.ok)
        return prepared;
    return printGyd(data, printer);
}

} // namespace rv::sheets
