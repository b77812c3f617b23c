#pragma once
// The parent of a dosing sheet: the process and repair sheets whose number
// contains a typed text (gyd_xz).
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace rv {
class Dialect;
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


} // namespace rv::sheets
