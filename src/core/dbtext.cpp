/*
 * Measures, cuts and pads texts by column width instead of by character count, with charWidth as
 * the common rule.
 */
#include "core/dbtext.h"

namespace rv {

namespace {
int charWidth(QChar c)
{
    return c.unicode() < 0x80 ? 1 : 2;
}
} // namespace

int dbWidth(const QString &text)
{
    int w = 0;
    // A surrogate pair is counted once, at its high half, so it takes two columns.
    for (QChar c : text)
        if (!c.isLowSurrogate())
            w += charWidth(c);
    return w;
}

QString dbLeft(const QString &text, int columns)
{
    QString out;
    int w = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isLowSurrogate())
            continue;
        const int cw = charWidth(c);
        // Stops at the first character that does not fit: "a中b" cut to 2 columns gives "a", not
        // "ab".
        if (w + cw > columns)
            break;
        out += c;
        if (c.isHighSurrogate() && i + 1 < text.size())
            out += text[i + 1];
        w += cw;
    }
    return out;
}

QString dbPadRight(const QString &text, int columns)
{
    const int w = dbWidth(text);
    // "中a" is 3 columns wide, so padding to 5 adds two blanks.
    return w >= columns ? text : text + QString(columns - w, QLatin1Char(' '));
}

QString dbPadLeft(const QString &text, int columns)
{
    const int w = dbWidth(text);
    return w >= columns ? text : QString(columns - w, QLatin1Char(' ')) + text;
}

} // namespace rv
