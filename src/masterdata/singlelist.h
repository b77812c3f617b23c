#pragma once
// The three lists of one text column each: fabric compositions (blcf),
// finished colours (cpys) and product names (cpxx).
#include "masterdata/gridlist.h"

namespace rv::masterdata {

enum class ListKind { Composition, Colour, Product };

struct ListDef {
    const char *table;
    const char *alias;   // working copy
    const char *column;  // the text column
    const char *caption; // column caption, also the delete question's label
    const char *title;   // window caption
    const char *right;   // right field of the operator
    bool returnsText;    // choosing returns the text instead of the key
};

const ListDef &listDef(ListKind kind);

class SingleList : public GridList {
public:
    explicit SingleList(ListKind kind);

    ListKind kind() const { return m_kind; }
    const ListDef &def() const { return listDef(m_kind); }

    QString formName() const override;
    QString caption(bool choose) const override;
    QString rightField() const override;
    QStringList shownColumns() const override;
    QString columnCaption(const QString &column) const override;
    bool enterChooses() const override { return m_kind == ListKind::Product; }
    bool saveEnablesChoose() const override { return m_kind == ListKind::Product; }

    int addRow() override;
    Outcome checkDelete(int row, QString *question) const override;
    // Drops the rows left without text (all of them, also those the filter
    // hides and those not read yet), then stores.
    Outcome save(int currentRow) override;
    QVariant chosen(int row) const override;

protected:
    QStringList searchValues(int row) const override;
    bool keptInView(int row) const override;
    QStringList trimmedColumns() const override { return shownColumns(); }

private:
    ListKind m_kind;
};

} // namespace rv::masterdata
