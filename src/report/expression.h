#pragma once
// Small expressions of the layouts: fields of the current row (`dh`), fields of
// side result sets (`bgsxxb.gsmc`), program values (`l_bt`), the names page,
// pages, rownum, grouprow and today, text and decimal arithmetic, a few
// functions and aggregates over the group, the page or the report.
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace rv::report {

struct ReportData;

// Fixed point with six decimals: amounts arrive as decimal text and are summed
// and rounded exactly, never through binary floating point.
class Decimal {
public:
    static constexpr qint64 kScale = 1000000;
    static constexpr int kPlaces = 6;

    constexpr Decimal() = default;
    static constexpr Decimal fromRaw(qint64 raw) { Decimal d; d.m_raw = raw; return d; }
    static Decimal fromInt(qint64 v) { return fromRaw(v * kScale); }
    static Decimal fromDouble(double v);
    // The whole text must be a number (blanks at both ends allowed).
    static std::optional<Decimal> parse(QStringView text);
    // The leading number of the text, 0 when there is none.
    static Decimal lenient(QStringView text);

    qint64 raw() const { return m_raw; }
    bool isZero() const { return m_raw == 0; }
    double toDouble() const { return double(m_raw) / kScale; }
    Decimal rounded(int places) const; // halves away from zero
    QString toFixed(int places) const; // after rounding to places
    QString toString() const;          // no trailing zeros, never "-0"

    Decimal operator+(Decimal o) const { return fromRaw(m_raw + o.m_raw); }
    Decimal operator-(Decimal o) const { return fromRaw(m_raw - o.m_raw); }
    Decimal operator-() const { return fromRaw(-m_raw); }
    Decimal operator*(Decimal o) const;
    std::optional<Decimal> dividedBy(Decimal o) const;
    auto operator<=>(const Decimal &) const = default;

private:
    qint64 m_raw = 0;
};

class Value {
public:
    enum Type { Null, Text, Number, Bool, DateTime };

    Value() = default;
    static Value text(const QString &s) { Value v; v.m_type = Text; v.m_text = s; return v; }
    static Value number(Decimal d) { Value v; v.m_type = Number; v.m_num = d; return v; }
    static Value boolean(bool b) { Value v; v.m_type = Bool; v.m_bool = b; return v; }
    static Value dateTime(const QDateTime &t) { Value v; v.m_type = DateTime; v.m_time = t; return v; }
    static Value fromVariant(const QVariant &v);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Null; }
    QString toText() const;
    bool truthy() const;
    // Numbers, booleans and text that reads whole as a number.
    std::optional<Decimal> asNumber() const;
    Decimal toNumber() const; // lenient: 0 when not a number
    std::optional<QDateTime> asDateTime() const;

private:
    Type m_type = Null;
    QString m_text;
    Decimal m_num;
    bool m_bool = false;
    QDateTime m_time;
};

// What an expression sees while it is evaluated.
struct EvalScope {
    const ReportData *data = nullptr;
    int row = -1;                   // current row of the main result set, -1 none
    int aggFirst = 0, aggLast = -1; // rows that sum(), count() ... run over
    int groupFirst = 0;             // first row of the innermost group
    int page = 0, pages = 0;
};

struct ExprNode;

class Expression {
public:
    Expression() = default;
    // An invalid expression when the text cannot be read; error says where.
    static Expression compile(const QString &source, QString *error);

    bool isValid() const { return bool(m_root); }
    QString source() const { return m_source; }
    Value evaluate(const EvalScope &scope) const;
    bool usesPageCount() const { return m_usesPages; }

private:
    QString m_source;
    std::shared_ptr<const ExprNode> m_root;
    bool m_usesPages = false;
};

// Text with expressions in square brackets: "第 [page] 页". "[[" is a literal "[".
class TextTemplate {
public:
    static TextTemplate compile(const QString &text, QString *error);
    QString evaluate(const EvalScope &scope, const QString &format) const;
    bool usesPageCount() const;
    bool isPlain() const { return m_parts.size() <= 1 && (m_parts.isEmpty() || !m_parts[0].isExpr); }

private:
    struct Piece {
        bool isExpr = false;
        QString literal;
        Expression expr;
    };
    QList<Piece> m_parts;
};

// A number pattern ("#,##0.00", "0.#", "¥0.00") or a date pattern
// ("yyyy-MM-dd"); an empty format gives the value's plain text.
QString formatValue(const Value &value, const QString &format);

} // namespace rv::report
