#pragma once
// Auxiliary presets: named sets of auxiliaries with basic amounts, one set per
// stage name and preset name, kept in fljsbN. The lists and the deletion of the
// preset window, the editor's working lines and save, and the lookups of the
// sheet editors.
#include "masterdata/masterlist.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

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

// The amount's digit positions.
constexpr int presetAmountDigits = 8;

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

// flxxb_jsadd: every auxiliary by key, read as the grid shows them; the
// model, name and unit shown.
class AuxiliaryRows : public KeyedRows {
    Q_OBJECT
public:
    explicit AuxiliaryRows(QObject *parent = nullptr);
    bool read(QString *error = nullptr);
    // The held row as a line (sl left empty).
    PresetLine line(int row) const;
};

// The preset editor's state: the preset opened (l_gx, l_lx, empty for a new
// one), the choices it offers and its working lines (fljs_add).
class PresetEditor {
public:
    explicit PresetEditor(const PresetName &opened = {});

    bool isNew() const { return m_opened.gx.isEmpty() && m_opened.lx.isEmpty(); }
    const PresetName &opened() const { return m_opened; }
    QString caption() const;

    // Reads the stage names, the auxiliaries and, for an edit, the preset's
    // lines (materials of any class that still exist).
    Outcome load();
    const QStringList &stageNames() const { return m_stages; }
    AuxiliaryRows &auxiliaries() { return m_auxiliaries; }
    const QList<PresetLine> &lines() const { return m_lines; }

    // Takes the auxiliary of that held row of auxiliaries(); a material already
    // among the lines is not added again. Returns the line's row, -1 for none.
    int add(int auxiliaryRow);
    // Removes the line; returns the row that becomes current (-1 for none).
    int remove(int row);
    // The amount as typed: at most eight digits; false (and unchanged) otherwise.
    bool setAmount(int row, const QString &text);
    static bool amountAccepted(const QString &text);

    // "确定": the checks, then one transaction that replaces the preset.
    // A refusal or failure leaves the lines as they were; on success saved()
    // turns true (l_rnt 1).
    Outcome save(const QString &stage, const QString &name);
    bool saved() const { return m_saved; }

private:
    PresetName m_opened;
    QStringList m_stages;
    AuxiliaryRows m_auxiliaries;
    QList<PresetLine> m_lines;
    bool m_saved = false;
};

} // namespace rv::masterdata
