#pragma once
// The printer setup block of a layout decides the paper:
// PAPERSIZE 9 A4, 11 A5, any other standard paper by its Windows number, a
// paper form's number (256 up) of the printer; PAPERWIDTH/PAPERLENGTH in
// tenths of a millimetre when the number names no paper; ORIENTATION 1
// landscape. Without a block, or when it names no paper, the layout's page.
#include "report/reportlayout.h"

#include <QMap>
#include <QPageLayout>
#include <QPageSize>

namespace rv::report {

class PrinterSystem;

// KEY=value lines; keys upper-cased, blanks around them dropped.
QMap<QString, QString> parsePrinterSetup(const QString &block);

struct PaperChoice {
    QPageSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString warning; // set when the block names a paper that cannot be found

    QSizeF paperMm() const; // as the sheet lies
};

// printer: the printer the report goes to; paper forms are looked up on the
// block's DEVICE first, then on that printer.
PaperChoice choosePaper(const Layout &layout, const QString &printer, const PrinterSystem &printers);

} // namespace rv::report
