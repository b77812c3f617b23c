/*
 * Declares a window that joins the query controls and the action buttons to one OutboundList. The
 * accessors hand out the live widgets and the model itself, so a caller can set up a query, run an
 * action and look at the result without mouse clicks. The base class drives the opening through
 * the protected step overrides, the last of which runs the first query.
 */
#pragma once
// The outbound list window (chgl): the query controls, the list grid and
// the buttons that make, change, delete, print and export outbound sheets.
#include "fenkclass/tfrom.h"
#include "outbound/outboundlist.h"

#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;

namespace rv {
class inputtext;
class listgrid;
class mycommand;
class rq;
} // namespace rv

namespace rv::outbound {

class OutboundSheet;

class OutboundListWindow : public tfrom {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit OutboundListWindow(QWidget *parent = nullptr);

    OutboundList &list() { return *m_list; }
    listgrid *grid() const { return m_grid; }
    QRadioButton *bySheetOption() const { return m_bySheet; }
    QRadioButton *byOutboundOption() const { return m_byOutbound; }
    QRadioButton *filterOption(ClosingFilter f) const;
    QCheckBox *sheetDateBox() const { return m_sheetDate; }
    QCheckBox *outboundDateBox() const { return m_outboundDate; }
    rq *sheetFrom() const { return m_sheetFrom; }
    rq *sheetTo() const { return m_sheetTo; }
    rq *outboundFrom() const { return m_outFrom; }
    rq *outboundTo() const { return m_outTo; }
    inputtext *customerBox() const { return m_customer; }
    mycommand *chooseButton() const { return m_choose; }
    mycommand *queryButton() const { return m_query; }
    mycommand *makeButton() const { return m_make; }
    mycommand *closingButton() const { return m_closing; }
    mycommand *deleteButton() const { return m_delete; }
    mycommand *printButton() const { return m_print; }
    mycommand *exportButton() const { return m_export; }
    mycommand *exitButton() const { return m_exit; }
    QLabel *countLabel() const { return m_count; }
    QSize sizeHint() const override { return {980, 620}; }

    // The editor that "生成出库单" and "修改出库单" open (modal); replaceable in tests.
    using EditorOpener = std::function<void(const OutboundSheet &sheet)>;
    // The function must not be empty, as makeOrChange calls it without a test. It should return
    // only when editing is over, because the list is refreshed straight afterwards.
    void setEditorOpener(EditorOpener opener) { m_openEditor = std::move(opener); }

    // The actions of the buttons.
    void runQuery();
    // Makes a new outbound sheet from the ticked rows or changes the current one, depending on the
    // mode of the last query.
    void makeOrChange();
    void changeClosing();
    void deleteSheet();
    void printSheet();
    void exportList();

protected:
    bool loadStep() override;
    void initStep() override;
    void shownStep() override;

private:
    OutboundQuery queryOfControls() const;
    void modeChosen();
    void showList();
    void refresh();
    void chooseCustomer();
    // -1 when no held row is current.
    int currentRow() const;
    void toggleTick(int row);
    QString currentText(const QString &field) const;

    // A child of the window, which therefore deletes it; the grid only shows it.
    OutboundList *m_list;
    listgrid *m_grid;
    QRadioButton *m_bySheet, *m_byOutbound;
    QRadioButton *m_open, *m_closed, *m_all;
    QCheckBox *m_sheetDate, *m_outboundDate;
    rq *m_sheetFrom, *m_sheetTo, *m_outFrom, *m_outTo;
    inputtext *m_customer;
    mycommand *m_choose, *m_query, *m_make, *m_closing, *m_delete, *m_print, *m_export, *m_exit;
    QLabel *m_count;
    // Set in the constructor to the real editor.
    EditorOpener m_openEditor;
};

} // namespace rv::outbound
