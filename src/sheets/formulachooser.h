#pragma once
// The formulas the sheet editors' formula chooser offers.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace rv::sheets {

// pfxxb_gyd1: pfid, sh, blcf, cpys, khbh, khmc of every formula whose
// customer row exists, in the database's order.
class FormulaChooser {
public:
    bool read(QSqlDatabase db, QString *error = nullptr);
    const QList<QVariantMap> &rows() const { return m_rows; }
    // Indexes of the rows whose sh, khmc, blcf, cpys, joined, contain the
    // trimmed text (case-blind); every row when it is empty.
    QList<int> find(const QString &text) const;
    QString colour(int index) const;

private:
    QList<QVariantMap> m_rows;
};

} // namespace rv::sheets
