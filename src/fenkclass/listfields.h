#pragma once
// A list's columns defined once, in one table: the field, the expression its
// statement selects for it and the grid column that shows it. The statement
// selects the fields with an expression in the table's order, and the grid
// shows those with a caption in the same order; a list that keeps its rows
// by field keeps them in that order too.
#include <QList>
#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

class QTableView;

namespace rv {

struct ListField {
    const char *name;              // the field; the statement's name for its expression
    const char *select = nullptr;  // the expression selected; null: worked out per row
    const char *caption = nullptr; // the grid's caption (UTF-8); null: no grid column
    int width = 0;                 // the grid column's width; 0: the grid's own
    bool right = false;            // the grid column's cells at the right (amounts)
    const char *title = nullptr;   // an export's title, where it is not the caption
};
using ListFields = std::span<const ListField>;

// The field's place in the table; a name that is not there does not compile.
consteval int fieldAt(ListFields fields, std::string_view name)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (name == fields[i].name)
            return int(i);
    throw "not a field of the list";
}

// The field's place in the select list.
consteval int selectedAt(ListFields fields, std::string_view name)
{
    int at = 0;
    for (const ListField &f : fields) {
        if (name == f.name)
            return f.select ? at : throw "not selected";
        if (f.select)
            ++at;
    }
    throw "not a field of the list";
}

// The field's place in the table, and in the select list, by its name; -1
// when it is not there.
int fieldIndex(ListFields fields, const QString &name);
int selectedIndex(ListFields fields, const QString &name);
QStringList fieldNames(ListFields fields);

// The select list: each expression, named for its field where it is not
// the field's column already ("g.dh AS gydh").
QString selectList(ListFields fields);

// The fields of the grid columns in their order, their names and captions.
QList<int> gridFields(ListFields fields);
QStringList gridNames(ListFields fields);
QStringList gridCaptions(ListFields fields);
// The grid column of the field; -1 when it has none.
int gridColumn(ListFields fields, const QString &name);
// The widths of the grid columns that have one.
void setGridWidths(QTableView *grid, ListFields fields);

} // namespace rv
