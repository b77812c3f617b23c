// Fills a new company database with a works-sized history to measure the
// lists and statistics on:
//
//   gendata ENGINE TARGET SEED SHEETS [--end yyyy-mm-dd] [--days N]
//
// ENGINE is sqlite or postgresql; TARGET the SQLite file, or a connection
// string "driver=postgresql;server=HOST,PORT;uid=U;pwd=P;database=NAME"
// (the database is created; it must not hold a company yet). SEED makes the
// data reproducible; SHEETS is the number of sheet headers. The sheets span
// the given number of days (three years by default) up to --end (today by
// default). The ADMIN password of the new database is "admin".
//
// PostgreSQL is loaded with COPY, SQLite with prepared inserts in one
// transaction.
#include "db/connparams.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Field = std::optional<std::string>;
using Row = std::vector<Field>;

// Where the rows go: one table at a time.
class Sink {
public:
    virtual ~Sink() = default;
    // Opens the load of one table. The order of the columns here is the order of the fields in
    // each Row given to put(). Close it with finish() before the next start() or exec(), since a
    // PostgreSQL connection takes nothing but copy data while a COPY is open.
    virtual bool start(const char *table, const std::vector<const char *> &columns) = 0;
    virtual bool put(const Row &row) = 0;
    virtual bool finish() = 0;
    // Statements run after the load (counters, sequences).
    virtual bool exec(const std::string &sql) = 0;
    // The last call after a good load. For SQLite this is where the transaction opened by the
    // constructor is committed.
    virtual bool done() = 0;
    // The text of the latest failure. A later success does not clear it, so read it only after a
    // call returned false.
    std::string error;
};

class PgSink final : public Sink {
public:
    explicit PgSink(const rv::ConnParams &p)
    {
        QString host = p.server, port = QStringLiteral("5432");
        // The port follows a comma in the server: "db1,5433" gives host db1 and port 5433, while
        // "db1" alone keeps 5432.
        if (const int comma = host.indexOf(QLatin1Char(',')); comma >= 0) {
            port = host.mid(comma + 1);
            host = host.left(comma);
        }
        // Named strings, because the arrays below only borrow their characters and need them alive
        // until the connect call returns.
        const std::string h = host.toStdString(), po = port.toStdString(), d = p.database.toStdString(),
                          u = p.user.toStdString(), pw = p.password.toStdString();
        const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char *values[] = {h.c_str(), po.c_str(), d.c_str(), u.c_str(), pw.c_str(), nullptr};
        // The 0 makes libpq take the database name literally instead of expanding it as a
        // connection string. The call blocks until the connection is made or has failed.
        m_conn = PQconnectdbParams(keys, values, 0);
        if (PQstatus(m_conn) != CONNECTION_OK)
            error = PQerrorMessage(m_conn);
    }
    // libpq wants PQfinish for a failed connection too, and accepts a null one.
    ~PgSink() override { PQfinish(m_conn); }
    bool ok() const { return PQstatus(m_conn) == CONNECTION_OK; }

    bool start(const char *table, const std::vector<const char *> &columns) override
    {
        std::string sql = std::string("COPY ") + table + " (";
        for (size_t i = 0; i < columns.size(); ++i)
            sql += (i ? ", " : "") + std::string(columns[i]);
        sql += ") FROM STDIN";
        PGresult *r = PQexec(m_conn, sql.c_str());
        // PGRES_COPY_IN means the server now waits for rows, not that any were stored.
        const bool good = PQresultStatus(r) == PGRES_COPY_IN;
        if (!good)
            error = PQerrorMessage(m_conn);
        PQclear(r);
        // Drops what a table that failed halfway may have left, so its rows cannot run into this
        // one.
        m_buf.clear();
        return good;
    }
    bool put(const Row &row) override
    {
        // COPY's text format: tabs between fields, a newline after the row, \N for null and
        // nothing at all for an empty text. The fields "7", null and "" become 7, tab, \N, tab,
        // newline.
        for (size_t i = 0; i < row.size(); ++i) {
            if (i)
                m_buf += '\t';
            if (!row[i]) {
                m_buf += "\\N";
                continue;
            }
            for (char c : *row[i]) {
                // Unescaped, a tab or newline in a value would split the row, and a value of
                // backslash and N would be read as null. Going byte by byte is fine for UTF-8,
                // whose multi-byte characters contain none of these four bytes.
                switch (c) {
                case '\\': m_buf += "\\\\"; break;
                case '\t': m_buf += "\\t"; break;
                case '\n': m_buf += "\\n"; break;
                case '\r': m_buf += "\\r"; break;
                default: m_buf += c;
                }
            }
        }
        m_buf += '\n';
        // Rows gather until the buffer reaches 1 MiB and are then sent together. True therefore
        // means buffered or sent; a value the server rejects shows up later, in finish() at the
        // latest.
        return m_buf.size() < (1 << 20) || flush();
    }
    bool finish() override
    {
        if (!flush())
            return false;
        // The null message ends the copy normally; a text here would make the server abort it.
        if (PQputCopyEnd(m_conn, nullptr) != 1) {
            error = PQerrorMessage(m_conn);
            return false;
        }
        // The verdict on the whole COPY: a bad value or a broken constraint in any row of the
        // table is reported here, and then none of its rows are kept.
        PGresult *r = PQgetResult(m_conn);
        const bool good = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!good)
            error = PQerrorMessage(m_conn);
        PQclear(r);
        // libpq accepts the next command only after the results have been read up to the null one.
        while ((r = PQgetResult(m_conn)))
            PQclear(r);
        return good;
    }
    bool exec(const std::string &sql) override
    {
        PGresult *r = PQexec(m_conn, sql.c_str());
        const ExecStatusType st = PQresultStatus(r);
        // Both count as success: an UPDATE ends in COMMAND_OK, while the SELECT setval of
        // counters() returns a row and ends in TUPLES_OK.
        const bool good = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
        if (!good)
            error = PQerrorMessage(m_conn);
        PQclear(r);
        return good;
    }
    // There is no transaction to commit, as each COPY and statement committed by itself; tables
    // loaded before a failure therefore stay filled. ANALYZE refreshes the planner's statistics,
    // which the bulk load may have left out of date.
    bool done() override { return exec("ANALYZE khxxb, clxxb, pfxxb, pfmxb, gydxxb, gydmxb, chmxb"); }

