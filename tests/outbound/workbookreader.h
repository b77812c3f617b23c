#pragma once
// A written workbook read back by an independent reader (libfreexl).
#include "core/decimal.h"

#include <QFile>
#include <QStringList>

#include <freexl.h>

namespace workbookreader {

// Every cell of the first sheet, a row as "a|b|c"; numbers as exact decimals
// with a "#" in front.
inline QStringList readBack(const QString &path, QString *sheet)
{
    const void *h = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &h) != FREEXL_OK)
        return {QStringLiteral("<not readable>")};
    const char *name = nullptr;
    freexl_get_worksheet_name(h, 0, &name);
    *sheet = QString::fromUtf8(name);
    freexl_select_active_worksheet(h, 0);
    unsigned rows = 0;
    unsigned short columns = 0;
    freexl_worksheet_dimensions(h, &rows, &columns);
    QStringList out;
    for (unsigned r = 0; r < rows; ++r) {
        QStringList cells;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            freexl_get_cell_value(h, r, c, &v);
            if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                cells << QString::fromUtf8(v.value.text_value);
            else if (v.type == FREEXL_CELL_INT)
                cells << QStringLiteral("#%1").arg(v.value.int_value);
            else if (v.type == FREEXL_CELL_DOUBLE)
                cells << QLatin1Char('#') + rv::Decimal::fromDouble(v.value.double_value).toString();
            else
                cells << QStringLiteral("<%1>").arg(v.type);
        }
        out << cells.join(QLatin1Char('|'));
    }
    freexl_close(h);
    return out;
}

} // namespace workbookreader
