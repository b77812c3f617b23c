#include "core/encrypt.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace rv {

namespace {

// Complement constant: 128, so that every printable ASCII code (32..126)
// becomes a number from 2 to 96, written as two digits.
constexpr int kComplement = 128;
constexpr int kBlock = 45;

QString digits(int count)
{
    QString s;
    auto *rng = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        s += QChar(u'0' + rng->bounded(10));
    return s;
}

QString filler()
{
    static const char alnum[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s(QLatin1Char('_'));
    auto *rng = QRandomGenerator::system();
    while (s.size() < kBlock)
        s += QLatin1Char(alnum[rng->bounded(int(sizeof(alnum) - 1))]);
    return s;
}

bool refused(const QString &text)
{
    return text.contains(QLatin1Char('_')) || text.contains(QLatin1Char('\''));
}

} // namespace

QString encrypt(const QString &input, bool direction)
{
    return encrypt(input, direction, QTime::currentTime().second());
}

QString encrypt(const QString &input, bool direction, int seconds)
{
    if (refused(input))
        return {};
    const QString text = input.trimmed();
    if (direction) {
        if (text.size() < 3)
            return {};
        const QString block = (text.left(kBlock) + filler()).left(kBlock);
        QString body;
        for (QChar c : block) {
            int v = kComplement - int(c.unicode());
            // Codes outside printable ASCII do not fit two digits; they are kept
            // modulo 100 so the form stays 100 digits (they do not come back).
            v = ((v % 100) + 100) % 100;
            body += QString::number(v).rightJustified(2, QLatin1Char('0'));
        }
        return digits(5) + body + QString::number(qBound(0, seconds, 59)).rightJustified(2, QLatin1Char('0')) + digits(3);
    }
    if (text.size() != 100)
        return {};
    const QString rest = text.mid(5);
    QString out;
    for (int i = 0; i < rest.size(); i += 2) {
        const int v = rest.mid(i, 2).toInt();
        out += QChar(char16_t(kComplement - v));
    }
    const int mark = out.indexOf(QLatin1Char('_'));
    if (mark >= 0)
        out.truncate(mark);
    return out;
}

bool canScramble(const QString &text)
{
    if (text != text.trimmed() || text.size() < 3 || text.size() > 44 || refused(text))
        return false;
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

namespace {

// Every scrambled form is 100 decimal digits; a plain value of 100 other
// characters (a long file path) is not one.
bool isScrambledForm(const QString &t)
{
    if (t.size() != 100)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString storedName(const QString &stored)
{
    const QString t = stored.trimmed();
    return isScrambledForm(t) ? encrypt(t, false) : t;
}

QString storableName(const QString &plain)
{
    const QString t = plain.trimmed();
    return canScramble(t) ? encrypt(t, true) : t;
}

} // namespace rv