private:
    bool flush()
    {
        // Nothing is waiting when the table had no rows or the last put() has just sent the
        // buffer.
        if (m_buf.empty())
            return true;
        if (PQputCopyData(m_conn, m_buf.data(), int(m_buf.size())) != 1) {
            error = PQerrorMessage(m_conn);
            return false;
        }
        m_buf.clear();
        return true;
    }
    PGconn *m_conn = nullptr;
    std::string m_buf;
};

class SqliteSink final : public Sink {
public:
    explicit SqliteSink(const QString &file)
    {
        // SQLite hands out a handle even when opening fails, which is why the message can be read
        // from it and the destructor closes it in either case.
        if (sqlite3_open(file.toUtf8().constData(), &m_db) != SQLITE_OK) {
            error = sqlite3_errmsg(m_db);
            return;
        }
        m_ok = exec("PRAGMA journal_mode = OFF") && exec("PRAGMA synchronous = OFF")
               && exec("PRAGMA cache_size = -400000") && exec("BEGIN");
    }
    ~SqliteSink() override
    {
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one. Finalizing null does nothing.
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    bool ok() const { return m_ok; }

    bool start(const char *table, const std::vector<const char *> &columns) override
    {
        // One mark for each column: the columns id and n give "(id, n) VALUES (?, ?)".
        std::string cols, marks;
        for (size_t i = 0; i < columns.size(); ++i) {
            cols += (i ? ", " : "") + std::string(columns[i]);
            marks += i ? ", ?" : "?";
        }
        const std::string sql = std::string("INSERT INTO ") + table + " (" + cols + ") VALUES (" + marks + ")";
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(m_db);
            return false;
        }
        return true;
    }
    bool put(const Row &row) override
    {
        // Parameters count from 1, fields from 0. Values are bound as text, and the column's
        // affinity decides whether "12" is stored as a number. The row must have a field for each
        // column, because a reset keeps old bindings and a short row would repeat values of the
        // row before. SQLITE_TRANSIENT makes SQLite copy the bytes, so no binding points into a
        // row that is gone.
        for (int i = 0; i < int(row.size()); ++i) {
            if (row[size_t(i)])
                sqlite3_bind_text(m_stmt, i + 1, row[size_t(i)]->data(), int(row[size_t(i)]->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(m_stmt, i + 1);
        }
        const bool good = sqlite3_step(m_stmt) == SQLITE_DONE;
        if (!good)
            error = sqlite3_errmsg(m_db);
        // Needed after a failure as well: a statement that has been stepped takes new bindings
        // only after a reset.
        sqlite3_reset(m_stmt);
        return good;
    }
    bool finish() override
    {
        // The rows went in one by one in put(), which reported their errors, so only the statement
        // is left to release.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return true;
    }
    bool exec(const std::string &sql) override
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The message belongs to SQLite's allocator: it is copied into error first and then
            // released with sqlite3_free.
            error = message ? message : "sqlite3_exec failed";
            sqlite3_free(message);
            return false;
        }
        return true;
    }
    bool done() override { return exec("COMMIT") && exec("ANALYZE"); }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_ok = false;
};

