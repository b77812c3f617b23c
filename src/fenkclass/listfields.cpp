#include "fenkclass/listfields.h"

#include <QTableView>

namespace rv {

int fieldIndex(ListFields fields, const QString &name)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (name == QLatin1String(fields[i].name))
            return int(i);
    return -1;
}

int selectedIndex(ListFields fields, const QString &name)
{
    int at = 0;
    for (const ListField &f : fields) {
        if (name == QLatin1String(f.name))
            return f.select ? at : -1;
        if (f.select)
            ++at;
    }
    return -1;
}

QStringList fieldNames(ListFields fields)
{
    QStringList names;
    for (const ListField &f : fields)
        names << QString::fromLatin1(f.name);
    return names;
}

QString selectList(ListFields fields)
{
    QStringList items;
    for (const ListField &f : fields) {
        if (!f.select)
            continue;
        const std::string_view expr = f.select, name = f.name;
        const bool named = expr == name
            || (expr.size() > name.size() && expr.ends_with(name) && expr[expr.size() - name.size() - 1] == '.');
        items << (named ? QString::fromUtf8(f.select)
                        : QString::fromUtf8(f.select) + QStringLiteral(" AS ") + QString::fromLatin1(f.name));
    }
    return items.join(QStringLiteral(", "));
}

QList<int> gridFields(ListFields fields)
{
    QList<int> out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].caption)
            out << int(i);
    return out;
}

QStringList gridNames(ListFields fields)
{
    QStringList out;
    for (const int i : gridFields(fields))
        out << QString::fromLatin1(fields[i].name);
    return out;
}

QStringList gridCaptions(ListFields fields)
{
    QStringList out;
    for (const int i : gridFields(fields))
        out << QString::fromUtf8(fields[i].caption);
    return out;
}

int gridColumn(ListFields fields, const QString &name)
{
    return int(gridFields(fields).indexOf(fieldIndex(fields, name)));
}

void setGridWidths(QTableView *grid, ListFields fields)
{
    const QList<int> shown = gridFields(fields);
    for (int c = 0; c < shown.size(); ++c)
        if (const int w = fields[shown.at(c)].width; w > 0)
            grid->setColumnWidth(c, w);
}

} // namespace rv
