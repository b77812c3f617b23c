#pragma once
// What the benchmarks on a generated company database share: the engine and
// target of the command line, the session, the newest sheet's day, the
// median of runs, and a statement run through the engine's own client
// library (libpq, the sqlite3 C library) with every value read.
#include "db/company.h"
#include "db/connparams.h"
#include "db/session.h"
#include "db/sql.h"
#include "core/decimal.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantMap>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace rv::bench {

// "sqlite FILE" or "postgresql CONNECTION".
inline bool targetOf(const QString &engine, const QString &target, ConnParams *p)
{
    if (engine == QLatin1String("sqlite")) {
        p->kind = DbKind::Sqlite;
        p->server = QStringLiteral("localhost");
        p->database = target;
        return true;
    }
    return parseHandleString(target, p);
}

// The windows run headless unless a platform is asked for; before QApplication.
inline void offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// The day of the newest sheet.
inline QDate newestDay(Session &s)
{
    QVariantMap row;
    sql::firstRow(s.db(), QStringLiteral("SELECT MAX(rq) AS last FROM gydxxb"), {}, &row);
    QString text = row.value(QStringLiteral("last")).toString().left(19);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss")).date();
}

// A libpq connection with the parameters; check PQstatus.
inline PGconn *pgConnect(const ConnParams &p)
{
    QString host = p.server, port = QStringLiteral("5432");
    if (const int comma = host.indexOf(QLatin1Char(',')); comma >= 0) {
        port = host.mid(comma + 1);
        host = host.left(comma);
    }
    const QByteArray h = host.toUtf8(), po = port.toUtf8(), d = p.database.toUtf8(), u = p.user.toUtf8(),
                     pw = p.password.toUtf8();
    const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char *vals[] = {h.constData(), po.constData(), d.constData(), u.constData(), pw.constData(), nullptr};
    return PQconnectdbParams(keys, vals, 0);
}

// A bound value as the engines read it from text.
inline QByteArray valueText(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    return v.toString().toUtf8();
}

// The statement with $1, $2 ... in place of its :names, and their values.
inline QByteArray numbered(const QString &sqlText, const QVariantMap &params, QList<QByteArray> *values)
{
    static const QRegularExpression name(QStringLiteral(":([a-z0-9]+)"));
    QString out;
    qsizetype at = 0;
    for (auto it = name.globalMatch(sqlText); it.hasNext();) {
        const auto m = it.next();
        out += sqlText.mid(at, m.capturedStart() - at);
        *values << valueText(params.value(m.captured(1)));
        out += QStringLiteral("$%1").arg(values->size());
        at = m.capturedEnd();
    }
    return (out + sqlText.mid(at)).toUtf8();
}

// One row's values as the client library hands them over.
using RowTexts = std::vector<const char *>;

struct Fetched {
    double ms = -1; // -1: the statement failed
    int rows = 0;
    double sum = 0; // of what `weigh` makes of each row
};

