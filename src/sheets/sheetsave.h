#pragma once
// The save of a sheet in one transaction on one connection: for a new sheet
// the header inserted and its key read back from this connection's own
// insert; for a stored sheet its lines deleted and its header updated by key
// (a header that is gone fails); then the lines stage by stage in screen
// order, in multi-row inserts; a new sheet's number drawn inside it last and
// written into the header; and the commit checked. Every failure is rolled back
// before the result is handed back, so no counter row stays locked while the
// operator reads the message. Also the customer typed on a "0000" sheet.
// Shared by the process-sheet and follow-up sheet editors; SavePlan says
// what differs by kind.
#include "core/outcome.h"
#include "sheets/sheetmodel.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace rv {
class Dialect;
}

namespace rv::sheets {

// The statements of a save, in the order they run.
enum class SaveStep { None, Begin, Customer, Number, HeaderInsert, KeyReadBack, DeleteLines, HeaderUpdate, LineInsert, Commit };

// What a save writes, by kind of sheet.
struct SavePlan {
    int numberKind = 0;       // getdh kind for a new sheet
    QVariant parent;          // a dosing sheet's parent number
    QStringList insertColumns; // header columns of an insert (rq from the server)
    QStringList updateColumns; // header columns of an update (rq, mdate, myhid added)
    int firstStage = 1, lastStage = 9;
    bool keepZeroLines = false; // lines whose amount reads as 0 are stored too
    QString copySuffix;         // "_gyd": the stage copies are named gydmxbN_gyd
    qint64 operatorKey = 0;     // cyhid of an insert, myhid of an update
    QDate today;                // the workstation's date, for the number
    // A customer typed on the sheet, settled inside the transaction.
    bool settleCustomer = false;
    QString customerName;
    bool customerDeleted = false;
    QDateTime now; // the workstation's time, for a new customer's code

    // A process sheet: numbered by kind 0, stages 1 to 9, pfprt stored 0.
    static SavePlan process(bool keepZeroLines, qint64 operatorKey, const QDate &today);
    // A follow-up sheet of kind djlb (a dosing sheet numbered under parent),
    // stages 1 to 7, lines whose amount reads as 0 never stored.
    static SavePlan followUp(int djlb, const QString &parent, qint64 operatorKey, const QDate &today);
};

// What a save did, beside its Outcome.
struct SaveResult {
    SaveStep failedAt = SaveStep::None;
    QString error;    // the driver's text
    qint64 gydid = 0; // the new or edited key
    QString dh;       // the number (drawn for a new sheet)
    int statements = 0; // statements sent to the database
};

// "保存数据失败,数据未成功保存2!" and the others, by the step that failed;
// the customer's is "error" under "Error" with the question icon.
Outcome saveFailure(SaveStep step, const QString &copyName = {}, const QString &model = {});

class SheetSave {
public:
    SheetSave(QSqlDatabase db, const Dialect &dialect);

    // Saves the sheet as a whole: gydid 0 inserts a new one. On success the
    // header copy gets its dh and gydid. Lines are stored by lineIsStored
    // (keepZeroLines), header rows joined from the formula are not written.
    // What the save did goes to *result.
    Outcome save(Sheet &sheet, qint64 gydid, const SavePlan &plan, SaveResult *result = nullptr);

    // A seam for tests: called after each step's statement has run (before
    // the commit for Commit); false makes the step fail as if its statement
    // had failed.
    using FaultHook = std::function<bool(SaveStep step)>;
    void setFaultHook(FaultHook hook) { m_hook = std::move(hook); }

private:
    bool step(SaveStep s, bool ran);
    // The lines in chunks; on failure *failed is the line that failed.
    bool insertLines(LineInsert &insert, qint64 gydid, const QList<StoredLine> &lines, SaveResult *r,
                     const StoredLine **failed);

    QSqlDatabase m_db;
    const Dialect &m_dialect;
    FaultHook m_hook;
};

// The customer of a typed name: the first customer with exactly that name
// (trimmed), deleted ones included; else a new one with the code the time as
// yyyymmddhhmmss (the next second whose code is free when another customer
// has it) and, with markDeleted, del 1. The key is that of the own insert.
// *added tells whether a customer was inserted.
bool settleCustomer(QSqlDatabase db, const Dialect &dialect, const QString &name, const QDateTime &now,
                    bool markDeleted, qint64 *khid, bool *added = nullptr, QString *error = nullptr);

} // namespace rv::sheets
