#pragma once
// The printer and paper setup window "设置打印机".
#include "shell/printersetup.h"

#include <QDialog>
#include <QDoubleSpinBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace rv {
class inputtext;
class mycheck;
class mycommand;
class LocalStore;
}

namespace rv::shell {


// A paper size field: one range for typing, a narrower one for the arrows.
class SizeField : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit SizeField(const SizeRange &range, QWidget *parent = nullptr);
    Decimal size() const; // the value, centimetres
    void setSize(const Decimal &cm);
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    SizeRange m_range;
};

class PrinterSetupWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    PrinterSetupWindow(LocalStore &local, report::PrinterSystem &printers, QWidget *parent = nullptr);

    // Builds and shows the window; null (after a message) when prtset cannot be read.
    static PrinterSetupWindow *openWindow(LocalStore &local, report::PrinterSystem &printers);

    QLineEdit *inUseBox() const { return m_inUse; }
    QLineEdit *portBox() const { return m_port; }
    QComboBox *printerBox() const { return m_printer; }
    QRadioButton *optionButton(int option) const { return m_option[option - 1]; }
    SizeField *widthField() const { return m_width; }
    SizeField *heightField() const { return m_height; }
    QWidget *sizeBlock() const { return m_sizes; }
    QWidget *win9xBlock() const { return m_win9x; }
    mycheck *twoColumnsBox() const { return m_op6; }
    inputtext *rowsBox() const { return m_op7; }
    mycommand *designButton() const { return m_design; }
    mycommand *okButton() const { return m_ok; }
    mycommand *closeButton() const { return m_close; }

    void done(int r) override;

private:
    bool load();
    void onOption(int option);
    void onRows();
    void onOk();
    void onDesign();

    PrinterSetup m_logic;
    QLineEdit *m_inUse;
    QLineEdit *m_port;
    QComboBox *m_printer;
    QRadioButton *m_option[3];
    QWidget *m_sizes;
    SizeField *m_width;
    SizeField *m_height;
    mycheck *m_op6;
    inputtext *m_op7;
    QWidget *m_win9x;
    mycommand *m_design;
    mycommand *m_ok;
    mycommand *m_close;
    bool m_closed = false;
};

} // namespace rv::shell
