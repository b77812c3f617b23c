#pragma once
// The parent of a dosing sheet: the process and repair sheets whose number
// contains a typed text (gyd_xz), and the chooser jld_add_xz over them.
#include "fenkclass/tfrom.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>

class QStandardItemModel;

namespace rv {
class Dialect;
class listgrid;
} // namespace rv

namespace rv::sheets {

class ParentCandidates {
public:
    // gyd_xz: every gydxxb column plus blcf, cpys, khbh, khmc of the sheets
    // of kind 0 or 2 whose dh contains the trimmed text (taken literally),
    // in the database's order. An empty text finds none.
    bool find(QSqlDatabase db, const Dialect &dialect, const QString &typed, QString *error = nullptr);
    const QList<QVariantMap> &rows() const { return m_rows; }
    qint64 key(int row) const;
    void clear() { m_rows.clear(); }

    // The number dh of a sheet by its key; *found false when it is gone.
    static bool numberOf(QSqlDatabase db, qint64 gydid, QString *dh, bool *found, QString *error = nullptr);

private:
    QList<QVariantMap> m_rows;
};

class jld_add_xz : public tfrom {
    Q_OBJECT
public:
    explicit jld_add_xz(const ParentCandidates &candidates, QWidget *parent = nullptr);

    // Opens the chooser modally over the candidates: the chosen gydid, 0
    // when closed without a choice or not opened.
    static qint64 choose(const ParentCandidates &candidates, bool *opened = nullptr);

    listgrid *grid() const { return m_grid; }
    void chooseCurrent(); // "选择", Enter, double-click
    void closeEmpty();    // "关闭"

protected:
    void initStep() override;

private:
    const ParentCandidates &m_candidates;
    QStandardItemModel *m_model;
    listgrid *m_grid;
};

} // namespace rv::sheets
