#pragma once
// The layout designer: bands and their items on a canvas in millimetres;
// select, move, resize, add and delete items and bands, edit properties,
// undo and redo, preview over the layout's sample rows, save.
#include "core/outcome.h"
#include "report/reportlayout.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class QUndoStack;

namespace rv::report {

class BandGraphic;
class ElementGraphic;
class PreviewWindow;

struct DesignerSelection {
    int band = -1;       // selected band (also the band of selected items)
    QList<int> items;    // selected items of that band
    bool operator==(const DesignerSelection &) const = default;
};

class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr qreal kGrid = 0.5;       // mm
    static constexpr qreal kCaption = 5.0;    // mm above each band

    explicit DesignerWindow(QWidget *parent = nullptr);
    ~DesignerWindow() override;

    // A layout name on the search path or a file path.
    bool openLayout(const QString &nameOrPath, QString *error);
    // Writes the layout back to its file; refused (with nothing to tell when
    // the operator declined) when it is not written.
    Outcome save();

    const Layout &layout() const { return m_layout; }
    QString fileName() const { return m_layout.fileName; }
    bool isModified() const;
    QUndoStack *undoStack() const { return m_undo; }
    QGraphicsView *view() const { return m_view; }
    QGraphicsScene *scene() const { return m_scene; }
    QToolBar *toolBar() const { return m_bar; }
    // The canvas item of a layout item or band (nullptr when there is none).
    QGraphicsItem *graphicOf(int band, int item) const;
    QGraphicsItem *graphicOfBand(int band) const;
    // Where a layout point (mm within the band) lies on the canvas.
    QPointF scenePos(int band, QPointF mmInBand) const;

    DesignerSelection selection() const { return m_sel; }
    void select(const DesignerSelection &sel);

    // Editing steps, each one undoable.
    void setItemGeometry(int band, int item, const QRectF &rect);
    void setBandHeight(int band, qreal height);
    int addItem(ItemType type);          // into the selected band; returns its index
    int addBand(BandType type);          // returns its index
    void deleteSelection();
    void changeItem(const QString &what, const std::function<void(LayoutItem &)> &edit);
    void changeBand(const QString &what, const std::function<void(LayoutBand &)> &edit);
    void changeLayout(const QString &what, const std::function<void(Layout &)> &edit);

    PreviewWindow *preview();
    // The paper the printer setup block prints on, as the sheet lies, and
    // the part of it within the margins, in mm.
    QSizeF paperMm() const;
    QSizeF printableMm() const;
    // Kept within the page's printable width and height.
    QRectF clampedToPage(const QRectF &rect) const;
    // Items that cannot print: beyond the paper's sides, or below the
    // printable height; as "band N, item M" texts.
    QStringList itemsOutsidePage() const;
    QString compileError() const { return m_compileError; }

    // Used by the canvas and the undo commands.
    void applyState(const Layout &layout, const DesignerSelection &sel);
    void canvasSelectionChanged();
    void canvasGeometryCommitted();

protected:
    void reject() override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void buildCanvas();
    void buildToolBar();
    QWidget *buildItemPage();
    QWidget *buildBandPage();
    QWidget *buildPagePage();
    void arrange(QWidget *pagePage, QWidget *bandPage, QWidget *itemPage);
    void connectItemEdits();
    void connectBandEdits();
    void connectPageEdits();
    void rebuildScene();
    void syncScene();
    bool sceneMatchesLayout() const;
    void refreshProperties();
    void push(const QString &text, const Layout &after, const DesignerSelection &sel);
    qreal contentWidth() const;
    bool deleteBandAsked(int band) const;
    void applyFont(QFontComboBox *box, bool page);
    void showFamily(QFontComboBox *box, const QString &family);
    int targetBand() const;

    Layout m_layout;
    DesignerSelection m_sel;
    QString m_compileError;
    bool m_updating = false;

    QUndoStack *m_undo = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QToolBar *m_bar = nullptr;
    QLabel *m_status = nullptr;
    QList<BandGraphic *> m_bandGraphics;
    QPointer<PreviewWindow> m_preview;

    // property panel
    QStackedWidget *m_props = nullptr;
    QLabel *m_itemKind = nullptr;
    QLineEdit *m_itemName = nullptr, *m_itemText = nullptr, *m_itemFormat = nullptr, *m_itemVisible = nullptr,
              *m_itemBorder = nullptr, *m_itemFile = nullptr;
    QLabel *m_itemTextLabel = nullptr;
    QDoubleSpinBox *m_itemX = nullptr, *m_itemY = nullptr, *m_itemW = nullptr, *m_itemH = nullptr,
                   *m_itemFontSize = nullptr, *m_itemPen = nullptr;
    QCheckBox *m_itemOwnFont = nullptr, *m_itemBold = nullptr, *m_itemItalic = nullptr, *m_itemUnderline = nullptr,
              *m_itemWrap = nullptr, *m_itemGrow = nullptr;
    QFontComboBox *m_itemFont = nullptr;
    QComboBox *m_itemAlign = nullptr, *m_itemVAlign = nullptr;

    QLabel *m_bandKind = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr, *m_bandColumnWidth = nullptr;
    QLineEdit *m_bandGroup = nullptr, *m_bandBreak = nullptr, *m_bandVisible = nullptr;
    QCheckBox *m_bandRepeat = nullptr, *m_bandFirstPage = nullptr;
    QSpinBox *m_bandColumns = nullptr;

    QLineEdit *m_pageTitle = nullptr;
    QComboBox *m_pagePaper = nullptr, *m_pageOrientation = nullptr;
    QLabel *m_pagePrinted = nullptr;
    QDoubleSpinBox *m_pageW = nullptr, *m_pageH = nullptr, *m_marginL = nullptr, *m_marginT = nullptr,
                   *m_marginR = nullptr, *m_marginB = nullptr, *m_pageFontSize = nullptr;
    QFontComboBox *m_pageFont = nullptr;
};

} // namespace rv::report
