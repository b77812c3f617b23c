#pragma once
// Auxiliary presets: named sets of auxiliaries with basic amounts, one set per
// stage name and preset name, kept in fljsbN. The lists and the deletion of the
// preset window, and the lookups of the sheet editors. The editor's working
// lines and save are PresetEditor (masterdata/preseteditor).
#include "core/outcome.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace rv::masterdata {

// One preset: its stage name gx and preset name lx.
struct PresetName {
    QString gx, lx;
    bool operator==(const PresetName &o) const { return gx == o.gx && lx == o.lx; }
};

// A material as the preset lists show it, with the line's amount sl.
struct PresetLine {
    QVariant clid;
    QString bh, mc, dw, sl;
};

// The preset rows of fljsbN as Presets and PresetEditor read and write them.
namespace presettable {

inline const QString kGx = QStringLiteral("gx"), kLx = QStringLiteral("lx"), kClid = QStringLiteral("clid"),
                     kBh = QStringLiteral("bh"), kMc = QStringLiteral("mc"), kDw = QStringLiteral("dw"),
                     kSl = QStringLiteral("sl");

// Stored names are compared trimmed: a preset kept as "D " is the preset "D"
// on every engine (SQL Server pads comparisons, PostgreSQL and SQLite do not).
inline const QString kPairWhere = QStringLiteral("LTRIM(RTRIM(gx)) = :gx AND LTRIM(RTRIM(lx)) = :lx");

QVariantMap pairParams(const PresetName &p);

// The preset's rows with their materials; auxiliariesOnly keeps class 1.
bool readLines(const PresetName &preset, bool auxiliariesOnly, QList<PresetLine> *out, QString *error);

// A read that failed, with the driver's text.
Outcome readFailed(const QString &error);

} // namespace presettable

class Presets {
public:
    // The stage names the sheet editors look presets up by, in tab order.
    static const QStringList &sheetStages();

    // cx_fljlb: the distinct pairs, ordered by stage name, then preset name.
    static Outcome names(QList<PresetName> *out);
    // fljs_cx: the lines of one preset whose material exists and is an auxiliary.
    static Outcome lines(const PresetName &preset, QList<PresetLine> *out);
    // Deletes every row of the preset, in one statement.
    static Outcome remove(const PresetName &preset);
    // The question asked before a deletion.
    static QString deleteQuestion(const PresetName &preset);
    // Refusal of 修改 and 删除 when no preset is current.
    static QString noPresetText();

    // gxb_jsadd: the stage names in the table's order.
    static bool stages(QStringList *out, QString *error = nullptr);
    // The rows of the pair counted in the database.
    static bool count(const PresetName &preset, int *n, QString *error = nullptr);

    // For the sheet editors. The distinct preset names of each of the seven
    // sheet stages, ascending, read with one statement; a stage without
    // presets maps to an empty list.
    static bool namesByStage(QHash<QString, QStringList> *out, QString *error = nullptr);
    // The lines a sheet stage takes from the preset, in the order read: the
    // material's clid, dw, clmc (name), clbh1 (number), clbh (model), jbyl (the
    // preset's amount) and zk "1". Rows whose material is gone drop out.
    static bool sheetLines(const QString &gx, const QString &lx, QList<QVariantMap> *out,
                           QString *error = nullptr);
};

} // namespace rv::masterdata
