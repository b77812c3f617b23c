/*
 * Runs three one-column master lists with one class, whose differences sit in a table of
 * definitions chosen by the list kind. The overrides hand that table's names and captions to
 * GridList, which does the common work. A new row starts without text and stays in view until it
 * is filled; saving drops the rows still blank before storing the rest.
 */
#include "masterdata/singlelist.h"
#include "core/forms.h"

#include <QPersistentModelIndex>

namespace rv::masterdata {

const ListDef &listDef(ListKind kind)
{
    // Indexed by the enum value, so the entries must stay in the order of ListKind.
    static const ListDef defs[] = {
        {"blcfb", "blcfb_gl", "blcf", "布料成份", " 布料成份", "a4", false},
        {"cpysb", "cpysb_gl", "cpys", "成品颜色", "成品颜色", "a5", false},
        {"cpxxb", "cpxxb_gl", "cpmc", "成品名称", "品名管理", "a6", true},
    };
    return defs[int(kind)];
}

// Calls listDef(kind) rather than def(), because m_kind is not yet set while the base class is
// being constructed.
SingleList::SingleList(ListKind kind)
    : GridList(QString::fromUtf8(listDef(kind).alias), QString::fromUtf8(listDef(kind).table), {})
    , m_kind(kind)
{
}

QString SingleList::formName() const
{
    switch (m_kind) {
    case ListKind::Composition:
        return forms::Compositions;
    case ListKind::Colour:
        return forms::Colours;
    case ListKind::Product:
        break;
    }
    return forms::Products;
}

QString SingleList::caption(bool) const
{
    return QString::fromUtf8(def().title);
}

QString SingleList::rightField() const
{
    return QString::fromUtf8(def().right);
}

QStringList SingleList::shownColumns() const
{
    return {QString::fromUtf8(def().column)};
}

QString SingleList::columnCaption(const QString &) const
{
    return QString::fromUtf8(def().caption);
}

QStringList SingleList::searchValues(int row) const
{
    return {text(row, QString::fromUtf8(def().column))};
}

// True for a row whose text is blank, such as one just appended by addRow().
bool SingleList::keptInView(int row) const
{
    return trimmed(row, QString::fromUtf8(def().column)).isEmpty();
}

int SingleList::addRow()
{
    return m_copy.appendRow();
}

// The question is filled in only for a real row; with a negative row it stays as the caller passed
// it.
Outcome SingleList::checkDelete(int row, QString *question) const
{
    if (row >= 0)
        *question = deleteQuestion(QString::fromUtf8(def().caption) + QLatin1Char(':'),
                                   text(row, QString::fromUtf8(def().column)));
    return {};
}

Outcome SingleList::save(int currentRow)
{
    // The drops cover every row.
    m_copy.fetchAll();
    // Follows the current row through the deletions: if row 3 is current and blank row 1 goes, it
    // ends at 2. If the current row itself is dropped, it becomes invalid and store() gets -1.
    const QPersistentModelIndex current = m_copy.index(currentRow, 0);
    const QString column = QString::fromUtf8(def().column);
    // Runs from the end so that a deletion shifts only rows already checked.
    for (int r = m_copy.rows() - 1; r >= 0; --r)
        if (trimmed(r, column).isEmpty())
            m_copy.deleteRow(r);
    return store(current.isValid() ? current.row() : -1, saveFailedText());
}

QVariant SingleList::chosen(int row) const
{
    // For product names the caller gets the text, and an empty string when no row is chosen; the
    // other lists leave the choice to GridList.
    if (def().returnsText)
        return row < 0 ? QString() : text(row, QString::fromUtf8(def().column));
    return GridList::chosen(row);
}

} // namespace rv::masterdata
