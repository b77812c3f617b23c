/*
 * Reads, rounds and prints exact decimals held as GMP fractions. Both parsers and fromDouble go
 * through scan, which builds a fraction from digit strings without passing through floating point;
 * toString builds on toFixed, and that on rounded. The private constructor reduces each fraction
 * to lowest terms, which the denominator tests in toInt and rounded depend on.
 */
#include "core/decimal.h"

#include <climits>
#include <cmath>
#include <string>

namespace rv {

namespace {

// n must not be negative, as the cast would turn it into a huge exponent; callers pass a length,
// an absolute value or a clamped count.
mpz_class pow10(int n)
{
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return r;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int skipBlanks(QStringView s, int i)
{
    // U+3000 is the full-width blank of Chinese text.
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t')
                            || s[i] == QChar(0x3000)))
        ++i;
    return i;
}

} // namespace

int Decimal::scan(QStringView s, int pos, Decimal *out)
{
    int i = pos;
    bool neg = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        neg = s[i] == QLatin1Char('-');
        ++i;
    }
    std::string intPart, fracPart;
    while (i < s.size() && isDigit(s[i]))
        intPart += char(s[i++].unicode());
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        // j looks ahead past the point, and i follows only if there is a digit on either side:
        // "12." is read whole as 12, while a lone "." ends in -1.
        int j = i + 1;
        std::string frac;
        while (j < s.size() && isDigit(s[j]))
            frac += char(s[j++].unicode());
        if (!intPart.empty() || !frac.empty()) {
            fracPart = frac;
            i = j;
        }
    }
    if (intPart.empty() && fracPart.empty())
        return -1;
    mpz_class num(intPart.empty() ? std::string("0") : intPart, 10);
    mpz_class den = 1;
    if (!fracPart.empty()) {
        // "12.50" gives den 100 and num 12 * 100 + 50 = 1250, later reduced to 25/2.
        den = pow10(int(fracPart.size()));
        num = num * den + mpz_class(fracPart, 10);
    }
    if (neg)
        num = -num;
    *out = Decimal(mpq_class(num, den));
    return i;
}

bool Decimal::tryParse(const QString &text, Decimal *out)
{
    return tryParse(QStringView(text), out);
}

bool Decimal::tryParse(QStringView text, Decimal *out)
{
    const QStringView t = text.trimmed();
    Decimal d;
    const int end = scan(t, 0, &d);
    // Text left over is a refusal: for "12.5kg" scan stops at 4 of 6 characters.
    if (end < 0 || end != t.size())
        return false;
    // A null out is allowed, for callers that just want the check.
    if (out)
        *out = d;
    return true;
}

Decimal Decimal::lenient(const QString &text)
{
    Decimal d;
    if (scan(text, skipBlanks(text, 0), &d) < 0)
        return Decimal();
    return d;
}

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        return Decimal();
    // 'g' writes an exponent below 1e-4 and from 1e15 on.
    const QString s = QString::number(v, 'g', 15);
    Decimal d;
    const int end = scan(s, 0, &d);
    if (end < 0)
        return Decimal();
    // For "1e-05" scan reads the 1 and stops at the e; the exponent -5 then divides by 100000.
    if (end < s.size() && (s[end] == QLatin1Char('e') || s[end] == QLatin1Char('E'))) {
        const int exp = QStringView(s).mid(end + 1).toInt();
        const mpq_class p(pow10(exp < 0 ? -exp : exp));
        if (exp < 0)
            d = Decimal(mpq_class(d.m_v / p));
        else
            d = Decimal(mpq_class(d.m_v * p));
    }
    return d;
}

Decimal Decimal::operator/(const Decimal &o) const
{
    if (o.isZero())
        return Decimal();
    return Decimal(mpq_class(m_v / o.m_v));
}

int Decimal::toInt() const
{
    // Whole numbers within range need no division.
    if (m_v.get_den() == 1 && m_v.get_num().fits_sint_p())
        return int(m_v.get_num().get_si());
    mpz_class n;
    // Drops the fraction toward zero, so -7/2 gives -3.
    mpz_tdiv_q(n.get_mpz_t(), m_v.get_num_mpz_t(), m_v.get_den_mpz_t());
    if (n.fits_sint_p())
        return int(n.get_si());
    return sgn(n) < 0 ? INT_MIN : INT_MAX;
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (m_v.get_den() == 1)
        return *this;
    const mpz_class scale = pow10(decimals);
    // True when the reduced denominator divides the scale: 12.5 is 25/2, and 2 divides 100, so two
    // decimals leave it as it is.
    if (mpz_divisible_p(scale.get_mpz_t(), m_v.get_den_mpz_t()))
        return *this; // already has no more decimals than that
    // |v| * scale + 1/2, floored, with the sign put back: half away from zero.
    mpq_class a = abs(m_v) * scale + mpq_class(1, 2);
    // For -1.235 at two decimals, a is 123.5 + 0.5 = 124, and the result is -1.24.
    mpz_class n;
    mpz_fdiv_q(n.get_mpz_t(), a.get_num_mpz_t(), a.get_den_mpz_t());
    if (sgn(m_v) < 0)
        n = -n;
    return Decimal(mpq_class(n, scale));
}

QString Decimal::toFixed(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    const Decimal r = rounded(decimals);
    const mpz_class scale = pow10(decimals);
    mpq_class scaled = r.m_v * scale;
    scaled.canonicalize();
    mpz_class n = scaled.get_num(); // exact: r is a multiple of 1/scale
    // The sign is taken after rounding, so -0.004 at two decimals has n = 0 and prints "0.00".
    const bool neg = sgn(n) < 0;
    if (neg)
        n = -n;
    QString digits = QString::fromStdString(n.get_str(10));
    // Makes sure a digit stands before the point: 0.05 at two decimals has n = 5, padded to "005"
    // and split into "0" and ".05".
    if (digits.size() <= decimals)
        digits.prepend(QString(decimals + 1 - digits.size(), QLatin1Char('0')));
    QString out = neg ? QStringLiteral("-") : QString();
    out += digits.left(digits.size() - decimals);
    if (decimals > 0)
        out += QLatin1Char('.') + digits.right(decimals);
    return out;
}

QString Decimal::toString(int maxDecimals) const
{
    QString s = toFixed(maxDecimals);
    // Zeros are cut only behind a point; without this test "100" would shrink to "1".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace rv
