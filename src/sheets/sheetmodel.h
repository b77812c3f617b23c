#pragma once
// Sheets of every kind: one gydxxb header and its gydmxb lines, the nine
// stages, and the statements the sheet editors and lists share.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <list>

namespace rv {
class Dialect;
}

namespace rv::sheets {

// djlb
enum class Kind { Process = 0, Dosing = 1, Repair = 2, Auxiliary = 3 };

// "工艺单", "加料单", "加修单", "辅助工艺单"; empty for any other value.
QString kindName(int djlb);

constexpr int kStageCount = 9;
constexpr int kDyeStage = 1;
constexpr int kOtherStage = 8;
constexpr int kHiddenStage = 9;

// The last stage a sheet of the kind carries: 9 for process sheets, 7 for the others.
int lastStage(int djlb);
// Stages 2 to 7.
bool isAuxStage(int gylb);

struct StageInfo {
    int gylb = 0;
    QString name;       // "染色配方", "煮炼", ... "染色工艺及材料"
    QString tempField;  // header field of the temperature; empty when none
    QString timeField;
    QString presetStep; // gx of the presets; empty when the stage takes none
};
// gylb 1 to 9; an empty StageInfo for anything else.
const StageInfo &stageInfo(int gylb);
// The stage whose preset step is the given name; 0 when none.
int stageOfPresetStep(const QString &step);

// One line of a stage.
struct SheetLine {
    qint64 gymxid = 0;
    qint64 clid = 0;
    QString clbh1, clbh, clmc, dw, jbyl, zk = QStringLiteral("1"), scyl;
    int gylb = 0;

    bool hasModel() const { return !clbh.trimmed().isEmpty(); }
    // The divider between the two steps of a two-step dye recipe.
    bool isDivider() const { return clbh.trimmed() == QLatin1String("*"); }

    static SheetLine fromRow(const QVariantMap &row);
    QVariantMap toRow() const;
};
using StageLines = QList<SheetLine>;

// The working copy of a sheet: the header row (every gydxxb column, plus
// blcf, cpys of the formula and khbh, khmc of the customer when read) and
// the lines of stages 1 to 9 (index 0 unused).
struct Sheet {
    QVariantMap header;
    std::array<StageLines, kStageCount + 1> stages;

    StageLines &stage(int gylb) { return stages.at(gylb); }
    const StageLines &stage(int gylb) const { return stages.at(gylb); }
    // A dye line with the model "*".
    bool isTwoStep() const;
    qint64 key() const;
};

// Every column of gydxxb, in table order.
const QStringList &headerColumns();
// The columns that an update never changes.
const QStringList &fixedColumns();
// Columns a reader adds from the formula and the customer.
const QStringList &joinedColumns();
// The columns a new process sheet is inserted with (rq comes from the server),
// and those an edit of one updates.
const QStringList &processInsertColumns();
const QStringList &processUpdateColumns();
// The same for a follow-up sheet: its kind djlb and pfprt are stored too.
const QStringList &followUpInsertColumns();
const QStringList &followUpUpdateColumns();
// A blank header row: every column present, texts empty, flags 0, pfprt 0.
QVariantMap blankHeader();

// The header of gydid joined (inner joins) with its formula and customer, and
// its lines in gylb, gymxid order split by stage. found is false when no
// such header is visible.
bool readSheet(QSqlDatabase db, qint64 gydid, Sheet *out, bool *found, QString *error = nullptr);

// Key of the newest process sheet with the colour number; 0 when none.
bool newestProcessSheet(QSqlDatabase db, const QString &sh, qint64 *gydid, QString *error = nullptr);
// Trimmed issuing master of the newest header of any kind; empty when none.
bool newestIssuer(QSqlDatabase db, QString *kdr, QString *error = nullptr);

// The dosing sheets issued under the sheet numbered dh: kind 1, number dh
// followed by "-", joined with formula and customer; rq as yyyy-mm-dd text.
bool attachedDosingSheets(QSqlDatabase db, const Dialect &dialect, const QString &dh,
                          QList<QVariantMap> *out, QString *error = nullptr);

// --- Saving, inside a transaction the caller holds (see SheetTransaction).
// Text columns left empty are written as empty text, never without value.

// Inserts a header with rq the server's time; columns are taken from the
// given row (the key, joined columns and anything not in gydxxb ignored).
// The key the database gave this insert goes to *gydid; *keyMissing tells a
// statement that ran but gave no key from one that failed.
bool insertHeader(QSqlDatabase db, const Dialect &dialect, const QVariantMap &header,
                  const QStringList &columns, qint64 *gydid, QString *error = nullptr, bool *keyMissing = nullptr);
// Updates the given columns of header gydid, with rq and mdate the server's
// time and myhid the operator. Fixed columns are refused. A header that is
// not found counts as failure.
bool updateHeader(QSqlDatabase db, const Dialect &dialect, qint64 gydid, const QVariantMap &header,
                  const QStringList &columns, qint64 myhid, QString *error = nullptr);
bool deleteLines(QSqlDatabase db, qint64 gydid, QString *error = nullptr);
bool insertLine(QSqlDatabase db, qint64 gydid, const SheetLine &line, int gylb, QString *error = nullptr);
// A line of a save with its stage.
struct StoredLine {
    SheetLine line;
    int gylb = 0;
};
// The lines of a save, inserted as few multi-row inserts as the dialect
// allows (a chunk of chunkRows() lines each) in the order given, so the key
// keeps that order; or one line at a time.
class LineInsert {
public:
    LineInsert(QSqlDatabase db, int chunkRows);
    // The most lines one statement of the dialect carries.
    static int chunkRows(const Dialect &dialect);
    int chunkRows() const { return m_chunkRows; }
    // Lines [from, from + count) of lines as one statement.
    bool insertChunk(qint64 gydid, const QList<StoredLine> &lines, qsizetype from, int count,
                     QString *error = nullptr);
    bool insert(qint64 gydid, const SheetLine &line, int gylb, QString *error = nullptr);

private:
    QSqlQuery *prepared(int rows, QString *error);

    QSqlDatabase m_db;
    int m_chunkRows = 1;
    // Statements prepared by their number of rows.
    std::list<std::pair<int, QSqlQuery>> m_queries;
};

// Which stored lines a save keeps: lines with a model; those whose amount
// reads as 0 only with keepZero (op9 1 on process sheets; never on others).
bool lineIsStored(const SheetLine &line, bool keepZero);

// begin / commit / rollback on one connection, through the dialect. Rolls
// back when it goes out of scope uncommitted.
class SheetTransaction {
public:
    SheetTransaction(QSqlDatabase db, const Dialect &dialect);
    ~SheetTransaction();
    SheetTransaction(const SheetTransaction &) = delete;
    SheetTransaction &operator=(const SheetTransaction &) = delete;

    bool begin(QString *error = nullptr);
    // A failed commit is rolled back and reported.
    bool commit(QString *error = nullptr);
    void rollback();
    bool active() const { return m_active; }

private:
    QSqlDatabase m_db;
    const Dialect &m_dialect;
    bool m_active = false;
};

} // namespace rv::sheets
