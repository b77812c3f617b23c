/*
 * Turns the expressions written in report layouts into trees of ExprNode and computes them against
 * an EvalScope, which carries the data, the current row, the row range for aggregates and the page
 * numbers. Expression::compile() runs Parser once; evaluate() then walks the finished tree through
 * eval(), which passes names to lookupName() and functions to call(), and from there to
 * aggregate(). Syntax, function names and argument counts are checked while compiling, so
 * evaluation has no error channel: what cannot be found or converted ends as null, zero or
 * unchanged text. TextTemplate cuts a text into literal and [expression] pieces and joins them
 * again, sending each expression result through formatValue().
 */
#include "report/expression.h"
#include "report/reportdata.h"

#include <QList>
#include <QRegularExpression>

namespace rv::report {

// ---------------------------------------------------------------- numbers

namespace {

// Numbers show at most six decimals: as text, in str(), round() and formats.
constexpr int kShownDecimals = 6;

// The whole text as a number (blanks at both ends allowed).
std::optional<Decimal> strictNumber(QStringView text)
{
    Decimal d;
    if (!Decimal::tryParse(text, &d))
        return std::nullopt;
    return d;
}

} // namespace

// ---------------------------------------------------------------- Value

Value Value::fromVariant(const QVariant &v)
{
    // Null is kept apart from zero and from empty text, because aggregates skip it and
    // formatValue() prints nothing for it.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::ULongLong:
        return number(Decimal(long(v.toLongLong())));
    case QMetaType::Double:
    case QMetaType::Float:
        return number(Decimal::fromDouble(v.toDouble()));
    case QMetaType::QDate:
        // A plain date becomes the start of that day; toText() leaves out a time of 00:00, so it
        // still prints as a date.
        return dateTime(v.toDate().startOfDay());
    case QMetaType::QDateTime:
        return dateTime(v.toDateTime());
    default:
        return text(v.toString());
    }
}

