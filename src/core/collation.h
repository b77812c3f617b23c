#pragma once
// Sorting names as a Chinese user reads a list: by pinyin, through the
// collation of the simplified-Chinese locale.
#include <QStringList>

namespace rv {

bool pinyinLess(const QString &a, const QString &b);
void sortPinyin(QStringList &names);

} // namespace rv