// The data itself, drawn from one seeded generator.
class Generator {
public:
    // The sink is kept by reference and must outlive the generator. The steps share m_rng, so one
    // draw added or moved changes everything drawn after it for the same seed. The standard leaves
    // the algorithms of the distributions open, so another standard library may give other data
    // for that seed.
    Generator(Sink &sink, quint64 seed, qint64 sheets, QDate end, int days)
        : m_sink(sink), m_rng(seed), m_sheets(sheets), m_end(end), m_days(days)
    {
    }

    bool run()
    {
        // The order matters: formulas() draws from the dyes of materials(), sheets() needs both,
        // and counters() writes the totals sheets() leaves in m_counts. The first failure stops
        // the chain before done(), so an SQLite load is then not committed.
        return lists() && customers() && materials() && formulas() && sheets() && counters() && m_sink.done();
    }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    // The vector must not be empty, as the range 0 to -1 is not valid. The result refers into the
    // vector and lives no longer than it does.
    template <class T> const T &pick(const std::vector<T> &v) { return v[size_t(uniform(0, int(v.size()) - 1))]; }
    static std::string num(qint64 n) { return std::to_string(n); }
    // Fills with zeros on the left and cuts nothing: pad(7, 4) is "0007", pad(12345, 4) stays
    // "12345".
    static std::string pad(qint64 n, int width)
    {
        std::string s = std::to_string(n);
        return s.size() < size_t(width) ? std::string(size_t(width) - s.size(), '0') + s : s;
    }
    // A decimal text with up to the given decimals, trailing zeros dropped.
    std::string amount(double lo, double hi, int decimals)
    {
        const double v = std::uniform_real_distribution<double>(lo, hi)(m_rng);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        std::string s = buf;
        // With one decimal, 120.0 becomes "120" and 35.5 stays. The test for a point protects
        // whole numbers, where "600" would otherwise shrink to "6".
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0')
                s.pop_back();
            if (s.back() == '.')
                s.pop_back();
        }
        return s;
    }
    // Returns false so that callers can report and leave in one statement. The leading newline
    // steps off the progress line, which ends without one.
    bool fail(const char *what)
    {
        std::fprintf(stderr, "\ngendata: %s: %s\n", what, m_sink.error.c_str());
        return false;
    }
    // Loads a table whose rows fit in memory at once. The large tables in sheets() call the sink
    // directly instead, row by row.
    bool table(const char *name, const std::vector<const char *> &columns, const std::vector<Row> &rows)
    {
        if (!m_sink.start(name, columns))
            return fail(name);
        for (const Row &r : rows)
            if (!m_sink.put(r))
                return fail(name);
        return m_sink.finish() || fail(name);
    }

    bool lists()
    {
        std::vector<Row> b, c, p;
        for (const std::string &s : m_compositions)
            b.push_back({s});
        for (const std::string &s : m_colours)
            c.push_back({s});
        for (const std::string &s : m_products)
            p.push_back({s});
        return table("blcfb", {"blcf"}, b) && table("cpysb", {"cpys"}, c) && table("cpxxb", {"cpmc"}, p);
    }

    bool customers()
    {
        static const std::vector<std::string> first{"华", "永", "东", "鑫", "恒", "宏", "金", "新", "锦", "盛",
                                                    "达", "隆", "兴", "泰", "汇", "嘉", "美", "丰", "荣", "诚"};
        static const std::vector<std::string> second{"纺织", "织造", "制衣", "布业", "针织", "服饰", "染织", "实业"};
        std::vector<Row> rows;
        // The ids run from 1 to kCustomers, the range formulas() and sheets() draw khid from, so
        // each khid they write has its customer. Names may repeat; the numbers K0001 to K0200 do
        // not.
        for (int i = 1; i <= kCustomers; ++i) {
            const std::string name = pick(first) + pick(first) + pick(second) + "有限公司";
            // Field() is null and Field("") an empty text, and the data holds both: bz is null for
            // about one customer in ten. About 3 in 100 get del 1.
            rows.push_back({num(i), "K" + pad(i, 4), name, chance(0.7) ? Field(pick(first) + "先生") : Field(""),
                            "", "", "", "", "", "", chance(0.1) ? Field() : Field(""), chance(0.03) ? "1" : "0"});
        }
        return table("khxxb", {"khid", "khbh", "khmc", "lxr", "dz", "dh", "sj", "cz", "http", "email", "bz", "del"},
                     rows);
    }

    bool materials()
    {
        static const std::vector<std::string> dyeHue{"红", "黄", "蓝", "黑", "翠蓝", "藏青", "橙", "紫", "棕", "灰"};
        static const std::vector<std::string> dyeKind{"活性", "分散", "酸性", "直接", "还原"};
        static const std::vector<std::string> aux{"纯碱", "元明粉", "双氧水", "烧碱", "冰醋酸", "精练剂", "匀染剂",
                                                  "皂洗剂", "固色剂", "柔软剂", "螯合剂", "稳定剂", "增白剂",
                                                  "保险粉", "渗透剂"};
        std::vector<Row> rows;
        int id = 0;
        // The divider and the separator of two-step recipes.
        rows.push_back({num(++id), "0", "*", "*", "*", "", "", ""});
        // Ids 1 and 2 go into neither m_dyes nor m_auxiliaries, so no formula or sheet line draws
        // them.
        rows.push_back({num(++id), "0", "-", "-", "-", "", "", ""});
        for (int i = 0; i < kMaterials - 2; ++i) {
            // The first 200 rounds (500 * 2 / 5) make dyes with ids 3 to 202, the other 298
            // auxiliaries with ids 203 to 500.
            const bool dye = i < kMaterials * 2 / 5;
            ++id;
            Material m;
            m.clid = id;
            m.dye = dye;
            if (dye) {
                m.bh1 = "D" + pad(id, 4);
                // The picked text refers into a temporary vector, which lasts until the end of
                // this statement; the concatenation copies it in time.
                m.bh = pick(std::vector<std::string>{"R", "Y", "B", "N", "G", "3RS", "2BL", "KN-R"}) + "-" + pad(id, 3);
                m.mc = pick(dyeKind) + pick(dyeHue) + num(uniform(1, 9)) + "号";
                m.dw = "%";
            } else {
                m.bh1 = "F" + pad(id, 4);
                m.bh = "A" + pad(id, 3);
                m.mc = pick(aux) + (chance(0.5) ? num(uniform(1, 99)) : std::string());
                m.dw = chance(0.5) ? "g/L" : "Kg";
            }
            (dye ? m_dyes : m_auxiliaries).push_back(m);
            // cllb is 0 for dyes and 1 for auxiliaries. The detail-all case of benchwindows
            // filters on cllb 0 and so reads the dye lines.
            rows.push_back({num(id), dye ? "0" : "1", m.bh1, m.bh, m.mc, "", m.dw, ""});
        }
        return table("clxxb", {"clid", "cllb", "bh1", "bh", "mc", "jc", "dw", "bz"}, rows);
    }

    bool formulas()
    {
        static const std::vector<std::string> prefix{"", "", "A", "B", "C", "R", "Y", "G", "K", "BL", "NV"};
        std::vector<Row> heads, lines;
        qint64 line = 0;
        // pfid 1 is the placeholder formula "0000".
        for (int i = 0; i < kFormulas; ++i) {
            Formula f;
            // The formula at index i of m_formulas has pfid i + 2, so the ids run from 2 to 2001.
            f.pfid = i + 2;
            // Draws again until the number is new. The set starts out with "0000", which keeps the
            // placeholder's number from being given twice.
            do
                f.sh = pick(prefix) + pad(uniform(1, 9999), 4) + (chance(0.2) ? std::string(1, char('A' + uniform(0, 5))) : "");
            while (!m_colourNumbers.insert(f.sh).second);
            f.khid = uniform(1, kCustomers);
            f.blcf = pick(m_compositions);
            f.cpys = chance(0.03) ? Field() : Field(pick(m_colours));
            m_formulas.push_back(f);
            heads.push_back({num(f.pfid), f.sh, num(f.khid), f.blcf, f.cpys, chance(0.2) ? Field() : Field(""),
                             num(uniform(6, 13) * 10), num(uniform(3, 9) * 10), "98", "30", "", "", "1"});
            const int n = uniform(3, 6);
            for (int k = 0; k < n; ++k) {
                // The same dye may come up twice in one formula. The one drawn amount is written
                // to both pfyl and sjyl, with zk 1.
                const Material &m = pick(m_dyes);
                const std::string a = amount(0.01, 3.5, 4);
                lines.push_back({num(++line), num(f.pfid), num(m.clid), a, "1", a, "0"});
            }
        }
        return table("pfxxb", {"pfid", "sh", "khid", "blcf", "cpys", "bz", "wd1", "sj1", "wd2", "sj2", "wd3", "sj3", "cyhid"},
                     heads)
               && table("pfmxb", {"pfmxid", "pfid", "clid", "pfyl", "zk", "sjyl", "pflb"}, lines);
    }

    // Headers, lines and outbound rows, day by day in time order.
    bool sheets()
    {
        static const std::vector<const char *> headCols{
            "gydid", "dh", "rq", "bc", "jh", "kdr", "pfid", "sh", "cpmc", "khid", "zl", "ps", "qtcl",
            "yswd", "yssj", "yswd2", "yssj2", "ysbz", "zlwd", "zlsj", "ypwd", "ypsj", "zbwd", "zbsj",
            "xswd", "xssj", "zhwd", "zhsj", "hywd", "hysj", "bz", "zhprt", "zhprt1", "pfprt", "djlb",
            "cyhid", "myhid", "mdate", "jlddh", "ja"};
        static const std::vector<const char *> lineCols{"gymxid", "gydid", "clid",  "clbh1", "clbh", "clmc",
                                                        "dw",     "jbyl",  "zk",    "scyl",  "gylb"};
        static const std::vector<std::string> masters{"张师傅", "李师傅", "王师傅", "陈师傅", "刘师傅", "黄师傅"};

        // The end day counts as one of the days: three days ending on the 10th start on the 8th.
        const QDate first = m_end.addDays(-(m_days - 1));
        // The remainder goes to the first days, one sheet each: 10 sheets over 3 days make 4, 3
        // and 3. With fewer sheets than days, perDay is 0 and the later days stay empty.
        const qint64 perDay = m_sheets / m_days, extra = m_sheets % m_days;
        std::vector<qint64> parents; // recent process and repair sheets: index into jlddh
        std::vector<int> jlddh;      // per gydid (1-based)
        std::vector<std::string> numbers;
        jlddh.reserve(size_t(m_sheets) + 1);
        numbers.reserve(size_t(m_sheets) + 1);
        // Slot 0 is a filler here and in numbers, lineSeeds, kinds and formulaOf, so that a gydid
        // indexes them directly. All five must grow by exactly one entry per sheet.
        jlddh.push_back(0);
        numbers.push_back({});
        qint64 gydid = 0, gymxid = 0, chid = 0;
        qint64 processCounter = 0, repairCounter = 0, auxCounter = 0, outCounter = 0;
        QElapsedTimer clock;
        clock.start();

        // Headers are streamed first; the lines follow from a seed kept per
        // sheet, the outbound rows from what is kept of them.
        struct Outbound {
            // What a chmxb row needs from its sheet, held back because the sink has only one table
            // open at a time.
            qint64 gydid, chdh;
            std::string day, cpmc, chsl;
        };
        std::vector<Outbound> outbound;
        if (!m_sink.start("gydxxb", headCols))
            return fail("gydxxb");
        std::vector<qint64> lineSeeds;
        lineSeeds.reserve(size_t(m_sheets) + 1);
        lineSeeds.push_back(0);
        std::vector<char> kinds{0};
        kinds.reserve(size_t(m_sheets) + 1);
        std::vector<int> formulaOf{0};
        formulaOf.reserve(size_t(m_sheets) + 1);
        for (int day = 0; day < m_days; ++day) {
            const QDate date = first.addDays(day);
            const std::string ymd = date.toString(QStringLiteral("yyyyMMdd")).toStdString();
            const std::string iso = date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            const qint64 count = perDay + (day < extra ? 1 : 0);
            // Times of the day's sheets, ascending.
            std::vector<int> seconds;
            // About one sheet in 500 is put at exactly midnight, the others at any second of the
            // day. Sorting them makes gydid and the running numbers ascend with time.
            for (qint64 i = 0; i < count; ++i)
                seconds.push_back(chance(0.002) ? 0 : uniform(0, 86399));
            std::sort(seconds.begin(), seconds.end());
            for (qint64 i = 0; i < count; ++i) {
                ++gydid;
                const int sec = seconds[size_t(i)];
                char hms[16];
                std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", sec / 3600, sec / 60 % 60, sec % 60);
                const std::string rq = iso + " " + hms;
                int kind = 0;
                // Of 100 rolls, 0 to 11 give kind 1, 12 to 17 kind 2, 18 and 19 kind 3 and the
                // other 80 kind 0. As long as there is no parent, 0 to 11 fall through to kind 2.
                const int roll = uniform(0, 99);
                if (roll < 12 && !parents.empty())
                    kind = 1;
                else if (roll < 18)
                    kind = 2;
                else if (roll < 20)
                    kind = 3;
                std::string dh;
                int formula = uniform(0, kFormulas - 1);
                qint64 parent = 0;
                switch (kind) {
                // The running number goes on over the whole history and does not restart with the
                // day: the 12th process sheet ends in "012" whatever its date. Kinds 2 and 3 put a
                // 0 or a 1 in front and have counters of their own.
                case 0: dh = ymd + "0" + num(++processCounter); break;
                case 2: dh = "0" + ymd + "0" + num(++repairCounter); break;
                case 3: dh = "1" + ymd + "0" + num(++auxCounter); break;
                default:
                    // Under a process or repair sheet of the last two days or so.
                    parent = parents[size_t(std::max<qint64>(
                        0, qint64(parents.size()) - 1 - uniform(0, int(std::max<qint64>(20, perDay * 2)))))];
                    // The second sheet under a parent gets the parent's number and "-2". Parents
                    // are of kind 0 or 2 only, so suffixes do not pile up. The formula is taken
                    // over from the parent as well.
                    dh = numbers[size_t(parent)] + "-" + num(++jlddh[size_t(parent)]);
                    formula = formulaOf[size_t(parent)];
                    break;
                }
                numbers.push_back(dh);
                jlddh.push_back(0);
                kinds.push_back(char(kind));
                formulaOf.push_back(formula);
                if (kind == 0 || kind == 2) {
                    parents.push_back(gydid);
                    // Drops the older half now and then to bound the memory. What stays is still
                    // more than the draw above reaches back: at 1000 sheets a day, 8001 parents
                    // shrink to 4001 and the reach is 2000.
                    if (parents.size() > size_t(std::max<qint64>(2000, perDay * 8)))
                        parents.erase(parents.begin(), parents.begin() + qint64(parents.size() / 2));
                }
                const Formula &f = m_formulas[size_t(formula)];
                const bool aux = kind == 3;
                const std::string zl = num(uniform(5, 120) * 5);
                const std::string ps = kind == 1 ? "" : num(uniform(1, 40));
                const bool edited = chance(0.1);
                // The fields follow headCols one for one, so a column added there needs its value
                // at the same place here. Braces evaluate from left to right, which fixes the
                // order of the draws. The shift changes at 08:00:00 and 20:00:00, both seconds
                // belonging to the new shift. Kind 3 uses the placeholder formula and a customer
                // of its own.
                Row r{num(gydid),
                      dh,
                      rq,
                      sec < 8 * 3600 || sec >= 20 * 3600 ? "夜班" : "日班",
                      chance(0.05) ? Field() : Field(std::string(chance(0.5) ? "A" : "B") + pad(uniform(1, 40), 2)),
                      pick(masters),
                      aux ? "1" : num(f.pfid),
                      aux ? "0000" : f.sh,
                      pick(m_products),
                      aux ? num(uniform(1, kCustomers)) : num(f.khid),
                      zl,
                      ps,
                      "",
                      "60",
                      "40",
                      chance(0.1) ? Field("80") : Field(),
                      chance(0.1) ? Field("20") : Field(),
                      "",
                      "98", "30", "95", "45", "", "", "70", "10", "60", "10", "80", "20",
                      chance(0.3) ? Field() : Field(chance(0.5) ? "" : "加急"),
                      "0", "0", kind == 0 ? "0" : "1",
                      num(kind),
                      "1",
                      edited ? Field("1") : Field(),
                      edited ? Field(rq) : Field(),
                      "0",
                      chance(0.4) ? "已结案" : "未"};
                // The parent's jlddh is set in the closing update.
                if (!m_sink.put(r))
                    return fail("gydxxb");
                // Drawn while the headers are written; the line loop rebuilds the sheet's lines
                // from this one number instead of keeping them in memory.
                lineSeeds.push_back(qint64(m_rng()));
                if (kind == 0 && chance(0.8)) {
                    // About one row in ten joins the shipment number before it, so a shipment can
                    // hold several sheets and even cross into another day. The very first row has
                    // none to join and opens number 1.
                    if (chance(0.9) || outCounter == 0)
                        ++outCounter;
                    // r[8] is the cpmc of the header, so the outbound row names the same product
                    // as its sheet.
                    outbound.push_back({gydid, outCounter, iso, *r[8], amount(10, 600, 1)});
                }
            }
            if (day % 30 == 0 || day == m_days - 1)
                progress("headers", gydid, m_sheets, clock);
        }
        if (!m_sink.finish())
            return fail("gydxxb");

        if (!m_sink.start("gydmxb", lineCols))
            return fail("gydmxb");
        for (qint64 id = 1; id <= gydid; ++id) {
            std::mt19937_64 rng(quint64(lineSeeds[size_t(id)]));
            auto u = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
            const int kind = kinds[size_t(id)];
            // Auxiliary lines get stages 2 to 9 on process sheets and 2 to 7 on the other kinds.
            const int last = kind == 0 ? 9 : 7;
            const int n = u(4, 16);
            std::vector<std::pair<int, const Material *>> picks;
            for (int k = 0; k < n; ++k) {
                // The first half of the lines, rounded down, are dyes in stage 1 and the rest
                // auxiliaries: 7 lines make 3 dyes and 4 auxiliaries. Stage 1 therefore means a
                // dye.
                const int stage = k < n / 2 ? 1 : u(2, last);
                const Material *m = stage == 1 ? &m_dyes[size_t(u(0, int(m_dyes.size()) - 1))]
                                               : &m_auxiliaries[size_t(u(0, int(m_auxiliaries.size()) - 1))];
                picks.push_back({stage, m});
            }
            // Brings the stages into ascending order before gymxid is given out, so the line ids
            // follow them. Lines of the same stage keep the order they were drawn in.
            std::stable_sort(picks.begin(), picks.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[stage, m] : picks) {
                // scyl is worked out from the unrounded base, so it can differ slightly from the
                // three-decimal jbyl times the same factor. Both keep their trailing zeros, unlike
                // the texts of amount().
                const double base = std::uniform_real_distribution<double>(0.01, 4.0)(rng);
                char jb[32], sc[32];
                std::snprintf(jb, sizeof jb, "%.3f", base);
                std::snprintf(sc, sizeof sc, "%.2f", base * u(5, 120));
                Row r{num(++gymxid), num(id), num(m->clid), m->bh1, m->bh, m->mc, m->dw, jb, "1", sc, num(stage)};
                if (!m_sink.put(r))
                    return fail("gydmxb");
            }
            if (id % 50000 == 0 || id == gydid)
                progress("lines", id, gydid, clock);
        }
        if (!m_sink.finish())
            return fail("gydmxb");

        if (!m_sink.start("chmxb", {"chid", "chdh", "chrq", "gydid", "cpmc", "chsl", "yhid"}))
            return fail("chmxb");
        // In order of the process sheets, so the days and shipment numbers ascend with chid.
        // Number 42 is written as "00000042".
        for (const Outbound &o : outbound)
            if (!m_sink.put({num(++chid), pad(o.chdh, 8), o.day + " 00:00:00", num(o.gydid), o.cpmc, o.chsl, "1"}))
                return fail("chmxb");
        if (!m_sink.finish())
            return fail("chmxb");
        std::fprintf(stderr, "\n");

        // The dosing counters of the parents, through a scratch table.
        std::vector<Row> counted;
        // Only sheets that were a parent are listed; the others keep the "0" their header was
        // written with.
        for (qint64 id = 1; id <= gydid; ++id)
            if (jlddh[size_t(id)] > 0)
                counted.push_back({num(id), num(jlddh[size_t(id)])});
        // The scratch table is filled through the same sink as the others and exists for this
        // connection only. The WHERE of the UPDATE matters: without it, sheets missing from the
        // scratch table would have their jlddh set to null.
        if (!m_sink.exec("CREATE TEMPORARY TABLE gendata_jlddh (id integer PRIMARY KEY, n integer)")
            || !table("gendata_jlddh", {"id", "n"}, counted)
            || !m_sink.exec("UPDATE gydxxb SET jlddh = (SELECT n FROM gendata_jlddh WHERE id = gydxxb.gydid) "
                            "WHERE gydid IN (SELECT id FROM gendata_jlddh)")
            || !m_sink.exec("DROP TABLE gendata_jlddh"))
            return fail("jlddh");
        // In the field order of Counts. The ids start at 1 without gaps, so the last gydid, gymxid
        // and chid are also the row counts.
        m_counts = {processCounter, repairCounter, auxCounter, outCounter, gydid, gymxid, chid};
        return true;
    }

    bool counters()
    {
        const Counts &c = m_counts;
        // Stores the last number given out of each kind, "0" where there was none. Without a WHERE
        // it sets every row of dnbhb.
        bool good = m_sink.exec("UPDATE dnbhb SET gydbh = '" + num(c.process) + "', jxdbh = '" + num(c.repair)
                                + "', fzdbh = '" + num(c.aux) + "', chdbh = '" + num(c.outbound) + "'");
        // Rows loaded with explicit ids do not advance a PostgreSQL sequence, so the next insert
        // relying on one would get an id already in use. Each is set to the highest id present; an
        // empty table gives 1, since setval does not accept 0 for an ordinary sequence.
        if (m_pg)
            for (const char *t : {"khxxb.khid", "clxxb.clid", "pfxxb.pfid", "pfmxb.pfmxid", "gydxxb.gydid",
                                  "gydmxb.gymxid", "chmxb.chid"}) {
                const std::string s(t);
                const std::string tab = s.substr(0, s.find('.')), col = s.substr(s.find('.') + 1);
                // After a failure the remaining statements are skipped, which keeps the first
                // error's text for fail().
                good = good
                       && m_sink.exec("SELECT setval(pg_get_serial_sequence('" + tab + "', '" + col
                                      + "'), (SELECT COALESCE(MAX(" + col + "), 1) FROM " + tab + "))");
            }
        if (!good)
            return fail("counters");
        std::printf("sheets %lld, lines %lld, outbound rows %lld; counters gydbh %lld jxdbh %lld fzdbh %lld chdbh %lld\n",
                    c.sheets, c.lines, c.outboundRows, c.process, c.repair, c.aux, c.outbound);
        return true;
    }

    void progress(const char *what, qint64 done, qint64 total, const QElapsedTimer &clock)
    {
        // The carriage return rewrites the same terminal line. Progress goes to stderr and leaves
        // stdout to the results.
        std::fprintf(stderr, "\r%-8s %10lld / %lld  %5.1f s   ", what, done, total, clock.elapsed() / 1000.0);
        std::fflush(stderr);
    }

