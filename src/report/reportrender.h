#pragma once
// Draws paginated documents on a painter, a PDF file or a printer.
#include "report/paginator.h"

class QPainter;
class QPrinter;

namespace rv::report {

// Draws one page; the painter's origin is the paper's top-left corner and its
// device has dpiX by dpiY dots per inch.
void drawPage(QPainter &painter, const Page &page, qreal dpiX, qreal dpiY);

// Draws every page on an open printer (a QPrinter of any output format).
bool drawDocument(QPrinter &printer, const Document &doc, QString *error);

bool writePdf(const Document &doc, const QString &path, QString *error);

// The installed printer a print goes to: the named one (any case), or the
// printer in use for an empty name; empty with the operator's message when
// there is none.
QString installedPrinter(const QString &printerName, QString *error);

// Prints on the named printer with no dialog; an empty name prints on the
// printer in use. A named printer becomes the printer in use.
bool printDocument(const Document &doc, const QString &printerName, QString *error);

// Sets paper and orientation of the printer, paper corner as origin.
void setupPrinter(QPrinter &printer, const Document &doc);

} // namespace rv::report
