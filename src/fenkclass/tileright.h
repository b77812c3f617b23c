#pragma once
// The logged-in operator's rights as tiles, icons and menus read them.
#include <QString>
#include <QVariant>

namespace rv {

// 0, NULL, an empty text and false deny; every other value grants.
bool rightGranted(const QVariant &value);

// A tile's right: a number stands for itself; a text is read as an expression,
// a number or the name of a right field of the logged-in operator ("yhxxb.a2"
// or "a2"). NULL when no operator is logged in or the row has no such field.
QVariant rightValue(const QVariant &enabled2);

// Whether the logged-in operator holds the right field.
bool operatorHas(const QString &field);

} // namespace rv
