#pragma once
// One outbound sheet in the editor (chgl_1): its rows with what is still to
// ship, the closing rule of each row, the checks, the save in one
// transaction, and the data of its print (prtchd) on the layout chd.
#include "core/outcome.h"
#include "outbound/outboundlist.h"
#include "report/reportdata.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>

#include <QDate>
#include <QList>
#include <functional>

namespace rv {
class Dialect;
}

namespace rv::outbound {

class OutboundSheet {
public:
    enum Mode { New = 0, Change = 1 };

    // A new outbound sheet dated today, from the ticked rows of the list.
    static OutboundSheet forNew(const QList<EditorLine> &lines, const QDate &today);
    // An outbound sheet to change, from its listed rows: each row's still to
    // ship is what remained before this outbound sheet (the sheet's weight
    // less every shipment of it, plus this row's own), not held to 0.
    static Outcome forChange(const QList<EditorLine> &lines, OutboundSheet *out);

    Mode mode() const { return m_mode; }
    QString number() const { return m_chdh; }
    // "新单" for a new sheet, else the number.
    QString numberText() const;
    QString customer() const;
    QDate date() const { return m_chrq; }
    void setDate(const QDate &d) { m_chrq = d; }
    const QList<EditorLine> &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }
    const EditorLine &line(int r) const { return m_lines.at(r); }

    // A quantity as typed: at most six integer digits and one decimal, not
    // negative; false when the text is not one.
    static bool parseQuantity(const QString &text, Decimal *out);
    static QString maxQuantityText() { return QStringLiteral("999999.9"); }
    // The characters a product name takes: the width of chmxb.cpmc.
    static constexpr int productWidth = 100;
    // Leaving a row's quantity: the row closes its sheet when the quantity
    // reaches what is still to ship, else it leaves the sheet open.
    void setQuantity(int r, const Decimal &chsl);
    void setProduct(int r, const QString &cpmc);
    // The closing choice of an unlocked row; ignored while the row is locked.
    bool setClosing(int r, const QString &ja);
    // A row is locked while its quantity reaches what is still to ship.
    bool locked(int r) const;

    // The first refusal of the rows, empty when they may be saved.
    QString check() const;

    // The checks, then in one transaction: the number (drawn for a new sheet),
    // the old rows of the edited sheets out, the rows in, the closing states.
    // A failure rolls back before its warning; saved, the notice "完成".
    Outcome save();
    // The same on a given connection and date (the workstation's today), the
    // driver's text of a failure in *detail.
    Outcome save(QSqlDatabase db, const Dialect &dialect, const QDate &today, QString *detail = nullptr);

private:
    Mode m_mode = New;
    QString m_chdh;
    QDate m_chrq;
    QList<EditorLine> m_lines;
};

// The editor's grid over an outbound sheet: 工艺单号, 品名, 可用数量, 出库数量,
// 结案; the product, the quantity and (while the row is unlocked) the closing
// state are editable.
class OutboundSheetRows : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Gydh, Cpmc, Kysl, Chsl, Ja, ColumnCount };
    OutboundSheetRows(OutboundSheet *sheet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    OutboundSheet *m_sheet;
};

// The rows of an outbound sheet for the layout chd (chd_prt) with the company
// record beside them (bgsxxb_chd).
bool outboundPrintData(QSqlDatabase db, const QString &chdh, report::ReportData *out, QString *error = nullptr);
// prtchd: prints the outbound sheet on the workstation's printer, no dialog.
// The outcome says why nothing was printed; empty when it was.
Outcome prtchd(const QString &chdh);

// Where prtchd sends its print instead of a printer (tests); empty restores it.
using OutboundPrintSink = std::function<bool(const report::ReportData &data, const QString &printer, QString *error)>;
void setOutboundPrintSink(OutboundPrintSink sink);

} // namespace rv::outbound
