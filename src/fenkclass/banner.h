#pragma once
// The title banner at the top of a window.

class QLabel;
class QString;
class QWidget;

namespace rv {

// Large bold text in the windows' title colour, centred, named "banner".
QLabel *titleBanner(const QString &text, QWidget *parent);

} // namespace rv
