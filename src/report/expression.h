#pragma once
// Small expressions of the layouts: fields of the current row (`dh`), fields of
// side result sets (`bgsxxb.gsmc`), program values (`l_bt`), the names page,
// pages, rownum, grouprow and today, text and decimal arithmetic, a few
// functions and aggregates over the group, the page or the report.
#include "core/decimal.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace rv::report {

struct ReportData;

// Numbers are rv::Decimal, exact; text, str() and formats show at most six decimals.
class Value {
public:
    enum Type { Null, Text, Number, Bool, DateTime };

    Value() = default;
    static Value text(const QString &s) { Value v; v.m_type = Text; v.m_text = s; return v; }
    static Value number(Decimal d) { Value v; v.m_type = Number; v.m_num = std::move(d); return v; }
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
    std::optional<Decimal> m_num; // numbers only: other values carry no GMP storage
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
