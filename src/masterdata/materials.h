#pragma once
// Dyes (ylxx) and auxiliaries (flxx): the rows of clxxb of one class.
#include "masterdata/gridlist.h"

namespace rv::masterdata {

enum class MaterialKind { Dye = 0, Auxiliary = 1 };

class Materials : public GridList {
public:
    explicit Materials(MaterialKind kind);

    MaterialKind kind() const { return m_kind; }
    bool dyes() const { return m_kind == MaterialKind::Dye; }

    QString formName() const override;
    QString caption(bool choose) const override;
    QString rightField() const override;
    QStringList shownColumns() const override;
    QString columnCaption(const QString &column) const override;
    QStringList upperColumns() const override;
    QString nextRowColumn() const override { return QStringLiteral("bz"); }
    bool modifyDisablesChoose() const override { return dyes(); }
    bool saveEnablesChoose() const override { return dyes(); }
    // The two-step divider and the separator of the dyes.
    bool lockedRow(int row) const override;

    // A trimmed model "*" (two-step divider) or "-" (separator).
    static bool isMarker(const QString &model);
    // The model an auxiliary gets from its name: the first 16 columns of the
    // trimmed name, a double-byte character counting two; a character that
    // would straddle column 16 is left out.
    static QString modelFromName(const QString &name);
    // Formula lines that use the material; false when they cannot be counted.
    static bool usageCount(const QVariant &clid, int *count, QString *error = nullptr);

    int addRow() override;
    Outcome checkDelete(int row, QString *question) const override;
    Outcome save(int currentRow) override;

protected:
    QStringList trimmedColumns() const override
    {
        return {QStringLiteral("bh1"), QStringLiteral("bh"), QStringLiteral("mc"), QStringLiteral("dw")};
    }
    QStringList searchValues(int row) const override;
    bool keptInView(int row) const override;

private:
    QString usageLabel() const;
    // A refusal when a stored row left without its key fields may not go.
    Outcome dropCheck(int row) const;
    Outcome saveDyes(int currentRow);
    Outcome saveAuxiliaries(int currentRow);

    MaterialKind m_kind;
};

} // namespace rv::masterdata
