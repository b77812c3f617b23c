/*
 * Formats dates and reads them back from the forms a database value can take. stampOf reduces a
 * QDateTime, a QDate or a text to a Stamp of plain parts; readDateTime builds a QDateTime from
 * that, while the stored texts are written from it digit by digit. Unreadable input yields an
 * invalid or empty result.
 */
#include "core/dates.h"

#include <QVariant>

namespace rv {

QString dateText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateTimeText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString stampText(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QDateTime latestTime()
{
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
}

namespace {

// A date with its time of day, from its parts.
struct Stamp {
    QDate date;
    // Midnight, because a default QTime is invalid and would make a date without a time fail
    // valid().
    QTime time{0, 0};
    bool valid() const { return date.isValid() && time.isValid(); }
};

// n digits at s[at], or -1.
int digits(QStringView s, qsizetype at, int n)
{
    // The caller must have checked that s reaches at + n; there is no bounds test here.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = s[at + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// yyyy-MM-dd, then " HH:mm" or "THH:mm", then ":ss"; what follows (a
// fraction, a zone) is not read.
Stamp readStamp(QStringView s)
{
    s = s.trimmed();
    Stamp out;
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return {};
    out.date = QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    // The time needs two-digit hours: "2026-12-26 8:30" has 15 characters, so it keeps midnight.
    if (s.size() >= 16 && (s[10] == u' ' || s[10] == u'T') && s[13] == u':') {
        const int seconds = s.size() >= 19 && s[16] == u':' ? digits(s, 17, 2) : 0;
        // 99 is out of range for seconds, so "2026-12-26 08:30:x5" is refused as a whole instead
        // of losing its seconds.
        out.time = QTime(digits(s, 11, 2), digits(s, 14, 2), seconds < 0 ? 99 : seconds);
    }
    return out.valid() ? out : Stamp{};
}

Stamp stampOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? Stamp{dt.date(), dt.time()} : Stamp{};
    }
    if (value.typeId() == QMetaType::QDate)
        return Stamp{value.toDate()};
    return readStamp(value.toString());
}

void putDigits(QChar *&out, int v, int n)
{
    // Filled from the right, with leading zeros: 7 in two places gives "07". The pointer then
    // moves past the field.
    for (int i = n - 1; i >= 0; --i, v /= 10)
        out[i] = QChar(u'0' + v % 10);
    out += n;
}

QString stampText(const Stamp &st, bool withTime)
{
    // QDate accepts negative years, and digits() gives -1 for a year such as "abcd"; the range
    // test turns that into an empty text and keeps the year to four places.
    if (!st.valid() || st.date.year() < 0 || st.date.year() > 9999)
        return {};
    // Prefilled with dashes, so the date separators are already in place and ++p just steps over
    // them.
    QString text(withTime ? 19 : 10, QChar(u'-'));
    QChar *p = text.data();
    putDigits(p, st.date.year(), 4);
    ++p;
    putDigits(p, st.date.month(), 2);
    ++p;
    putDigits(p, st.date.day(), 2);
    if (withTime) {
        *p++ = QChar(u' ');
        putDigits(p, st.time.hour(), 2);
        *p++ = QChar(u':');
        putDigits(p, st.time.minute(), 2);
        *p++ = QChar(u':');
        putDigits(p, st.time.second(), 2);
    }
    return text;
}

} // namespace

QDateTime readDateTime(const QVariant &value)
{
    // Returned as it is, which keeps its time zone; a Stamp has none.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const Stamp st = stampOf(value);
    return st.valid() ? QDateTime(st.date, st.time) : QDateTime();
}

QString storedDateText(const QVariant &value)
{
    return stampText(stampOf(value), false);
}

QString storedDateTimeText(const QVariant &value)
{
    return stampText(stampOf(value), true);
}

QString weekdayText(const QDate &d)
{
    static const char16_t *names[] = {u"星期一", u"星期二", u"星期三", u"星期四",
                                      u"星期五", u"星期六", u"星期日"};
    if (!d.isValid())
        return {};
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday: 2026-12-26 gives 6, hence index 5, 星期六.
    return QString::fromUtf16(names[d.dayOfWeek() - 1]);
}

} // namespace rv
