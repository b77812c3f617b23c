#pragma once
// What the program hands to the desktop's "open with the associated program".
#include <QString>
#include <QUrl>

namespace rv {

// The address to open for a link or path, or an empty QUrl when it must not
// be opened: only http(s) addresses and existing documents that are not
// programs (no execute bit, no executable or script type, after following
// links). Anyone who can write a database row can set such a link.
QUrl openableTarget(const QString &pathOrUrl);

// The same for a link that someone else wrote (a notice's): http(s)
// addresses, and existing files that openableTarget accepts and whose type
// is a document or a picture (pdf, txt, doc, docx, xls, xlsx, ppt, pptx, odt,
// ods, odp, rtf, csv, png, jpg, jpeg, gif, bmp, tif, tiff); empty for any
// other link, which is shown and never opened.
QUrl openableLink(const QString &pathOrUrl);

// Runs the desktop's opener (xdg-open) on the address and waits up to
// graceMs for it, this thread's events going on but for input: true when it
// ended well, or still runs the program it started; false when it could not
// start or ended with an error (no program for the document's type, say).
// The desktop's own "open" reports success as soon as the opener starts.
bool runOpener(const QString &opener, const QString &address, int graceMs);

} // namespace rv