public:
    // Set it before run() when the sink is PostgreSQL; counters() then also moves the sequences.
    bool m_pg = false;

private:
    static constexpr int kCustomers = 200;
    static constexpr int kFormulas = 2000;
    // Includes the divider and the separator, so 498 materials can be drawn.
    static constexpr int kMaterials = 500;

    // What a sheet line copies from its material. The sheet lines hold pointers to these while
    // they are built, which works because both vectors stop growing after materials().
    struct Material {
        int clid = 0;
        bool dye = false;
        std::string bh1, bh, mc, dw;
    };
    struct Formula {
        int pfid = 0, khid = 0;
        std::string sh, blcf;
        Field cpys;
    };
    struct Counts {
        qint64 process = 0, repair = 0, aux = 0, outbound = 0, sheets = 0, lines = 0, outboundRows = 0;
    };

    Sink &m_sink;
    std::mt19937_64 m_rng;
    qint64 m_sheets;
    QDate m_end;
    int m_days;
    std::vector<Material> m_dyes, m_auxiliaries;
    std::vector<Formula> m_formulas;
    std::set<std::string> m_colourNumbers{"0000"};
    Counts m_counts;
    const std::vector<std::string> m_compositions{"全棉", "涤纶", "涤棉65/35", "棉氨纶", "人棉", "锦纶", "天丝",
                                                 "麻棉", "竹纤维", "涤粘"};
    const std::vector<std::string> m_colours{"大红", "藏青", "黑色", "白色", "米黄", "浅灰", "深灰", "宝蓝",
                                            "墨绿", "酒红", "咖啡", "粉红", "湖蓝", "橙色", "紫色"};
    const std::vector<std::string> m_products{"汗布", "罗纹", "卫衣布", "珠地", "毛巾布", "牛津纺", "府绸",
                                             "斜纹", "帆布", "灯芯绒", "平纹", "提花布"};
};

