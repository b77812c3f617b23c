#include "core/collation.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace rv {

namespace {

const QCollator &chinese()
{
    static const QCollator c(QLocale(QLocale::Chinese, QLocale::China));
    return c;
}

} // namespace

bool pinyinLess(const QString &a, const QString &b)
{
    const int c = chinese().compare(a, b);
    // Names the collation holds equal keep a stable order by code point.
    return c != 0 ? c < 0 : a < b;
}

void sortPinyin(QStringList &names)
{
    std::sort(names.begin(), names.end(), pinyinLess);
}

} // namespace rv
