#pragma once
// Opening a window unless one of the same name is open, and the registry of
// the forms that can be opened by name.
#include <QVariant>
#include <QWidget>
#include <functional>

namespace rv {

// Builds and shows a form with the given arguments (0 to 3 of them); the form
// is responsible for its own opening steps. It may return null (nothing opened).
using FormFactory = std::function<QWidget *(const QVariantList &args)>;

void registerForm(const QString &formName, FormFactory factory);
bool hasForm(const QString &formName);

// Keeps track of an open window under its window name (its objectName).
void trackWindow(QWidget *window);
// The open window of that name, compared without regard to case; null when none.
QWidget *findWindow(const QString &windowName);

// Arguments left out or holding true/false count as absent.
QVariant absent();

// p1, p2 and the window name as the open-or-activate rule passes them on:
// all three, p1 and p2, p1 alone, or nothing.
QVariantList formArguments(const QVariant &p1, const QVariant &p2, const QVariant &windowName);

// Brings an open window of that name to the front, or opens the form. Returns
// the window, or null when nothing was opened (unknown form, or a form that did
// not open). An unknown form name is reported to the operator.
QWidget *doform(const QString &formName, const QVariant &p1 = absent(), const QVariant &p2 = absent(),
                const QVariant &windowName = absent());

// Brings a window to the front (an MDI child through its sub-window).
void activateWindowOf(QWidget *w);

} // namespace rv
