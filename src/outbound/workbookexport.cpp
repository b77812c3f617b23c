/*
 * Wraps the workbook writer for the exports, turning its result into messages for the operator.
 * The limits named in the texts come from the report constants, so they follow the writer.
 */
#include "outbound/workbookexport.h"

namespace rv::outbound {

QString tooManyRows(int rows)
{
    return QStringLiteral("共有 %1 行数据,Excel 5.0 文件最多只能保存 %2 行,请缩小日期范围或输入查询内容后再导出!")
        .arg(rows)
        .arg(report::kWorkbookMaxRows);
}

QString cutNotice(int cutCells)
{
    // Nothing cut gives an empty text, which the caller can take as no notice.
    if (cutCells <= 0)
        return {};
    return QStringLiteral("有 %1 个单元格的文字超过 Excel 5.0 文件每格最多能保存的 %2 字节,超出部分已截去!")
        .arg(cutCells)
        .arg(report::kWorkbookMaxTextBytes);
}

Outcome writeExport(const QString &path, const QString &sheetName, const QStringList &titles,
                    const QList<QList<report::WorkbookCell>> &rows, int *cutCells)
{
    QString error;
    *cutCells = 0;
    if (!report::writeWorkbook(path, sheetName, titles, rows, &error, cutCells))
        return {QStringLiteral("导出数据失败,请检查是否打开了同名的Excel文件"), QStringLiteral("提示"), MsgIcon::Stop};
    return {};
}

} // namespace rv::outbound
