#pragma once
#include "fenkclass/mainframe.h"
// Driving the master-data windows in tests.
#include "db/session.h"
#include "db/sql.h"
#include "fenkclass/controls.h"
#include "fenkclass/tfrom.h"
#include "masterdata/masterlist.h"
#include "masterdata/mdwidgets.h"
#include "support/testdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>

namespace mdtest {

// The logged-in operator holds the given right fields, and no other.
inline void logIn(rv::Session &s, const QStringList &granted)
{
    QVariantMap row{{QStringLiteral("yhbh"), QStringLiteral("T1")}};
    for (const char *f : {"a1", "a2", "a3", "a4", "a5", "a6", "a7"})
        row.insert(QLatin1String(f), granted.contains(QLatin1String(f)) ? 1 : 0);
    s.yhxxb = row;
}

// Opens a modal window; the script runs once it shows, and the window is
// closed afterwards if it is still open. Returns what the window returned.
inline QVariant runModal(rv::tfrom *w, const std::function<void()> &script, bool *opened = nullptr)
{
    QPointer<rv::tfrom> guard(w);
    QTimer::singleShot(0, w, [&] {
        script();
        if (guard)
            guard->close();
    });
    bool ok = false;
    const QVariant result = w->open(&ok);
    if (opened)
        *opened = ok;
    return result;
}

inline void click(QAbstractButton *b)
{
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->text()));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types the text: Latin-1 letters as keys, other text as an input method's commit.
inline void typeInto(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x7f) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QInputMethodEvent e;
            e.setCommitString(QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
}

// Makes the cell current, opens it and types the text over its content.
// False when the cell does not open.
inline bool typeCell(rv::masterdata::MasterGrid *g, int row, const QString &column, const QString &text)
{
    auto *proxy = qobject_cast<rv::masterdata::FindProxy *>(g->model());
    const QModelIndex idx = proxy->index(row, proxy->columnOf(column));
    g->setFocus();
    g->setCurrentIndex(idx);
    if (!g->openCell())
        QTest::keyClick(g, Qt::Key_F2);
    auto *box = qobject_cast<QLineEdit *>(g->openCell());
    if (!box)
        return false;
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    typeInto(box, text);
    return true;
}

// A click and a double click on the row.
inline void doubleClick(QTableView *g, int row)
{
    int column = g->currentIndex().column();
    for (int c = 0; column < 0 && c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            column = c;
    const QPoint at = g->visualRect(g->model()->index(row, column)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}

// The texts of a column of the rows the grid shows.
inline QStringList shownTexts(const QAbstractItemView *g, const QString &column)
{
    auto *proxy = qobject_cast<rv::masterdata::FindProxy *>(g->model());
    QStringList out;
    for (int r = 0; r < proxy->rowCount(); ++r)
        out << proxy->index(r, proxy->columnOf(column)).data().toString();
    return out;
}

// The working-copy column of the grid's current cell.
inline QString currentColumn(const QAbstractItemView *g)
{
    auto *proxy = qobject_cast<const QAbstractProxyModel *>(g->model());
    const QModelIndex cur = g->currentIndex();
    return cur.isValid() ? proxy->sourceModel()->headerData(cur.column(), Qt::Horizontal).toString() : QString();
}

// Runs an opening call (a choose function) and the script on the window of
// class W that it shows; the window is closed afterwards if still open.
template <class W>
QVariant withWindow(const std::function<QVariant()> &open, const std::function<void(W *)> &script)
{
    QTimer::singleShot(0, [&] {
        W *w = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<W *>(t); c && c->isVisible())
                w = c;
        QPointer<W> guard(w);
        if (!w) {
            QFAIL("the window did not show");
        }
        script(w);
        if (guard)
            guard->close();
    });
    return open();
}

// The first column of each row the statement returns.
inline QStringList column(QSqlDatabase db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {QStringLiteral("<query failed>")};
    while (q.next())
        out << q.value(0).toString();
    return out;
}

inline void insert(QSqlDatabase db, const QString &sql, const QVariantMap &params)
{
    QString error;
    QVERIFY2(rv::sql::run(db, sql, params, nullptr, &error), qPrintable(error));
}

// A customer row; returns its key.
inline int customer(QSqlDatabase db, const QString &code, const QString &name,
                    const QString &contact = QStringLiteral(""), int del = 0)
{
    insert(db, QStringLiteral("INSERT INTO khxxb (khbh, khmc, lxr, del) VALUES (:b, :m, :l, :d)"),
           {{"b", code}, {"m", name}, {"l", contact}, {"d", del}});
    return rv::test::scalarInt(db, QStringLiteral("SELECT khid FROM khxxb WHERE khbh = :b"), {{"b", code}});
}

// A material row; returns its key.
inline int material(QSqlDatabase db, int cllb, const QString &bh1, const QString &bh, const QString &mc,
                    const QString &dw)
{
    insert(db, QStringLiteral("INSERT INTO clxxb (cllb, bh1, bh, mc, jc, dw, bz) VALUES (:l, :n, :m, :c, '', :u, '')"),
           {{"l", cllb}, {"n", bh1}, {"m", bh}, {"c", mc}, {"u", dw}});
    return rv::test::scalarInt(db, QStringLiteral("SELECT MAX(clid) FROM clxxb"));
}

// The paging tests: a hundred rows, read in pages of forty (more than a
// grid shows) or whole.
constexpr int kRows = 100;
constexpr int kPage = 40;

// Engine and page columns: each engine paged and whole.
inline void addPageColumns()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("page");
    for (rv::DbKind e : {rv::DbKind::Sqlite, rv::DbKind::PostgreSql})
        for (int page : {kPage, 1000})
            QTest::addRow("%s %s", e == rv::DbKind::Sqlite ? "sqlite" : "postgresql", page < kRows ? "paged" : "whole")
                << int(e) << page;
}

// prefix and the number in three digits: "T007".
inline QString numbered(const char *prefix, int i)
{
    return QString::fromUtf8(prefix) + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Records the pages a window adds to the task bar and the closes it names.
class FakeTaskBar : public rv::TaskBarLink {
public:
    void addPage(const QString &name, const QString &caption, bool modalMark) override
    {
        calls << QStringLiteral("add %1 %2 %3").arg(name, caption).arg(modalMark);
    }
    void selectPage(const QString &) override {}
    void setPagesEnabled(bool) override {}
    void closeForm(const QString &name) override { calls << QStringLiteral("close ") + name; }
    QStringList calls;
};

} // namespace mdtest
