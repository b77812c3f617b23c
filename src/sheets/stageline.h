#pragma once
// The lines of one stage under the stage-line editor: materials added and
// removed, each edited line's production amount computed, and on
// confirmation the caller's lines of that stage replaced.
#include "core/decimal.h"
#include "core/outcome.h"
#include "sheets/sheetmodel.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QVariantMap>

namespace rv::sheets {

// The refusal of a negative amount (basic or production amount) or, with
// factor, of a negative factor.
Outcome negativeRefusal(bool factor);

class StageLine {
public:
    enum class MaterialClass { Dye = 0, Auxiliary = 1 };

    // flb_gyd starts with the eight edited fields of every caller line.
    StageLine(const QString &stageText, const StageLines &callerLines, const QString &weight, int kind = 0);

    QString stageText() const { return m_stage; }
    int kind() const { return m_kind; }
    QString weight() const { return m_weight; }
    // Titles of the follow-up editor: dyes and auxiliaries, with a class choice.
    bool offersDyes() const;

    // flxxb_gyd: every material by number when dyes are offered, else the auxiliaries.
    bool readMaterials(QSqlDatabase db, QString *error = nullptr);
    const QList<QVariantMap> &materials() const { return m_materials; }
    // Indexes of the materials whose bh1, bh, mc, joined, contain the trimmed
    // text (case-blind), of the class when dyes are offered.
    QList<int> findMaterials(const QString &text, MaterialClass cls) const;

    // Appends the material as a new line; false when a line holds it already.
    bool add(int material);
    void remove(int line);
    // Basic amount and factor as typed; the line's amount is computed again.
    void setBasic(int line, const QString &text);
    void setFactor(int line, const QString &text);
    // b x f x w (x 10 for "其它材料"), two decimals.
    void recompute(int line);

    const StageLines &lines() const { return m_lines; }
    // Replaces every caller line with the edited lines (eight fields only).
    void applyTo(StageLines &caller) const;

    // At most eight characters of digits, blanks, signs and a decimal point.
    static bool basicAccepted(const QString &text);

    // Refused at the first line whose basic amount or factor is negative:
    // the focus on the line grid (lines), at its row and column (jbyl or zk).
    Outcome check() const;

private:
    static SheetLine edited(const SheetLine &from);

    QString m_stage;
    QString m_weight;
    int m_kind;
    StageLines m_lines;
    QList<QVariantMap> m_materials;
};

// The line list over the editor's lines: basic amount and factor editable.
class StageLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Model, Name, Unit, Basic, Factor, Amount, ColumnCount };
    explicit StageLineModel(StageLine &edit, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    void reset();

private:
    StageLine &m_edit;
};

} // namespace rv::sheets
