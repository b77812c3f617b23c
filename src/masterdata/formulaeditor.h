#pragma once
// The formula editor pf_add: working copies of one formula header with its
// dyeing and pre-treatment lines, the lookup lists, the line operations and
// the save in one transaction. No widgets here; the window wires them. A
// refusal's focus names the box (sh, khbh, blcf, wd1, sj1, wd2, sj2) or grid
// (dyeGrid, preGrid, with the line and the column bh1, pfyl or zk).
#include "core/outcome.h"
#include "masterdata/formulas.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace rv::masterdata {

// One line of the editor: the material's columns and the amounts as text.
struct FormulaEditorLine {
    int clid = 0;
    QString bh1, bh, mc, dw;
    QString pfyl, zk = QStringLiteral("1"), sjyl;
    bool hasMaterial() const { return clid != 0; }
};

// A material of the lookup lists: clid, bh1, bh, mc, dw.
struct FormulaMaterial {
    int clid = 0;
    QString bh1, bh, mc, dw;
};

struct FormulaCustomer {
    int khid = 0;
    QString khbh, khmc;
};

class FormulaEditor {
public:
    // Opens the dye (DyeingLine) or auxiliary chooser with a find text; the
    // chosen clid, 0 for none.
    using Chooser = std::function<int(FormulaLineKind kind, const QString &findText)>;

    FormulaEditor();

    // 0 for a new formula. Refused when the formula or the lists cannot be
    // read, or the formula is gone.
    Outcome open(int pfid);
    int key() const { return m_pfid; }
    bool isNew() const { return m_pfid == 0; }
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    // Header: sh, khid, khbh, khmc, blcf, cpys, bz, wd1, sj1, wd2, sj2, wd3, sj3.
    QString field(const QString &name) const { return m_header.value(name).toString(); }
    void setField(const QString &name, const QString &value) { m_header.insert(name, value); }
    int customerKey() const { return m_header.value(QStringLiteral("khid")).toInt(); }

    // Lookup lists, read when the editor opens or starts the next formula.
    bool readLookups(QString *error = nullptr);
    bool readMaterials(QString *error = nullptr);
    bool readCompositions(QString *error = nullptr);
    bool readColours(QString *error = nullptr);
    // After the composition (blid) or colour (ysid) chooser: the list read
    // again, and a chosen row's text taken as blcf or cpys.
    bool takeListText(bool composition, int key, QString *error = nullptr);
    const QList<FormulaCustomer> &customers() const { return m_customers; }
    const QStringList &compositions() const { return m_compositions; }
    const QStringList &colours() const { return m_colours; }
    const QList<FormulaMaterial> &materials(FormulaLineKind kind) const
    {
        return kind == DyeingLine ? m_dyes : m_auxiliaries;
    }

    // Leaving the customer code box: trimmed, upper case, looked up among
    // the live customers. Unknown refuses with "没有这个客户编号".
    Outcome leaveCustomerCode(const QString &typed);
    // A customer from the name list or the chooser (0 empties).
    Outcome takeCustomer(int khid);

    // Lines of a kind, dyeing lines in their display order.
    const QList<FormulaEditorLine> &lines(FormulaLineKind kind) const { return kind == DyeingLine ? m_dyeing : m_pre; }
    void setAmount(FormulaLineKind kind, int row, const QString &column, const QString &text);
    // An empty line at the end; its row.
    int addLine(FormulaLineKind kind);
    // Removes the line; the row that becomes current, -1 when none is left.
    int removeLine(FormulaLineKind kind, int row);
    // Dyeing lines: one place up or down; the line's new row.
    int moveUp(int row);
    int moveDown(int row);
    // Appends the separator (the dye whose model is "-"); refused when the
    // dye table has none.
    Outcome addSeparator();

    // Leaving a number cell whose text was remembered on entry: the typed
    // lookup, opening the chooser when it does not find one material.
    void leaveNumber(FormulaLineKind kind, int row, const QString &remembered, const QString &typed);
    // Double-click or F3: the chooser without a find text; a chosen material
    // is taken and an empty line kept at the end.
    void chooseNumber(FormulaLineKind kind, int row);
    // Leaving an amount cell: the actual amount follows the base amount.
    void leaveAmount(FormulaLineKind kind, int row);
    // Leaving an amount cell (pfyl, zk) with its box's text: set and left.
    // A line without a material passed through with the text unchanged
    // stays as it is, so that it is dropped at the save, not refused.
    void enterAmount(FormulaLineKind kind, int row, const QString &column, const QString &text);

    // Some dyeing line carries the divider (number "*").
    bool twoStep() const;

    // Validates and saves in one transaction. A new formula's editor starts
    // the next formula after a save; a changed one is done (closeAfterSave).
    Outcome save();
    bool closeAfterSave() const { return !isNew(); }

private:
    void startNew();
    void emptyLine(FormulaEditorLine &line) const;
    void take(FormulaEditorLine &line, const FormulaMaterial &m) const;
    const FormulaMaterial *material(FormulaLineKind kind, int clid) const;
    QList<FormulaEditorLine> &linesOf(FormulaLineKind kind) { return kind == DyeingLine ? m_dyeing : m_pre; }
    Outcome validate();
    Outcome write();

    int m_pfid = 0;
    QVariantMap m_header;
    QList<FormulaEditorLine> m_dyeing, m_pre;
    QList<FormulaCustomer> m_customers;
    QStringList m_compositions, m_colours;
    QList<FormulaMaterial> m_dyes, m_auxiliaries;
    Chooser m_chooser;
};

} // namespace rv::masterdata