// Null gives an empty text. A Bool gives 1 or 0, which strictNumber() can read back, so a flag
// survives the way through text.
QString Value::toText() const
{
    switch (m_type) {
    case Null:
        return {};
    case Text:
        return m_text;
    case Number:
        return m_num->toString(kShownDecimals);
    case Bool:
        return m_bool ? QStringLiteral("1") : QStringLiteral("0");
    case DateTime:
        // Midnight counts as "no time given": a value at 08:30 prints with 08:30:00 after the
        // date, one at 00:00 prints the date alone.
        return m_time.time() == QTime(0, 0) ? m_time.toString(QStringLiteral("yyyy-MM-dd"))
                                            : m_time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return {};
}

// The strict conversion: a Text counts only when all of it is a number, and null and dates give
// nothing. Callers use it when they must tell "not a number" from zero; toNumber() is the
// forgiving one.
std::optional<Decimal> Value::asNumber() const
{
    switch (m_type) {
    case Number:
        return m_num;
    case Bool:
        return Decimal(m_bool ? 1 : 0);
    case Text:
        return strictNumber(m_text);
    default:
        return std::nullopt;
    }
}

// Never reports failure. Text goes through the lenient reader, and null and dates fall back to
// zero, so arithmetic in eval() needs no checks of its own.
Decimal Value::toNumber() const
{
    if (m_type == Number)
        return *m_num;
    if (m_type == Text)
        return Decimal::lenient(m_text.trimmed());
    return asNumber().value_or(Decimal());
}

// Only DateTime and Text can give a moment; a Number or Bool never does, even if its digits look
// like a date.
std::optional<QDateTime> Value::asDateTime() const
{
    if (m_type == DateTime)
        return m_time;
    if (m_type == Text) {
        QDateTime t = QDateTime::fromString(m_text.trimmed(), Qt::ISODate);
        if (!t.isValid())
            t = QDateTime::fromString(m_text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid()) {
            // Last attempt: only the first ten characters are read, so a date followed by
            // something unreadable still counts, as the start of that day.
            const QDate d = QDate::fromString(m_text.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                t = d.startOfDay();
        }
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

bool Value::truthy() const
{
    switch (m_type) {
    case Null:
        return false;
    case Bool:
        return m_bool;
    case Number:
        return !m_num->isZero();
    case Text: {
        // Text holding a number is judged by its value, so "0" and "0.00" are false. Other text is
        // true unless it is blank or the word false in any case; "no" is therefore true.
        if (auto d = strictNumber(m_text))
            return !d->isZero();
        const QString t = m_text.trimmed().toLower();
        return !t.isEmpty() && t != QLatin1String("false");
    }
    case DateTime:
        return m_time.isValid();
    }
    return false;
}

// ---------------------------------------------------------------- nodes

struct ExprNode {
    // The kind decides which fields are filled: literal for Literal, set and name for Name, name
    // and args for Call, op with one argument for Unary and two for Binary. Parents hold their
    // children as const, so a node is not changed once it is linked in.
    enum Kind { Literal, Name, Unary, Binary, Call } kind = Literal;
    Value literal;
    QString set, name; // Name: set may be empty; Call: name lower-cased
    // The spelling is already normalised by the parser: "-" or "not" for Unary; "and", "or", "="
    // and "<>" stand for their variants too. eval() compares against these forms only.
    QString op;
    QList<std::shared_ptr<const ExprNode>> args;
};

namespace {

using NodePtr = std::shared_ptr<const ExprNode>;

// pos is the zero-based offset in the source; fail() adds one for the message. A String token
// holds its text without the outer quotes and with doubled quotes already reduced.
struct Token {
    enum Kind { End, Number, String, Ident, Op } kind = End;
    QString text;
    int pos = 0;
};

// Recursive descent with one method per precedence level, from parseOr() (loosest) down to
// parsePrimary() (tightest). m_tok is the token still to be consumed, and the constructor loads
// the first one. On a syntax error m_error is set, and it stays set, whatever tree comes back.
class Parser {
public:
    explicit Parser(const QString &src) : m_src(src) { next(); }

    NodePtr parseAll(QString *error)
    {
        NodePtr n = parseOr();
        // The error text has to be tested as well as the tree: binary() does not check its right
        // operand, so "1 +" builds a node with an empty argument, and only m_error keeps eval()
        // from meeting it. A leftover token, such as the second number in "1 2", is an error too.
        if (!m_error.isEmpty() || m_tok.kind != Token::End) {
            if (m_error.isEmpty())
                fail(QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
            if (error)
                *error = m_error;
            return nullptr;
        }
        return n;
    }
    // Set during parsing, when the total page count is mentioned either as a plain name or as a
    // call; meaningful only after parseAll() has run.
    bool usesPages = false;

private:
    void fail(const QString &what)
    {
        // The first message wins, since later ones tend to be consequences of it. The column is
        // that of the current token, so call this before moving on if the position matters.
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 at column %2").arg(what).arg(m_tok.pos + 1);
    }

    void next()
    {
        const int n = int(m_src.size());
        while (m_pos < n && m_src[m_pos].isSpace())
            ++m_pos;
        // Reset to End first: when only blanks are left, the method returns with this token, and
        // its position just past the source serves for "ends too soon" messages.
        m_tok = Token();
        m_tok.pos = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_src[m_pos];
        // Only ASCII digits make a number, and it must start with a digit, so ".5" is refused.
        // Dots are collected freely here and left to strictNumber() to judge. A minus sign is not
        // part of the number; parseUnary() handles it.
        if (c.isDigit() && c.unicode() < 128) {
            int e = m_pos;
            while (e < n && ((m_src[e].isDigit() && m_src[e].unicode() < 128) || m_src[e] == u'.'))
                ++e;
            m_tok = {Token::Number, m_src.mid(m_pos, e - m_pos), m_pos};
            m_pos = e;
            return;
        }
        // Either quote mark may open a text, and the other kind can then stand inside it as it is.
        // The same kind must be doubled: 'it''s' reads as it's.
        if (c == u'"' || c == u'\'') {
            QString s;
            int e = m_pos + 1;
            for (;;) {
                if (e >= n) {
                    // A stand-alone control character as operator matches no grammar rule, so
                    // parsing stops here, while the message keeps the column of the opening quote.
                    m_tok = {Token::Op, QStringLiteral("\u0001"), m_pos};
                    fail(QStringLiteral("unterminated text"));
                    m_pos = n;
                    return;
                }
                if (m_src[e] == c) {
                    if (e + 1 < n && m_src[e + 1] == c) { // doubled quote
                        s += c;
                        e += 2;
                        continue;
                    }
                    break;
                }
                s += m_src[e++];
            }
            m_tok = {Token::String, s, m_pos};
            m_pos = e + 1;
            return;
        }
        if (c.isLetter() || c == u'_') {
            int e = m_pos;
            while (e < n && (m_src[e].isLetterOrNumber() || m_src[e] == u'_'))
                ++e;
            m_tok = {Token::Ident, m_src.mid(m_pos, e - m_pos), m_pos};
            m_pos = e;
            return;
        }
        static const char *const two[] = {"<=", ">=", "<>", "!=", "==", "&&", "||"};
        // The pairs must be tried before single characters, or "<=" would come out as "<" followed
        // by "=".
        for (const char *t : two) {
            if (m_src.mid(m_pos, 2) == QLatin1String(t)) {
                m_tok = {Token::Op, QString::fromLatin1(t), m_pos};
                m_pos += 2;
                return;
            }
        }
        // Any other character becomes a one-character operator; if no rule accepts it, the parser
        // reports it as unexpected.
        m_tok = {Token::Op, QString(c), m_pos};
        ++m_pos;
    }

    bool isOp(const char *op) const { return m_tok.kind == Token::Op && m_tok.text == QLatin1String(op); }
    // Keywords are ordinary Ident tokens, matched without regard to case. They act as operators
    // only where the grammar looks for one, so a field called not can still be reached as set.not.
    bool isWord(const char *w) const
    {
        return m_tok.kind == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    static NodePtr binary(const QString &op, NodePtr a, NodePtr b)
    {
        auto n = std::make_shared<ExprNode>();
        n->kind = ExprNode::Binary;
        n->op = op;
        n->args = {std::move(a), std::move(b)};
        return n;
    }

    NodePtr parseOr()
    {
        NodePtr a = parseAnd();
        while (a && (isWord("or") || isOp("||"))) {
            next();
            a = binary(QStringLiteral("or"), a, parseAnd());
        }
        return a;
    }
    NodePtr parseAnd()
    {
        NodePtr a = parseCompare();
        while (a && (isWord("and") || isOp("&&"))) {
            next();
            a = binary(QStringLiteral("and"), a, parseCompare());
        }
        return a;
    }
    // Takes at most one comparison: in "a < b < c" the second "<" is left over and parseAll()
    // refuses it. "==" and "!=" are folded into "=" and "<>" here.
    NodePtr parseCompare()
    {
        NodePtr a = parseAdd();
        static const char *const ops[] = {"=", "==", "<>", "!=", "<", "<=", ">", ">="};
        for (const char *op : ops) {
            if (a && isOp(op)) {
                QString o = m_tok.text;
                if (o == QLatin1String("=="))
                    o = QStringLiteral("=");
                if (o == QLatin1String("!="))
                    o = QStringLiteral("<>");
                next();
                return binary(o, a, parseAdd());
            }
        }
        return a;
    }
    // The loop makes the operators left-associative: 10 - 4 - 3 is built as (10 - 4) - 3 and gives
    // 3. Operands come from parseMul(), so 1 + 2 * 3 gives 7. parseOr(), parseAnd() and parseMul()
    // follow the same pattern.
    NodePtr parseAdd()
    {
        NodePtr a = parseMul();
        while (a && (isOp("+") || isOp("-"))) {
            const QString o = m_tok.text;
            next();
            a = binary(o, a, parseMul());
        }
        return a;
    }
    NodePtr parseMul()
    {
        NodePtr a = parseUnary();
        while (a && (isOp("*") || isOp("/"))) {
            const QString o = m_tok.text;
            next();
            a = binary(o, a, parseUnary());
        }
        return a;
    }
    // "not" binds as tightly as the minus sign, so "not a = b" means (not a) = b; negating a
    // comparison takes parentheses. The method calls itself, which allows "not not x" and "--3".
    NodePtr parseUnary()
    {
        if (isOp("-") || isOp("!") || isWord("not")) {
            auto n = std::make_shared<ExprNode>();
            n->kind = ExprNode::Unary;
            n->op = isOp("-") ? QStringLiteral("-") : QStringLiteral("not");
            next();
            NodePtr a = parseUnary();
            if (!a)
                return nullptr;
            n->args = {a};
            return n;
        }
        return parsePrimary();
    }
    NodePtr parsePrimary()
    {
        // A new node has kind Literal, so the number, text and true/false cases only fill in the
        // value.
        auto n = std::make_shared<ExprNode>();
        switch (m_tok.kind) {
        case Token::End:
            fail(QStringLiteral("expression ends too soon"));
            return nullptr;
        case Token::Number: {
            auto d = strictNumber(m_tok.text);
            if (!d) {
                fail(QStringLiteral("bad number \"%1\"").arg(m_tok.text));
                return nullptr;
            }
            n->literal = Value::number(*d);
            next();
            return n;
        }
        case Token::String:
            n->literal = Value::text(m_tok.text);
            next();
            return n;
        case Token::Ident: {
            const QString id = m_tok.text;
            // Tested before calls and names, so true and false are reserved; a data field with
            // such a name needs its set in front.
            if (id.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || id.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->literal = Value::boolean(id.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
                next();
                return n;
            }
            next();
            if (isOp("(")) {
                next();
                n->kind = ExprNode::Call;
                // Lower-cased once here, because checkCall(), call() and aggregate() compare with
                // lower-case names. Blanks between the name and "(" are allowed, as next() skips
                // them.
                n->name = id.toLower();
                if (!isOp(")")) {
                    for (;;) {
                        NodePtr a = parseOr();
                        if (!a)
                            return nullptr;
                        n->args << a;
                        if (isOp(",")) {
                            next();
                            continue;
                        }
                        break;
                    }
                }
                if (!isOp(")")) {
                    fail(QStringLiteral("\")\" expected"));
                    return nullptr;
                }
                next();
                // The closing parenthesis is already consumed, so a complaint about the function
                // shows the column of the token after the call.
                if (!checkCall(*n))
                    return nullptr;
                return n;
            }
            n->kind = ExprNode::Name;
            // One dot at most: set.field is a complete name, and a second dot is left over as an
            // error.
            if (isOp(".")) {
                next();
                if (m_tok.kind != Token::Ident) {
                    fail(QStringLiteral("field name expected after \"%1.\"").arg(id));
                    return nullptr;
                }
                n->set = id;
                n->name = m_tok.text;
                next();
            } else {
                n->name = id;
                // The parser knows nothing of the data, so the flag is raised even where
                // lookupName() will later find a column or value called pages.
                if (id.compare(QLatin1String("pages"), Qt::CaseInsensitive) == 0)
                    usesPages = true;
            }
            return n;
        }
        case Token::Op:
            if (isOp("(")) {
                next();
                NodePtr a = parseOr();
                if (!a)
                    return nullptr;
                if (!isOp(")")) {
                    fail(QStringLiteral("\")\" expected"));
                    return nullptr;
                }
                next();
                return a;
            }
            fail(QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
            return nullptr;
        }
        return nullptr;
    }

    // Checks the name and the argument count at compile time, which is what lets call() and
    // aggregate() index the arguments without looking. A new function needs both an entry in this
    // table and a branch in call().
    bool checkCall(const ExprNode &n)
    {
        struct Sig {
            const char *name;
            int min, max;
        };
        static const Sig sigs[] = {
            {"val", 1, 1},   {"str", 1, 2},     {"fmt", 2, 2},   {"trim", 1, 1},  {"ltrim", 1, 1},
            {"rtrim", 1, 1}, {"upper", 1, 1},   {"lower", 1, 1}, {"len", 1, 1},   {"left", 2, 2},
            {"right", 2, 2}, {"mid", 2, 3},     {"iif", 3, 3},   {"isempty", 1, 1}, {"date", 1, 2},
            {"round", 1, 2}, {"abs", 1, 1},     {"page", 0, 0},  {"pages", 0, 0}, {"rownum", 0, 0},
            {"today", 0, 0}, {"now", 0, 0},     {"sum", 1, 1},   {"avg", 1, 1},   {"min", 1, 1},
            {"max", 1, 1},   {"count", 0, 1},   {"padl", 2, 2},  {"padr", 2, 2},
        };
        for (const Sig &s : sigs) {
            if (n.name == QLatin1String(s.name)) {
                if (n.args.size() < s.min || n.args.size() > s.max) {
                    fail(QStringLiteral("%1() takes %2 argument(s)")
                             .arg(n.name, s.min == s.max ? QString::number(s.min)
                                                         : QStringLiteral("%1 to %2").arg(s.min).arg(s.max)));
                    return false;
                }
                if (n.name == QLatin1String("pages"))
                    usesPages = true;
                return true;
            }
        }
        fail(QStringLiteral("unknown function %1()").arg(n.name));
        return false;
    }

    QString m_src;
    int m_pos = 0;
    Token m_tok;
    QString m_error;
};

// ---------------------------------------------------------------- evaluation

Value eval(const ExprNode &n, const EvalScope &s);

// Resolves a name in a fixed order: column of the current row, then the report values, then the
// built-in names. A column called page therefore hides the page number, while page() still gives
// it. An unknown name is null, not an error.
Value lookupName(const ExprNode &n, const EvalScope &s)
{
    const ReportData *d = s.data;
    if (!n.set.isEmpty()) {
        // A name with a set reads the first row of that set, whatever the current row is, and
        // never falls back to the other sources.
        const ResultSet *set = d ? d->set(n.set) : nullptr;
        if (!set)
            return {};
        return Value::fromVariant(set->value(0, n.name));
    }
    // A negative row means there is no current row, and the columns are passed over.
    if (d && s.row >= 0) {
        const int c = d->rows.columnIndex(n.name);
        if (c >= 0)
            return Value::fromVariant(d->rows.value(s.row, c));
    }
    if (d) {
        auto it = d->values.constFind(n.name);
        if (it == d->values.cend()) {
            // The exact spelling has been tried already; this scan only catches keys that differ
            // in case.
            for (auto i = d->values.cbegin(); i != d->values.cend(); ++i)
                if (i.key().compare(n.name, Qt::CaseInsensitive) == 0)
                    return Value::fromVariant(i.value());
        } else {
            return Value::fromVariant(it.value());
        }
    }
    const QString lower = n.name.toLower();
    if (lower == QLatin1String("page"))
        return Value::number(Decimal(s.page));
    if (lower == QLatin1String("pages"))
        return Value::number(Decimal(s.pages));
    if (lower == QLatin1String("rownum"))
        return Value::number(Decimal(s.row + 1));
    // Counts from one within the group: row 7 in a group that starts at row 5 gives 7 - 5 + 1 = 3.
    // There is no function form of this name.
    if (lower == QLatin1String("grouprow"))
        return Value::number(Decimal(s.row - s.groupFirst + 1));
    // Taken from the data's print time; the clock serves only when there is no data.
    if (lower == QLatin1String("today"))
        return Value::dateTime(d ? d->printTime.date().startOfDay() : QDate::currentDate().startOfDay());
    return {};
}

// Returns a negative, zero or positive number. It tries numbers, then dates, then text, and moves
// on when either side will not convert.
int compareValues(const Value &a, const Value &b)
{
    // One number or Bool is enough to ask for a numeric comparison: "10" against 9 is greater. Two
    // texts stay texts, so "10" sorts before "9".
    const bool numeric = a.type() == Value::Number || b.type() == Value::Number
        || a.type() == Value::Bool || b.type() == Value::Bool;
    if (numeric) {
        auto x = a.asNumber(), y = b.asNumber();
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
        // Null counts as zero beside a number or Bool, so null = 0 is true. A number beside text
        // that is no number goes on to the text comparison.
        if (a.isNull() || b.isNull()) {
            const Decimal dx = x.value_or(Decimal()), dy = y.value_or(Decimal());
            return dx < dy ? -1 : (dx > dy ? 1 : 0);
        }
    }
    if (a.type() == Value::DateTime || b.type() == Value::DateTime) {
        auto x = a.asDateTime(), y = b.asDateTime();
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    // Text: trailing blanks aside.
    QString x = a.toText(), y = b.toText();
    // Blanks at the end are dropped on both sides, so a padded field equals the bare text, and a
    // field of blanks equals null. Leading blanks and case still count.
    while (x.endsWith(QLatin1Char(' ')))
        x.chop(1);
    while (y.endsWith(QLatin1Char(' ')))
        y.chop(1);
    return x.compare(y);
}

// Evaluates the argument once for each row from aggFirst to aggLast, both included, in a copy of
// the scope where only the row changes. With an empty range, count and sum give 0, and avg, min
// and max give null.
Value aggregate(const ExprNode &n, const EvalScope &s)
{
    EvalScope inner = s;
    const bool isCount = n.name == QLatin1String("count");
    Decimal total;
    std::optional<Decimal> best;
    int counted = 0;
    for (int r = s.aggFirst; r <= s.aggLast; ++r) {
        inner.row = r;
        if (isCount) {
            if (n.args.isEmpty()) {
                ++counted;
            } else {
                const Value v = eval(*n.args[0], inner);
                // count(x) leaves out blank text as well as null; the other aggregates leave out
                // null alone.
                if (!v.isNull() && !v.toText().trimmed().isEmpty())
                    ++counted;
            }
            continue;
        }
        const Value v = eval(*n.args[0], inner);
        if (v.isNull())
            continue;
        const Decimal d = v.toNumber();
        total += d;
        // Only rows with a value are counted, so the average of 4, null and 8 is 12 / 2 = 6.
        ++counted;
        if (!best || (n.name == QLatin1String("min") ? d < *best : d > *best))
            best = d;
    }
    if (isCount)
        return Value::number(Decimal(counted));
    if (n.name == QLatin1String("sum"))
        return Value::number(total);
    if (n.name == QLatin1String("avg"))
        return counted ? Value::number(total / Decimal(counted)) : Value();
    return best ? Value::number(*best) : Value();
}

// Arguments are evaluated when a branch asks for them, not beforehand. That matters for iif(),
// which computes only the chosen side, and for aggregates, whose argument must be computed per
// row.
Value call(const ExprNode &n, const EvalScope &s)
{
    const QString &f = n.name;
    auto arg = [&](int i) { return eval(*n.args[i], s); };
    // Rounds to a whole number instead of cutting off, so 2.6 becomes 3.
    auto intArg = [&](int i) { return arg(i).toNumber().rounded(0).toInt(); };

    if (f == QLatin1String("iif"))
        return arg(0).truthy() ? arg(1) : arg(2);
    if (f == QLatin1String("sum") || f == QLatin1String("avg") || f == QLatin1String("min")
        || f == QLatin1String("max") || f == QLatin1String("count"))
        return aggregate(n, s);
    if (f == QLatin1String("page"))
        return Value::number(Decimal(s.page));
    if (f == QLatin1String("pages"))
        return Value::number(Decimal(s.pages));
    if (f == QLatin1String("rownum"))
        return Value::number(Decimal(s.row + 1));
    if (f == QLatin1String("today") || f == QLatin1String("now")) {
        const QDateTime t = s.data ? s.data->printTime : QDateTime::currentDateTime();
        return Value::dateTime(f == QLatin1String("today") ? t.date().startOfDay() : t);
    }
    if (f == QLatin1String("val"))
        return Value::number(arg(0).toNumber());
    if (f == QLatin1String("abs")) {
        const Decimal d = arg(0).toNumber();
        return Value::number(d.sign() < 0 ? -d : d);
    }
    // Without a second argument it rounds to a whole number; more than six decimals are treated as
    // six.
    if (f == QLatin1String("round"))
        return Value::number(arg(0).toNumber().rounded(n.args.size() > 1 ? qMin(intArg(1), kShownDecimals) : 0));
    if (f == QLatin1String("str")) {
        const Value v = arg(0);
        // With a second argument the decimals are fixed, so str(2.5, 2) gives 2.50; without it the
        // value keeps its usual text form.
        if (n.args.size() > 1)
            return Value::text(v.toNumber().toFixed(qMin(intArg(1), kShownDecimals)));
        return Value::text(v.toText());
    }
    if (f == QLatin1String("fmt"))
        return Value::text(formatValue(arg(0), arg(1).toText()));
    if (f == QLatin1String("date")) {
        const Value v = arg(0);
        const auto t = v.asDateTime();
        // A value that cannot be read as a date comes back as its own text, so odd input stays
        // visible in the report.
        if (!t)
            return Value::text(v.toText());
        return Value::text(t->toString(n.args.size() > 1 ? arg(1).toText() : QStringLiteral("yyyy-MM-dd")));
    }
    if (f == QLatin1String("isempty")) {
        const Value v = arg(0);
        // Blank text counts as empty, but a zero does not, since its text has a digit.
        return Value::boolean(v.isNull() || v.toText().trimmed().isEmpty());
    }
    // From here on the first argument is read unconditionally, so a function that may be called
    // without arguments must have returned above.
    const QString t = arg(0).toText();
    if (f == QLatin1String("trim"))
        return Value::text(t.trimmed());
    if (f == QLatin1String("ltrim")) {
        int i = 0;
        while (i < t.size() && t[i].isSpace())
            ++i;
        return Value::text(t.mid(i));
    }
    if (f == QLatin1String("rtrim")) {
        int e = int(t.size());
        while (e > 0 && t[e - 1].isSpace())
            --e;
        return Value::text(t.left(e));
    }
    if (f == QLatin1String("upper"))
        return Value::text(t.toUpper());
    if (f == QLatin1String("lower"))
        return Value::text(t.toLower());
    if (f == QLatin1String("len"))
        return Value::number(Decimal(int(t.size())));
    // Negative counts are raised to 0 because QString::left() and right() return the whole text
    // for a negative length.
    if (f == QLatin1String("left"))
        return Value::text(t.left(qMax(0, intArg(1))));
    if (f == QLatin1String("right"))
        return Value::text(t.right(qMax(0, intArg(1))));
    if (f == QLatin1String("mid")) {
        // Positions count from one, and a start below one is taken as one: mid("ABCDE", 2, 3)
        // starts at index 1 and gives BCD. The length is kept from going negative because
        // QString::mid() reads -1 as "to the end".
        const int start = qMax(1, intArg(1)) - 1;
        return Value::text(n.args.size() > 2 ? t.mid(start, qMax(0, intArg(2))) : t.mid(start));
    }
    // Pads to the width with blanks on the left; text that is already longer is not cut. padr()
    // does the same on the right.
    if (f == QLatin1String("padl"))
        return Value::text(t.rightJustified(intArg(1), QLatin1Char(' ')));
    if (f == QLatin1String("padr"))
        return Value::text(t.leftJustified(intArg(1), QLatin1Char(' ')));
    return {};
}

// Walks the tree recursively and relies on the parser for the right number of arguments. The scope
// is passed on unchanged, except that aggregate() substitutes the row.
Value eval(const ExprNode &n, const EvalScope &s)
{
    switch (n.kind) {
    case ExprNode::Literal:
        return n.literal;
    case ExprNode::Name:
        return lookupName(n, s);
    case ExprNode::Call:
        return call(n, s);
    case ExprNode::Unary: {
        const Value a = eval(*n.args[0], s);
        if (n.op == QLatin1String("-"))
            return Value::number(-a.toNumber());
        return Value::boolean(!a.truthy());
    }
    case ExprNode::Binary: {
        const QString &op = n.op;
        // "and" and "or" skip the right side once the left decides, and give a Bool rather than
        // one of the operands. The operators below compute both sides first.
        if (op == QLatin1String("and"))
            return Value::boolean(eval(*n.args[0], s).truthy() && eval(*n.args[1], s).truthy());
        if (op == QLatin1String("or"))
            return Value::boolean(eval(*n.args[0], s).truthy() || eval(*n.args[1], s).truthy());
        const Value a = eval(*n.args[0], s), b = eval(*n.args[1], s);
        if (op == QLatin1String("+")) {
            // Adds only when both sides are of type Number; anything else is joined as text. 1 + 2
            // gives 3, but "1" + 2 gives 12; val() around the text forces the addition.
            if (a.type() == Value::Number && b.type() == Value::Number)
                return Value::number(a.toNumber() + b.toNumber());
            return Value::text(a.toText() + b.toText());
        }
        if (op == QLatin1String("-"))
            return Value::number(a.toNumber() - b.toNumber());
        if (op == QLatin1String("*"))
            return Value::number(a.toNumber() * b.toNumber());
        if (op == QLatin1String("/")) {
            const Decimal d = b.toNumber();
            // Division by zero gives null, which prints as nothing and is skipped by sum() and
            // avg().
            return d.isZero() ? Value() : Value::number(a.toNumber() / d);
        }
        const int c = compareValues(a, b);
        if (op == QLatin1String("="))
            return Value::boolean(c == 0);
        if (op == QLatin1String("<>"))
            return Value::boolean(c != 0);
        if (op == QLatin1String("<"))
            return Value::boolean(c < 0);
        if (op == QLatin1String("<="))
            return Value::boolean(c <= 0);
        if (op == QLatin1String(">"))
            return Value::boolean(c > 0);
        if (op == QLatin1String(">="))
            return Value::boolean(c >= 0);
        return {};
    }
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------- Expression

Expression Expression::compile(const QString &source, QString *error)
{
    Expression e;
    e.m_source = source;
    Parser p(source);
    e.m_root = p.parseAll(error);
    // Must come after parseAll(), which sets the flag on its way through the source.
    e.m_usesPages = p.usesPages;
    return e;
}

Value Expression::evaluate(const EvalScope &scope) const
{
    // An expression that failed to compile evaluates to null.
    return m_root ? eval(*m_root, scope) : Value();
}

// Builds the pieces in text order. Any error gives back an empty template, without the pieces
// found so far. A "]" outside an expression is plain text.
TextTemplate TextTemplate::compile(const QString &text, QString *error)
{
    TextTemplate t;
    QString literal;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A doubled "[" stands for one literal bracket: "[[x]" comes out as the text [x].
        if (c == u'[' && i + 1 < n && text[i + 1] == u'[') {
            literal += c;
            ++i;
            continue;
        }
        if (c != u'[') {
            literal += c;
            continue;
        }
        // Find the closing bracket outside quotes.
        int j = i + 1;
        // A "]" between quotes does not end the expression. A doubled quote needs no special case:
        // it closes the text and opens it again at once.
        QChar quote;
        for (; j < n; ++j) {
            if (!quote.isNull()) {
                if (text[j] == quote)
                    quote = QChar();
            } else if (text[j] == u'"' || text[j] == u'\'') {
                quote = text[j];
            } else if (text[j] == u']') {
                break;
            }
        }
        if (j >= n) {
            if (error)
                *error = QStringLiteral("\"[\" without \"]\" at column %1").arg(i + 1);
            return {};
        }
        // The text collected so far must be stored before the expression to keep the order.
        if (!literal.isEmpty()) {
            t.m_parts.append({false, literal, {}});
            literal.clear();
        }
        QString err;
        // Empty brackets are an error too, since the parser finds no operand.
        Expression e = Expression::compile(text.mid(i + 1, j - i - 1), &err);
        if (!e.isValid()) {
            if (error)
                *error = QStringLiteral("[%1]: %2").arg(text.mid(i + 1, j - i - 1), err);
            return {};
        }
        t.m_parts.append({true, {}, e});
        // Leaves i on the closing bracket; the loop's own step moves past it.
        i = j;
    }
    if (!literal.isEmpty())
        t.m_parts.append({false, literal, {}});
    return t;
}

// The one format applies to each expression piece separately and never to the literal text.
QString TextTemplate::evaluate(const EvalScope &scope, const QString &format) const
{
    QString out;
    for (const Piece &p : m_parts)
        out += p.isExpr ? formatValue(p.expr.evaluate(scope), format) : p.literal;
    return out;
}

bool TextTemplate::usesPageCount() const
{
    for (const Piece &p : m_parts)
        if (p.isExpr && p.expr.usesPageCount())
            return true;
    return false;
}

// ---------------------------------------------------------------- formats

QString formatValue(const Value &value, const QString &format)
{
    // Null prints as nothing, without the format's prefix and suffix, so a missing amount does not
    // look like zero.
    if (format.isEmpty() || value.isNull())
        return value.toText();
    static const QRegularExpression digitMark(QStringLiteral("[#0]"));
    // A "#" or "0" anywhere makes the format a number pattern; without either it is handed to Qt
    // as a date pattern.
    const int first = int(format.indexOf(digitMark));
    if (first < 0) { // a date pattern
        const auto t = value.asDateTime();
        return t ? t->toString(format) : value.toText();
    }
    // Text must be a number as a whole to be formatted; "12 pcs" is printed unchanged.
    const auto num = value.type() == Value::Text ? strictNumber(value.toText()) : value.asNumber();
    if (!num)
        return value.toText();
    // The number part runs from the first digit mark to the first character that is not one of # 0
    // . and comma. Later digit marks belong to the suffix and are printed as they stand.
    int last = first;
    for (int i = first; i < format.size(); ++i)
        if (QStringLiteral("#0.,").contains(format[i]))
            last = i;
        else
            break;
    // With "$#,##0.00 net" the prefix is "$", the core "#,##0.00" and the suffix " net"; that
    // means grouping, at least one whole digit and exactly two decimals, so 1234.5 prints as
    // $1,234.50 net.
    const QString prefix = format.left(first), suffix = format.mid(last + 1);
    const QString core = format.mid(first, last - first + 1);
    const int dot = int(core.indexOf(QLatin1Char('.')));
    const QString intPart = dot < 0 ? core : core.left(dot);
    const QString decPart = dot < 0 ? QString() : core.mid(dot + 1);
    const bool group = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int maxDec = qMin(int(decPart.size()), kShownDecimals);
    // Zeros after the point are required decimals, the other marks optional: "0.0##" keeps one to
    // three, so 2 prints as 2.0 and 2.125 in full.
    const int minDec = qMin(int(decPart.count(QLatin1Char('0'))), maxDec);

    QString s = num->toFixed(maxDec);
    const bool neg = s.startsWith(QLatin1Char('-'));
    // The sign is taken off so that padding and grouping see digits only.
    if (neg)
        s.remove(0, 1);
    int point = int(s.indexOf(QLatin1Char('.')));
    QString whole = point < 0 ? s : s.left(point);
    QString frac = point < 0 ? QString() : s.mid(point + 1);
    while (frac.size() > minDec && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    // Works from the right so that an inserted comma does not shift the places still to come:
    // 1234567 gets one at 4, then at 1, giving 1,234,567. Zeros added as padding are grouped as
    // well.
    if (group)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString out = whole;
    if (!frac.isEmpty())
        out += QLatin1Char('.') + frac;
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    // The minus returns only if a nonzero digit is left after rounding, so -0.004 with "0.00"
    // prints 0.00. It stands between the prefix and the digits.
    if (neg && out.contains(nonZero))
        out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

} // namespace rv::report