// A connection of the engine's own client library (libpq, the sqlite3 C
// library) beside the program's; statements run through it with every value
// of every row read.
class Client {
public:
    Client(const ConnParams &p, QString *error)
        : m_kind(p.kind)
    {
        if (m_kind == DbKind::Sqlite) {
            if (sqlite3_open_v2(p.database.toUtf8().constData(), &m_lite, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
                *error = QString::fromUtf8(sqlite3_errmsg(m_lite));
        } else if (m_pg = pgConnect(p); PQstatus(m_pg) != CONNECTION_OK)
            *error = QString::fromUtf8(PQerrorMessage(m_pg));
    }
    ~Client()
    {
        sqlite3_close(m_lite);
        PQfinish(m_pg);
    }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    // The time from sending the statement to its last row read.
    Fetched run(const QString &sqlText, const QVariantMap &params, const std::function<double(const RowTexts &)> &weigh,
                QString *error)
    {
        return m_kind == DbKind::Sqlite ? runLite(sqlText, params, weigh, error) : runPg(sqlText, params, weigh, error);
    }

private:
    Fetched runLite(const QString &sqlText, const QVariantMap &params,
                    const std::function<double(const RowTexts &)> &weigh, QString *error)
    {
        Fetched f;
        QElapsedTimer t;
        t.start();
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_lite, sqlText.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            *error = QString::fromUtf8(sqlite3_errmsg(m_lite));
            return f;
        }
        QList<QByteArray> kept;
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            const int i = sqlite3_bind_parameter_index(st, (QLatin1Char(':') + it.key()).toUtf8().constData());
            if (i == 0)
                continue;
            if (it.value().typeId() == QMetaType::Int || it.value().typeId() == QMetaType::LongLong)
                sqlite3_bind_int64(st, i, it.value().toLongLong());
            else {
                kept << valueText(it.value());
                sqlite3_bind_text(st, i, kept.last().constData(), int(kept.last().size()), SQLITE_STATIC);
            }
        }
        const int columns = sqlite3_column_count(st);
        RowTexts row(columns, nullptr);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                row[c] = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            f.sum += weigh(row);
            ++f.rows;
        }
        if (rc == SQLITE_DONE)
            f.ms = t.nsecsElapsed() / 1e6;
        else
            *error = QString::fromUtf8(sqlite3_errmsg(m_lite));
        sqlite3_finalize(st);
        return f;
    }

    Fetched runPg(const QString &sqlText, const QVariantMap &params, const std::function<double(const RowTexts &)> &weigh,
                  QString *error)
    {
        Fetched f;
        QList<QByteArray> values;
        const QByteArray text = numbered(sqlText, params, &values);
        std::vector<const char *> v;
        for (const QByteArray &b : values)
            v.push_back(b.constData());
        QElapsedTimer t;
        t.start();
        PGresult *r = PQexecParams(m_pg, text.constData(), int(v.size()), nullptr, v.data(), nullptr, nullptr, 0);
        if (PQresultStatus(r) == PGRES_TUPLES_OK) {
            const int columns = PQnfields(r);
            RowTexts row(columns, nullptr);
            for (int i = 0; i < PQntuples(r); ++i) {
                for (int c = 0; c < columns; ++c)
                    row[c] = PQgetisnull(r, i, c) ? nullptr : PQgetvalue(r, i, c);
                f.sum += weigh(row);
                ++f.rows;
            }
            f.ms = t.nsecsElapsed() / 1e6;
        } else
            *error = QString::fromUtf8(PQerrorMessage(m_pg));
        PQclear(r);
        return f;
    }

    DbKind m_kind;
    sqlite3 *m_lite = nullptr;
    PGconn *m_pg = nullptr;
};

// The statement through Qt's driver, forward only, every value read; weigh
// sees the texts of the columns `weighed` only.
inline Fetched bareRun(const QString &sqlText, const QVariantMap &params, const QList<int> &weighed,
                       const std::function<double(const RowTexts &)> &weigh, QString *error)
{
    Fetched f;
    QElapsedTimer t;
    t.start();
    QSqlQuery q(session().db());
    q.setForwardOnly(true);
    if (!sql::exec(q, sqlText, params, error))
        return f;
    const int columns = q.record().count();
    RowTexts row(columns, nullptr);
    QList<QByteArray> texts(weighed.size());
    while (q.next()) {
        for (int i = 0; i < columns; ++i)
            q.value(i);
        for (int i = 0; i < weighed.size(); ++i) {
            const QVariant v = q.value(weighed.at(i));
            texts[i] = v.isNull() ? QByteArray() : v.toString().toUtf8();
            row[weighed.at(i)] = v.isNull() ? nullptr : texts.at(i).constData();
        }
        f.sum += weigh(row);
        ++f.rows;
    }
    f.ms = t.nsecsElapsed() / 1e6;
    return f;
}

// Fetches until the model says it has no more (at once for a model read whole).
inline void fetchAll(QAbstractItemModel *m)
{
    while (m->canFetchMore({})) {
        m->fetchMore({});
        QCoreApplication::processEvents();
    }
}

// The column under the caption; -1 when none.
inline int columnOf(const QAbstractItemModel *m, const QString &caption)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    return -1;
}

// The sum of the numbers a column shows (thousands separators dropped).
inline double columnSum(const QAbstractItemModel *m, int column)
{
    double sum = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        QString t = m->index(r, column).data().toString();
        sum += Decimal::lenient(t.remove(QLatin1Char(','))).toDouble();
    }
    return sum;
}

// Sums agree to the cent.
inline bool same(double a, double b)
{
    return std::fabs(a - b) <= 0.01 + 1e-9 * std::fabs(a);
}

} // namespace rv::bench
