/*
 * Turns the SQL text of an engine's schema files into tables, keys, indexes, routine names and
 * inserts with a small scanner of its own. readSchemaFiles passes the statements one by one to
 * readStatement, which drops comments, looks at the opening words and hands a CREATE TABLE on to
 * readTable. A parenthesised group travels as one token and is scanned again when its items are
 * needed. The first statement or column word that fits no known form ends the reading with a
 * message instead of being skipped.
 */
#include "support/schemafile.h"
#include "db/dialect.h"
#include "db/schema.h"

#include <QRegularExpression>
#include <QSet>

namespace rv::test {

namespace {

// The index just past the quoted name or text that starts at i (', " or [).
qsizetype pastQuote(const QString &s, qsizetype i)
{
    const QChar close = s[i] == u'[' ? QChar(u']') : s[i];
    for (++i; i < s.size(); ++i) {
        if (s[i] != close)
            continue;
        // '' inside a text is one quote.
        if (close == u'\'' && i + 1 < s.size() && s[i + 1] == u'\'') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return i;
}

bool opensQuote(QChar c)
{
    return c == u'\'' || c == u'"' || c == u'[';
}

// Quoted parts are copied whole, so a -- inside a text is not taken for a comment. The newline
// that ends a comment stays in the output and keeps the words on both sides apart.
QString withoutComments(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size();) {
        if (opensQuote(s[i])) {
            const qsizetype end = pastQuote(s, i);
            out += s.mid(i, end - i);
            i = end;
        } else if (s.mid(i, 2) == QLatin1String("--")) {
            while (i < s.size() && s[i] != u'\n')
                ++i;
        } else {
            out += s[i++];
        }
    }
    return out;
}

QString collapsed(const QString &s)
{
    return s.simplified();
}

// The dot belongs to a word so that 1.5 stays one token; a sign does not, so -5 becomes two
// tokens, which readColumn joins again.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

// Words, quoted names and texts (N'...' too), and each parenthesised group
// whole; any other character is a token of its own.
QStringList tokens(const QString &s)
{
    QStringList out;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype start = i;
        if (s[i].isSpace()) {
            ++i;
            continue;
        }
        // Must come before the word branch, which would take the N for a word and split it from
        // its text.
        if (s[i] == u'N' && i + 1 < s.size() && s[i + 1] == u'\'') {
            i = pastQuote(s, i + 1);
        } else if (opensQuote(s[i])) {
            i = pastQuote(s, i);
        } else if (s[i] == u'(') {
            // Counts nested parentheses, leaving out those inside quotes: in (18, f(2)) the depth
            // goes 1, 2, 1, 0 and one token comes out. An unclosed group runs to the end of the
            // string.
            int depth = 0;
            while (i < s.size()) {
                if (opensQuote(s[i])) {
                    i = pastQuote(s, i);
                    continue;
                }
                if (s[i] == u'(')
                    ++depth;
                else if (s[i] == u')' && --depth == 0) {
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (isWordChar(s[i])) {
            while (i < s.size() && isWordChar(s[i]))
                ++i;
        } else {
            ++i;
        }
        out << s.mid(start, i - start);
    }
    return out;
}

// The tokens of a group's inside, cut at its commas.
QList<QStringList> groupItems(const QString &group)
{
    // Inner groups are single tokens, so only the outermost commas cut: (id int, price
    // decimal(18,4)) gives two items. The list starts with one empty item, so () gives one empty
    // item, not none.
    QList<QStringList> items{{}};
    for (const QString &t : tokens(group.mid(1, group.size() - 2))) {
        if (t == QLatin1String(","))
            items << QStringList();
        else
            items.last() << t;
    }
    return items;
}

QString unquoted(const QString &name)
{
    if (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'[')))
        return name.mid(1, name.size() - 2);
    return name;
}

QStringList columnList(const QString &group)
{
    QStringList out;
    for (const QStringList &item : groupItems(group))
        out << unquoted(item.join(u' '));
    return out;
}

bool isWord(const QString &token, const char *word)
{
    return token.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// PRIMARY KEY (...) or UNIQUE (...), with or without CONSTRAINT name.
bool readTableRule(const QStringList &t, SchemaTable *table)
{
    // k is the place of the first word after an optional CONSTRAINT name. With CONSTRAINT pk
    // PRIMARY KEY (a, b) it is 2, the length must be 5 and the columns are in t[4]. The exact
    // length makes a rule with trailing words unread rather than half read.
    qsizetype k = 0;
    QString name;
    if (isWord(t.value(0), "CONSTRAINT")) {
        name = unquoted(t.value(1));
        k = 2;
    }
    if (isWord(t.value(k), "PRIMARY") && isWord(t.value(k + 1), "KEY") && t.size() == k + 3) {
        table->primaryKey = columnList(t[k + 2]);
        return true;
    }
    if (isWord(t.value(k), "UNIQUE") && t.size() == k + 2) {
        table->uniques << SchemaKey{name, table->name, columnList(t[k + 1]), true};
        return true;
    }
    return false;
}

// Expects the name first, then the type up to the first word of typeEnds, then the column's rules
// in any order. On an unknown rule it sets error and adds no column.
bool readColumn(const QStringList &t, SchemaTable *table, QString *error)
{
    // CONSTRAINT, REFERENCES, CHECK and COLLATE end the type though no branch below reads them, so
    // a column that uses one is reported as unread instead of getting it into its type.
    static const QSet<QString> typeEnds{
        QStringLiteral("NOT"),      QStringLiteral("NULL"),          QStringLiteral("DEFAULT"),
        QStringLiteral("PRIMARY"),  QStringLiteral("UNIQUE"),        QStringLiteral("IDENTITY"),
        QStringLiteral("GENERATED"), QStringLiteral("AUTOINCREMENT"), QStringLiteral("CONSTRAINT"),
        QStringLiteral("REFERENCES"), QStringLiteral("CHECK"),       QStringLiteral("COLLATE")};
    SchemaColumn c;
    c.name = unquoted(t.value(0));
    qsizetype k = 1;
    for (; k < t.size() && !typeEnds.contains(t[k].toUpper()); ++k) {
        if (t[k].startsWith(u'('))
            c.type += QString(t[k]).remove(QRegularExpression(QStringLiteral("\\s")));
        else
            c.type += (c.type.isEmpty() ? QString() : QStringLiteral(" ")) + t[k].toLower();
    }
    // varchar(50) splits into varchar and width 50. nvarchar(max) has no digits and decimal(18,4)
    // is no character type, so both stay whole with width 0.
    static const QRegularExpression sized(QStringLiteral("^(n?(?:var)?char)\\((\\d+)\\)$"));
    if (const auto m = sized.match(c.type); m.hasMatch()) {
        c.type = m.captured(1);
        c.width = m.captured(2).toInt();
    }
    while (k < t.size()) {
        const QString word = t[k++].toUpper();
        if (word == QLatin1String("NOT") && isWord(t.value(k), "NULL")) {
            c.notNull = true;
            ++k;
        } else if (word == QLatin1String("NULL")) {
            c.notNull = false;
        } else if (word == QLatin1String("DEFAULT") && k < t.size()) {
            // The value is one token, or two when an argument group or a minus sign calls for it:
            // now() comes as now and (), -1 as - and 1.
            c.defaultValue = t[k++];
            // A call (its argument group) or a signed number.
            if (k < t.size() && (t[k].startsWith(u'(') || c.defaultValue == QLatin1String("-")))
                c.defaultValue += t[k++];
            c.defaultValue = collapsed(c.defaultValue);
        } else if (word == QLatin1String("PRIMARY") && isWord(t.value(k), "KEY")) {
            c.primaryKey = true;
            ++k;
        } else if (word == QLatin1String("UNIQUE")) {
            table->uniques << SchemaKey{QString(), table->name, {c.name}, true};
        } else if (word == QLatin1String("AUTOINCREMENT")) {
            c.identity = true;
        } else if (word == QLatin1String("IDENTITY")) {
            c.identity = true;
            if (k < t.size() && t[k].startsWith(u'('))
                ++k;
        } else if (word == QLatin1String("GENERATED")) {
            // GENERATED BY DEFAULT AS IDENTITY, GENERATED ALWAYS AS IDENTITY
            while (k < t.size() && !isWord(t[k], "IDENTITY"))
                ++k;
            // True when the loop stopped at IDENTITY, false when the words ran out.
            c.identity = k++ < t.size();
        } else {
            *error = QStringLiteral("%1.%2: unread \"%3\"").arg(table->name, c.name, t[k - 1]);
            return false;
        }
    }
    if (c.primaryKey)
        table->primaryKey = {c.name};
    table->columns << c;
    return true;
}

bool readTable(const QString &name, const QString &body, SchemaFiles *out, QString *error)
{
    // Filled on the side and added to out only at the end, so a failed table leaves nothing half
    // read behind.
    SchemaTable table;
    table.name = unquoted(name);
    for (const QStringList &item : groupItems(body)) {
        if (item.isEmpty())
            continue;
        const bool rule = isWord(item[0], "CONSTRAINT") || isWord(item[0], "PRIMARY") || isWord(item[0], "UNIQUE");
        if (rule ? !readTableRule(item, &table) : !readColumn(item, &table, error)) {
            if (error->isEmpty())
                *error = QStringLiteral("%1: unread rule \"%2\"").arg(table.name, item.join(u' '));
            return false;
        }
    }
    out->tables << table;
    return true;
}

bool readStatement(const QString &statement, SchemaFiles *out, QString *error)
{
    const QString s = withoutComments(statement).trimmed();
    if (s.isEmpty() || s.startsWith(QLatin1String("DROP "), Qt::CaseInsensitive))
        return true;
    if (s.startsWith(QLatin1String("INSERT "), Qt::CaseInsensitive)) {
        out->inserts << collapsed(s);
        return true;
    }
    // Only the header is matched; the body of the routine is not read.
    static const QRegularExpression routine(
        QStringLiteral("^CREATE\\s+(?:OR\\s+REPLACE\\s+)?(PROCEDURE|PROC|FUNCTION|VIEW|TRIGGER)\\s+([\\w\"\\[\\]]+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = routine.match(s); m.hasMatch()) {
        const QString kind = m.captured(1).toLower();
        out->routines << (kind == QLatin1String("proc") ? QStringLiteral("procedure") : kind) + u' '
                + unquoted(m.captured(2));
        return true;
    }
    const QStringList t = tokens(s);
    // CREATE, TABLE, the name and the column group: a clause before the name or after the group
    // changes the count and leaves the statement unread.
    if (t.size() == 4 && isWord(t[0], "CREATE") && isWord(t[1], "TABLE") && t[3].startsWith(u'('))
        return readTable(t[2], t[3], out, error);
    const bool unique = isWord(t.value(1), "UNIQUE");
    // k is the place of INDEX. CREATE UNIQUE INDEX ix ON t (a) has seven tokens and k = 2: the
    // name is in t[3], the table in t[5], the columns in t[6].
    const qsizetype k = unique ? 2 : 1;
    if (t.size() == k + 5 && isWord(t[0], "CREATE") && isWord(t[k], "INDEX") && isWord(t[k + 2], "ON")
        && t[k + 4].startsWith(u'(')) {
        out->indexes << SchemaKey{unquoted(t[k + 1]), unquoted(t[k + 3]), columnList(t[k + 4]), unique};
        return true;
    }
    *error = QStringLiteral("unread statement: %1").arg(collapsed(s).left(80));
    return false;
}

// The pointer leads into the list, so it holds only while the list is alive and unchanged; of two
// equal names the first wins.
template <typename T>
const T *byName(const QList<T> &list, const QString &name)
{
    for (const T &x : list)
        if (x.name.compare(name, Qt::CaseInsensitive) == 0)
            return &x;
    return nullptr;
}

} // namespace

const SchemaColumn *SchemaTable::column(const QString &name) const
{
    return byName(columns, name);
}

const SchemaTable *SchemaFiles::table(const QString &name) const
{
    return byName(tables, name);
}

// On failure, what was read before it stays in the result, so error has to be checked before the
// lists are relied on.
SchemaFiles readSchemaFiles(DbKind kind)
{
    SchemaFiles out;
    QStringList files{QStringLiteral("schema.sql")};
    if (Dialect::of(kind).hasProcedures())
        files << QStringLiteral("procedures.sql");
    files << QStringLiteral("admin.sql");
    for (const QString &file : files) {
        QString error;
        const QStringList statements = schemaStatements(kind, file, &error);
        for (const QString &st : statements)
            if (!readStatement(st, &out, &error))
                break;
        // A file without statements counts as a failure, so an empty result cannot pass for a
        // schema that was read.
        if (statements.isEmpty() && error.isEmpty())
            error = QStringLiteral("no statements");
        if (!error.isEmpty()) {
            out.error = QStringLiteral("%1/%2: %3").arg(Dialect::of(kind).schemaFolder(), file, error);
            break;
        }
    }
    return out;
}

} // namespace rv::test
