#pragma once
// Exact decimal numbers for amounts, weights and quantities. Backed by GMP
// rationals, so sums, products and quotients are exact until they are rounded.
#include <QString>
#include <QStringView>
#include <gmpxx.h>

namespace rv {

class Decimal {
public:
    Decimal() = default;
    Decimal(long v) : m_v(v) {}
    Decimal(int v) : m_v(v) {}

    // Strict read of a whole decimal text ("-12.50", " 3 "); false when it is not one.
    static bool tryParse(const QString &text, Decimal *out);
    static bool tryParse(QStringView text, Decimal *out); // the same, on a view
    // Lenient read: the number at the start of the text (after blanks), 0 when there is none.
    // "12.5kg" -> 12.5, "abc" -> 0, "-.5" -> -0.5.
    static Decimal lenient(const QString &text);
    // From a double, through its shortest round-trip text (0.1 stays 0.1,
    // 1e-05 is 0.00001); infinities and NaN give 0.
    static Decimal fromDouble(double v);

    Decimal operator+(const Decimal &o) const { return Decimal(mpq_class(m_v + o.m_v)); }
    Decimal operator-(const Decimal &o) const { return Decimal(mpq_class(m_v - o.m_v)); }
    Decimal operator*(const Decimal &o) const { return Decimal(mpq_class(m_v * o.m_v)); }
    // Division by zero gives 0.
    Decimal operator/(const Decimal &o) const;
    Decimal operator-() const { return Decimal(mpq_class(-m_v)); }
    Decimal &operator+=(const Decimal &o) { m_v += o.m_v; return *this; }

    bool operator==(const Decimal &o) const { return m_v == o.m_v; }
    bool operator!=(const Decimal &o) const { return m_v != o.m_v; }
    bool operator<(const Decimal &o) const { return m_v < o.m_v; }
    bool operator<=(const Decimal &o) const { return m_v <= o.m_v; }
    bool operator>(const Decimal &o) const { return m_v > o.m_v; }
    bool operator>=(const Decimal &o) const { return m_v >= o.m_v; }

    int sign() const { return sgn(m_v); }
    bool isZero() const { return sgn(m_v) == 0; }

    // Rounded half away from zero to the given number of decimals (0 or more).
    Decimal rounded(int decimals) const;
    // Fixed-point text with exactly that many decimals, rounded half away from zero;
    // never "-0" (a value that rounds to zero prints without a sign).
    QString toFixed(int decimals) const;
    // Shortest exact text when the value has a finite decimal form of at most
    // maxDecimals places; otherwise rounded to maxDecimals. Trailing zeros dropped.
    QString toString(int maxDecimals = 12) const;
    double toDouble() const { return m_v.get_d(); }
    // Whole part, truncated toward zero, held to the int range.
    int toInt() const;

private:
    // Reads [sign] digits [. digits] at pos; returns the end position or -1.
    static int scan(QStringView s, int pos, Decimal *out);
    explicit Decimal(const mpq_class &v) : m_v(v) { m_v.canonicalize(); }
    mpq_class m_v;
};

} // namespace rv