int usage()
{
    std::fprintf(stderr, "usage: gendata sqlite|postgresql FILE|CONNECTION SEED SHEETS [--end yyyy-mm-dd] [--days N]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's name counts as the first argument, so four given ones make five.
    if (args.size() < 5)
        return usage();
    const QString engine = args.at(1).toLower();
    bool okSeed = false, okCount = false;
    const quint64 seed = args.at(3).toULongLong(&okSeed);
    const qint64 sheets = args.at(4).toLongLong(&okCount);
    QDate end = QDate::currentDate();
    int days = 3 * 365;
    // Options come as pairs of name and value. A value that cannot be read turns into an invalid
    // date or 0 days, which the check below refuses.
    for (int i = 5; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--end"))
            end = QDate::fromString(args.at(i + 1), QStringLiteral("yyyy-MM-dd"));
        else if (args.at(i) == QLatin1String("--days"))
            days = args.at(i + 1).toInt();
        else
            return usage();
    }
    if (!okSeed || !okCount || sheets < 1 || !end.isValid() || days < 1)
        return usage();

    rv::ConnParams p;
    if (engine == QLatin1String("sqlite")) {
        p.kind = rv::DbKind::Sqlite;
        p.server = QStringLiteral("localhost");
        p.database = args.at(2);
    } else if (engine == QLatin1String("postgresql")) {
        // The string names its own engine, so one for another engine is refused even though it
        // parses.
        if (!rv::parseHandleString(args.at(2), &p) || p.kind != rv::DbKind::PostgreSql) {
            std::fprintf(stderr, "gendata: not a PostgreSQL connection string\n");
            return 2;
        }
    } else {
        return usage();
    }

    QString error;
    // Has to come before the sink, which only fills tables and creates none of the company's own.
    if (!rv::initCompanyDatabase(p, QStringLiteral("admin"), &error)) {
        std::fprintf(stderr, "gendata: %s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    bool good = false;
    if (p.kind == rv::DbKind::PostgreSql) {
        PgSink sink(p);
        // A constructor cannot return a failure, so the connection is checked here before anything
        // is loaded.
        if (!sink.ok()) {
            std::fprintf(stderr, "gendata: %s\n", sink.error.c_str());
            return 1;
        }
        // Declared after the sink, so it is destroyed before the sink it refers to.
        Generator g(sink, seed, sheets, end, days);
        g.m_pg = true;
        good = g.run();
    } else {
        SqliteSink sink(p.database);
        if (!sink.ok()) {
            std::fprintf(stderr, "gendata: %s\n", sink.error.c_str());
            return 1;
        }
        Generator g(sink, seed, sheets, end, days);
        good = g.run();
    }
    // The time covers the load only, as the clock started after the database was created.
    std::printf("%s in %.1f s\n", good ? "done" : "failed", clock.elapsed() / 1000.0);
    return good ? 0 : 1;
}
