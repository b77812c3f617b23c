#pragma once
// The preset editor (ysfl_add): the preset opened, the choices it offers, its
// working lines and their save into fljsbN.
#include "masterdata/masterlist.h"
#include "masterdata/presets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace rv::masterdata {

// The amount's digit positions.
constexpr int presetAmountDigits = 8;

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
