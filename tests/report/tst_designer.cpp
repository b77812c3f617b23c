// The designer driven headless with mouse and keys: move and resize an item,
// undo and redo, edit a property, add and delete, save and read back.
#include "fakeprinters.h"
#include "report/designerwindow.h"
#include "report/previewwindow.h"
#include "report/report.h"
#include "support/testui.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QScrollBar>
#include <QToolBar>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace rv::report;
using rv::Answer;
using rv::Outcome;
using rv::test::TestUi;

namespace {

// The column header of clhz: "型号" at 16, 0 and 40 x 7 mm.
constexpr int kBand = 1, kItem = 1;

// Goes from millimetres within the header band to scene coordinates and from there to viewport
// pixels, where the mouse events are sent.
QPoint viewPoint(DesignerWindow &d, QPointF mmInBand)
{
    return d.view()->mapFromScene(d.scenePos(kBand, mmInBand));
}

// Sends a press, a move to the midpoint, a move to the end and a release, so the designer sees a
// drag under way before it reaches its target.
void drag(QWidget *w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    const QPoint mid = (from + to) / 2;
    QTest::mouseMove(w, mid);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// Turns a distance, not a position, into pixels: subtracting the band's mapped origin cancels the
// band's place and the view's scroll offset. The result is in whole pixels, so the exact
// millimetres the tests expect rely on the designer's grid.
QPoint mmToPixels(DesignerWindow &d, QPointF mm)
{
    return d.view()->mapFromScene(d.scenePos(kBand, mm)) - d.view()->mapFromScene(d.scenePos(kBand, {0, 0}));
}

// Opens the file in the designer and shows it on screen.
bool showDesigner(DesignerWindow &d, const QString &file)
{
    // QVERIFY leaves a function with a bare return and does not fit a bool helper, so the error is
    // logged here and callers verify the result.
    QString err;
    if (!d.openLayout(file, &err)) {
        qWarning("%s", qPrintable(err));
        return false;
    }
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

} // namespace

// Each test function opens its own DesignerWindow on a fresh copy of a shipped layout and checks
// three things against each other: the layout in memory, the undo stack and the file on disk. The
// fake printers fix the paper sizes, so the millimetres expected here do not depend on the
// machine's printers.
class TstDesigner : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void moveSaveReload();
    void resizeWithGrip();
    void propertiesAndUndo();
    void addDeleteAndKeys();
    void previewOverSample();
    void keptOnPage();
    void savingChecks_data();
    void savingChecks();
    void fontFamily();
    void closeWithChanges_data();
    void closeWithChanges();
    void canvasPaper();
    void previewAtTop();
    void inFrontOfSetup();
    void shippedLayoutsFitEveryPaper_data();
    void shippedLayoutsFitEveryPaper();
    void declinedSaveKeepsWork_data();
    void declinedSaveKeepsWork();

private:
    // Made in init() and deleted in cleanup(), so every test function and every data row has a
    // folder of its own.
    QTemporaryDir *m_dir = nullptr;
    QString m_file;
    FakePrinters m_printers;
};

// Runs before each test function and each data row. The printers are installed before a designer
// opens, as the paper of a layout is looked up through them.
void TstDesigner::init()
{
    setPrinterSystem(&m_printers);
    m_dir = new QTemporaryDir;
    m_file = m_dir->filePath(QStringLiteral("clhz.json"));
    QVERIFY(QFile::copy(QStringLiteral(RAVELYN_REPORTS_DIR "/clhz.json"), m_file));
    // QFile::copy takes over the permissions of the source, which may be read-only, and the tests
    // save over this copy.
    QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TstDesigner::cleanup()
{
    delete m_dir;
    setPrinterSystem(nullptr);
}

void TstDesigner::moveSaveReload()
{
    DesignerWindow d;
    QString err;
    QVERIFY2(d.openLayout(m_file, &err), qPrintable(err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QRectF start = d.layout().bands[kBand].items[kItem].rect;
    QCOMPARE(start, QRectF(16, 0, 40, 7));

    // Drag the item 10 mm right and 2 mm down by its middle.
    const QPoint from = viewPoint(d, start.center());
    // The item is held by its middle, so this moves it and does not resize it: from (16, 0) by
    // (10, 2) to (26, 2), with the size unchanged.
    drag(d.view()->viewport(), from, from + mmToPixels(d, {10, 2}));
    const QRectF moved(26, 2, 40, 7); // on the 0.5 mm grid
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, moved);
    // The press that began the drag also selected the item.
    QCOMPARE(d.selection(), (DesignerSelection{kBand, {kItem}}));
    QVERIFY(d.isModified());

    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, start);
    // Undo has to move the graphics item as well as the layout data. Its position is relative to
    // the band, so it equals the rectangle's top left corner.
    QCOMPARE(d.graphicOf(kBand, kItem)->pos(), start.topLeft());
    d.undoStack()->redo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, moved);

    const Outcome saved = d.save();
    QVERIFY2(saved.ok, qPrintable(saved.text));
    QVERIFY(!d.isModified());
    Layout back;
    QVERIFY2(loadLayout(m_file, &back, &err), qPrintable(err));
    QCOMPARE(back.bands[kBand].items[kItem].rect, moved);
    // Everything else as it was, the printer setup block included.
    Layout original;
    QVERIFY(loadLayout(QStringLiteral(RAVELYN_REPORTS_DIR "/clhz.json"), &original, &err));
    // The one intended change and the file name are put back, so that any other difference a save
    // made would show up in the serialized text.
    back.bands[kBand].items[kItem].rect = start;
    back.fileName = original.fileName;
    QCOMPARE(serializeLayout(back), serializeLayout(original));
}

void TstDesigner::resizeWithGrip()
{
    DesignerWindow d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QWidget *vp = d.view()->viewport();
    const QRectF r = d.layout().bands[kBand].items[kItem].rect;
    QTest::mouseClick(vp, Qt::LeftButton, {}, viewPoint(d, r.center())); // select
    // The grip is taken 0.2 mm inside the corner: for the item at (16, 0) of 40 x 7 mm that is
    // (55.8, 6.8). The click before it selects the item, so that the drag starts on a selected
    // one.
    const QPoint grip = viewPoint(d, r.bottomRight() - QPointF(0.2, 0.2));
    drag(vp, grip, grip + mmToPixels(d, {5, 1}));
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, QRectF(16, 0, 45, 8));
    // The whole drag is a single undo step, and the click that selected the item adds none.
    QCOMPARE(d.undoStack()->count(), 1);
    QCOMPARE(d.undoStack()->text(0), QStringLiteral("调整大小"));

    // The band's lower edge sets its height.
    const qreal h = d.layout().bands[kBand].height;
    // The point lies on the lower edge of the band, 100 mm from its left. Dragging it 3 mm down
    // makes the band 3 mm higher, and one undo takes that back.
    const QPoint edge = viewPoint(d, {100, h});
    drag(vp, edge, edge + mmToPixels(d, {0, 3}));
    QCOMPARE(d.layout().bands[kBand].height, h + 3);
    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].height, h);
}

void TstDesigner::propertiesAndUndo()
{
    DesignerWindow d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The selection fills the property panel, so the widgets found below show this item's values.
    d.select(DesignerSelection{kBand, {kItem}});
    auto *text = d.findChild<QLineEdit *>(QStringLiteral("itemText"));
    auto *size = d.findChild<QDoubleSpinBox *>(QStringLiteral("itemFontSize"));
    auto *width = d.findChild<QDoubleSpinBox *>(QStringLiteral("itemW"));
    QVERIFY(text && size && width);
    QCOMPARE(text->text(), QStringLiteral("型号"));

    text->setFocus();
    text->setText(QStringLiteral("材料型号"));
    // setText alone does not finish an edit in a QLineEdit; Return does, and the text then goes
    // into the layout. The spin boxes below apply on setValue.
    QTest::keyClick(text, Qt::Key_Return);
    size->setValue(12);
    width->setValue(50);
    const LayoutItem &it = d.layout().bands[kBand].items[kItem];
    QCOMPARE(it.text, QStringLiteral("材料型号"));
    // Changing the size gives the item a font of its own in place of an inherited one.
    QVERIFY(it.ownFont);
    QCOMPARE(it.font.size, 12.0);
    QCOMPARE(it.rect.width(), 50.0);

    // Each edit is a step of its own, named by what it changed.
    QCOMPARE(d.undoStack()->count(), 3);
    QCOMPARE((QStringList{d.undoStack()->text(0), d.undoStack()->text(1), d.undoStack()->text(2)}),
             (QStringList{QStringLiteral("文本"), QStringLiteral("字号"), QStringLiteral("宽度")}));
    // Undo runs backwards through the three steps: the width returns from 50 to 40 while the size
    // stays 12, then the size goes back, then the text.
    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect.width(), 40.0);
    QCOMPARE(d.layout().bands[kBand].items[kItem].font.size, 12.0);
    QCOMPARE(width->value(), 40.0); // the panel follows
    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].text, QStringLiteral("材料型号"));
    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].text, QStringLiteral("型号"));
    QCOMPARE(text->text(), QStringLiteral("型号"));

    // A field with a faulty expression is refused at save.
    d.changeItem(QStringLiteral("文本"), [](LayoutItem &i) { i.text = QStringLiteral("[bh +]"); });
    // The faulty text is accepted into the layout and reported by compileError(); only save()
    // refuses it. The message counts from 1, so kBand 1 and kItem 1 appear as band 2 and item 2.
    QVERIFY(!d.compileError().isEmpty());
    const Outcome refused = d.save();
    QVERIFY(!refused.ok);
    QVERIFY2(refused.text.contains(QStringLiteral("band 2 (columnHeader), item 2")), qPrintable(refused.text));
}

void TstDesigner::addDeleteAndKeys()
{
    DesignerWindow d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const int items = int(d.layout().bands[kBand].items.size());
    const int bands = int(d.layout().bands.size());

    // With a band selected and no item in it, addItem() puts the new item into that band, selects
    // it and returns its index.
    d.select(DesignerSelection{kBand, {}});
    const int added = d.addItem(ItemType::Field);
    QCOMPARE(d.layout().bands[kBand].items.size(), items + 1);
    QCOMPARE(d.selection(), (DesignerSelection{kBand, {added}}));
    QVERIFY(d.graphicOf(kBand, added));

    // The keys act on the selection only while the view has the focus.
    d.view()->setFocus();
    QTest::keyClick(d.view(), Qt::Key_Right);
    QTest::keyClick(d.view(), Qt::Key_Down);
    QTest::keyClick(d.view(), Qt::Key_Right, Qt::ShiftModifier);
    // An arrow key moves the item by one 0.5 mm grid step, and Shift with Right widens it by one.
    // The new item was 30 mm wide at the band's origin, so it ends at (0.5, 0.5) with a width of
    // 30.5.
    const QRectF r = d.layout().bands[kBand].items[added].rect;
    QCOMPARE(r.topLeft(), QPointF(0.5, 0.5));
    QCOMPARE(r.width(), 30.5);
    QTest::keyClick(d.view(), Qt::Key_Delete);
    QCOMPARE(d.layout().bands[kBand].items.size(), items);

    const int b = d.addBand(BandType::GroupHeader);
    QCOMPARE(d.layout().bands[b].type, BandType::GroupHeader);
    QCOMPARE(d.layout().bands.size(), bands + 1);
    // Bands are kept in the order of their type, so the band before the new one must not have a
    // later type. The index b - 1 relies on the new band not being the first.
    QVERIFY(d.layout().bands[b - 1].type <= BandType::GroupHeader);
    // A band is deleted only after a Yes (the new band is selected).
    TestUi ui;
    ui.expectQuestion(QStringLiteral("准备删除带区: 分组头\n\n确实要删除吗？"), false)
        .expectQuestion(QStringLiteral("准备删除带区: 分组头\n\n确实要删除吗？"), true);
    // The first question is answered No and the band stays; the second call asks again and gets
    // Yes.
    d.deleteSelection();
    QCOMPARE(d.layout().bands.size(), bands + 1);
    QCOMPARE(ui.questions.first().title, QStringLiteral("确认删除"));
    QVERIFY2(ui.questions.first().text.startsWith(QStringLiteral("准备删除带区: 分组头")), qPrintable(ui.questions.first().text));
    d.deleteSelection();
    QCOMPARE(d.layout().bands.size(), bands);

    // Back through all of it.
    while (d.undoStack()->canUndo())
        d.undoStack()->undo();
    // With all steps undone the counts are those taken at the start, and the designer counts as
    // unmodified because it is back at the state it opened with.
    QCOMPARE(d.layout().bands[kBand].items.size(), items);
    QCOMPARE(d.layout().bands.size(), bands);
    QVERIFY(!d.isModified());
}

void TstDesigner::previewOverSample()
{
    DesignerWindow d;
    QString err;
    // Tries the bare layout name first and the full path only if that does not open.
    QVERIFY(d.openLayout(QStringLiteral("clmx"), &err) || d.openLayout(QStringLiteral(RAVELYN_REPORTS_DIR "/clmx.json"), &err));
    PreviewWindow *p = d.preview();
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("打印预览"));
    QCOMPARE(p->pageCount(), 2);
    QVERIFY(QTest::qWaitForWindowExposed(p));
    // The preview widget lays out its pages after it is shown, so its own count is polled, while
    // pageCount() of the window is known at once.
    QTRY_COMPARE(p->view()->pageCount(), 2);
    p->close();
}

void TstDesigner::keptOnPage()
{
    // Dragged or typed past the page's edge, an item stops at the edge.
    DesignerWindow d;
    QVERIFY(showDesigner(d, m_file));
    const QRectF start = d.layout().bands[kBand].items[kItem].rect;
    const QPoint from = viewPoint(d, start.center());
    // The paper is 210 mm wide with 10 mm margins, which leaves 190 mm. A 40 mm item pushed 400 mm
    // to the right therefore stops at 190 - 40 = 150, with its width kept.
    drag(d.view()->viewport(), from, from + mmToPixels(d, {400, 0}));
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, QRectF(150, 0, 40, 7)); // 190 mm within the margins
    d.select(DesignerSelection{kBand, {kItem}});
    auto *x = d.findChild<QDoubleSpinBox *>(QStringLiteral("itemX"));
    auto *y = d.findChild<QDoubleSpinBox *>(QStringLiteral("itemY"));
    x->setValue(-30);
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect.left(), 0.0);
    y->setValue(900);
    // The limit downwards is the page height within the margins, 297 - 20 = 277 mm, and not the
    // height of the band.
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect.bottom(), 277.0);
    // The panel shows the corrected value, not the -30 that was typed.
    QCOMPARE(x->value(), 0.0);
    QVERIFY(d.itemsOutsidePage().isEmpty());
}

void TstDesigner::savingChecks_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("saved");
    QTest::newRow("outside, kept") << "outside" << QList<bool>{false} << false;
    QTest::newRow("outside, saved all the same") << "outside" << QList<bool>{true} << true;
    // The Yes queued here must not help: a layout without a detail band is refused outright,
    // whereas items off the page can be saved after a warning.
    QTest::newRow("no detail band") << "nodetail" << QList<bool>{true} << false;
}

void TstDesigner::savingChecks()
{
    QFETCH(QString, fault);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, saved);
    TestUi ui;
    ui.answers = answers;
    DesignerWindow d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The bytes on disk before the change, compared at the end to tell whether save() wrote the
    // file.
    const QByteArray before = f.readAll();
    f.close();
    if (fault == QLatin1String("outside")) {
        // A wider left margin pushes the full-width items and the last column off the paper.
        d.changeLayout(QStringLiteral("左边距"), [](Layout &l) { l.page.margins.setLeft(40); });
        QVERIFY(!d.itemsOutsidePage().isEmpty());
    } else {
        // The index is looked up before the change and captured by value, since the lambda
        // receives only the layout to edit.
        const int detail = d.layout().bandIndex(BandType::Detail);
        d.changeLayout(QStringLiteral("删除带区"), [detail](Layout &l) { l.bands.removeAt(detail); });
    }
    const Outcome out = d.save();
    QCOMPARE(out.ok, saved);
    if (fault == QLatin1String("outside")) {
        // There is one question for all the items outside the page, and its text names them, the
        // last column among them.
        QCOMPARE(ui.questions.size(), 1);
        QVERIFY2(ui.questions.first().text.contains(QStringLiteral("超出纸张范围")), qPrintable(ui.questions.first().text));
        QVERIFY(ui.questions.first().text.contains(QStringLiteral("生产用量")));
    } else {
        QCOMPARE(out.text, QStringLiteral("报表格式没有明细带区，不能保存!"));
    }
    // Opened again by name, so it reads whatever file save() left there. The contents must differ,
    // and the modified flag must be clear, exactly when the save went through.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll() != before, saved);
    QCOMPARE(d.isModified(), !saved);
}

void TstDesigner::fontFamily()
{
    // A family picked or typed is stored as that family; one not installed is refused.
    TestUi ui;
    DesignerWindow d;
    QVERIFY(showDesigner(d, m_file));
    d.select(DesignerSelection{kBand, {kItem}});
    // The panel can hold several font boxes, some on hidden pages, so this takes the first one
    // that is enabled and visible within the designer's own window.
    QFontComboBox *box = nullptr;
    for (QFontComboBox *b : d.findChildren<QFontComboBox *>())
        if (b->isVisibleTo(&d) && b->parentWidget()->isVisibleTo(&d) && b->window() == &d && b->isEnabled())
            box = box ? box : b;
    QVERIFY(box);
    QVERIFY(box->findText(QStringLiteral("Noto Serif CJK SC")) >= 0); // the installed families are offered
    // The second name is typed in lower case and must be stored in the spelling of the installed
    // family.
    for (const QString &typed : {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("wenquanyi zen hei mono")}) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        const FontSpec f = d.layout().bands[kBand].items[kItem].font;
        QCOMPARE(f.family.toLower(), typed.toLower());
        QVERIFY(QFontDatabase::families().contains(f.family));
        // QFontInfo reports the font really in use, so a silent substitution by another family
        // would fail here.
        QCOMPARE(QFontInfo(f.toFont()).family(), f.family);
    }
    const int steps = d.undoStack()->count();
    box->lineEdit()->selectAll();
    ui.expectMessage(QStringLiteral("字体 No Such Face 没有安装，请从列表中选择。"));
    QTest::keyClicks(box->lineEdit(), QStringLiteral("No Such Face"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QVERIFY(ui.verifyMet());
    // A refused family adds no undo step, and both the layout and the box go back to the last
    // accepted one.
    QCOMPARE(d.undoStack()->count(), steps);
    QCOMPARE(d.layout().bands[kBand].items[kItem].font.family, QStringLiteral("WenQuanYi Zen Hei Mono"));
    QCOMPARE(box->currentText(), QStringLiteral("WenQuanYi Zen Hei Mono"));
}

void TstDesigner::closeWithChanges_data()
{
    // The answer travels as an int and is cast back to Answer in the test.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes: saved and closed") << int(Answer::Yes) << true << true;
    QTest::newRow("No: closed as it was") << int(Answer::No) << true << false;
    QTest::newRow("Cancel: stays open") << int(Answer::Cancel) << false << false;
}

void TstDesigner::closeWithChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    TestUi ui;
    ui.expectChoice(QStringLiteral("报表格式已修改，保存吗？"), Answer(answer));
    DesignerWindow d;
    QVERIFY(showDesigner(d, m_file));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint)); // modal: not to be minimised
    QString err;
    // Moves the item from 16 to 20 mm, so the designer has a change to ask about and the file
    // shows later whether it was saved.
    d.setItemGeometry(kBand, kItem, QRectF(20, 0, 40, 7));
    d.toolBar()->findChild<QAction *>(QStringLiteral("close"))->trigger();
    QVERIFY(ui.verifyMet());
    QCOMPARE(d.isVisible(), !closed);
    Layout back;
    QVERIFY(loadLayout(m_file, &back, &err));
    // Only Yes writes the file: the item is read back at 20 mm then, and at 16 mm after No or
    // Cancel.
    QCOMPARE(back.bands[kBand].items[kItem].rect.left(), saved ? 20.0 : 16.0);
}

void TstDesigner::canvasPaper()
{
    // The canvas is the paper the printer setup block prints on, not the
    // page the layout names.
    const QStringList a5 = {"DRIVER=winspool", "DEVICE=", "OUTPUT=", "ORIENTATION=0", "PAPERSIZE=11"};
    // The block is replaced in the file before it is opened. Paper 11 is the A5 of the fake
    // printers, 148 x 210 mm, while the layout goes on naming A4.
    QVERIFY(replacePrinterSetup(m_file, a5, nullptr));
    DesignerWindow d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    QCOMPARE(d.layout().page.paper, QStringLiteral("A4"));
    QCOMPARE(d.paperMm(), QSizeF(148, 210));
    // The band spans the paper within the 10 mm margins: 148 - 20 = 128 mm.
    QCOMPARE(d.graphicOfBand(kBand)->boundingRect().width(), 128.0);
    QVERIFY(d.findChild<QLabel *>(QStringLiteral("pagePrinted"))->text().startsWith(QStringLiteral("148.0 × 210.0 mm")));
    QVERIFY(!d.itemsOutsidePage().isEmpty()); // the A4 columns do not fit: the save would warn
}

void TstDesigner::previewAtTop()
{
    // The preview opens at the top of the first page; "首页" goes back there.
    DesignerWindow d;
    QVERIFY(showDesigner(d, QStringLiteral(RAVELYN_REPORTS_DIR "/clmx.json")));
    PreviewWindow *p = d.preview();
    QVERIFY(p);
    QVERIFY(QTest::qWaitForWindowExposed(p));
    QCOMPARE(p->parentWidget(), &d);
    QTRY_COMPARE(p->view()->pageCount(), 2);
    // QPrintPreviewWidget has no scroll position in its interface, so the test reads the scroll
    // bar of the graphics view inside it.
    auto *gv = p->view()->findChild<QGraphicsView *>();
    QVERIFY(gv);
    QScrollBar *bar = gv->verticalScrollBar();
    // Until the pages are laid out the bar has no range and its value says nothing about the
    // position.
    QTRY_VERIFY(bar->maximum() > 0);
    const int top = bar->value();
    // Allows up to two scroll steps from the minimum, so a small gap above the page is accepted.
    QVERIFY2(top <= bar->minimum() + 2 * bar->singleStep(), qPrintable(QString::number(top)));
    p->toolBar()->findChild<QAction *>(QStringLiteral("next"))->trigger();
    QCOMPARE(p->view()->currentPage(), 2);
    QVERIFY(bar->value() > top);
    p->toolBar()->findChild<QAction *>(QStringLiteral("first"))->trigger();
    // "首页" must restore the very position the preview opened with, not only make page 1 current.
    QCOMPARE(bar->value(), top);
    QCOMPARE(p->view()->currentPage(), 1);
    p->close();
}

void TstDesigner::inFrontOfSetup()
{
    // Opened from the printer setup, which stays on top, the designer and its
    // preview stay on top as well.
    QDialog setup(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    // The setup dialog is the designer's parent and the only window given the flag here, so the
    // designer and then the preview must take it over.
    DesignerWindow d(&setup);
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
    PreviewWindow *p = d.preview();
    QVERIFY(p);
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(p->isVisible());
    p->close();
}

void TstDesigner::shippedLayoutsFitEveryPaper_data()
{
    // The lines the printer setup writes for its three paper options; the
    // half sheet is the paper form 21.00 cm wide as inches by 2.542, at the
    // two heights the setup proposes.
    const QStringList head = {"DRIVER=winspool", "DEVICE=EPSON LQ-630K", "OUTPUT=usb://EPSON/LQ-630K"};
    const QStringList a4 = head + QStringList{"ORIENTATION=0", "PAPERSIZE=9"};
    const QStringList half = head + QStringList{"ORIENTATION=0", "PAPERSIZE=256", "ASCII=256", "COPIES=1",
                                                "DEFAULTSOURCE=15", "PRINTQUALITY=360", "COLOR=2",
                                                "YRESOLUTION=360", "TTOPTION=2", "COLLATE=0"};
    const QStringList a5 = head + QStringList{"ORIENTATION=1", "PAPERSIZE=11", "PAPERLENGTH=1485", "PAPERWIDTH=2100",
                                              "COLOR=1"};
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<qint64>("formHeight"); // the half sheet's, 0 for none
    // Six layouts on four papers make 24 rows. Form heights are in thousandths of a millimetre:
    // the 13.98 cm sheet becomes 139.8 / 25.42 * 25.4 = 139.69 mm, and the width of 21.00 cm
    // becomes 209.835 mm in the same way.
    for (const char *layout : {"gyd", "pfd", "clmx", "clhz", "canliang", "chd"}) {
        QTest::addRow("%s, A4", layout) << layout << a4 << qint64(0);
        QTest::addRow("%s, half sheet 13.98 cm", layout) << layout << half << qint64(139690);
        QTest::addRow("%s, half sheet 10.17 cm", layout) << layout << half << qint64(101621);
        QTest::addRow("%s, A5", layout) << layout << a5 << qint64(0);
    }
}

void TstDesigner::shippedLayoutsFitEveryPaper()
{
    // Saving a shipped layout asks nothing on any paper of the printer setup.
    QFETCH(QString, layout);
    QFETCH(QStringList, setup);
    QFETCH(qint64, formHeight);
    TestUi ui; // a question would fail the test
    TempStore store;
    // Set before the designer opens, because the half sheet's size comes from a form in this
    // store. It is taken away again at the end, as the store is local to this function and
    // m_printers is not.
    m_printers.setFormStore(&store.store);
    if (formHeight > 0) {
        PaperForm form;
        form.name = QStringLiteral("DOZAZEV");
        form.width = 209835;
        form.height = formHeight;
        // The form is added to the printer that the DEVICE line of the setup block names.
        QCOMPARE(m_printers.addForm(QStringLiteral("EPSON LQ-630K"), form), FormError::None);
    }
    const QString file = m_dir->filePath(layout + QStringLiteral(".json"));
    // init() has already put clhz.json into this folder, and QFile::copy does not overwrite an
    // existing file.
    QFile::remove(file);
    QVERIFY(QFile::copy(QStringLiteral(RAVELYN_REPORTS_DIR "/") + layout + QStringLiteral(".json"), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString err;
    QVERIFY2(replacePrinterSetup(file, setup, &err), qPrintable(err));
    DesignerWindow d;
    QVERIFY2(d.openLayout(file, &err), qPrintable(err));
    if (formHeight > 0)
        QCOMPARE(d.paperMm(), QSizeF(209.835, formHeight / 1000.0));
    QVERIFY2(d.itemsOutsidePage().isEmpty(), qPrintable(d.itemsOutsidePage().join(QLatin1Char('\n'))));
    const Outcome saved = d.save();
    QVERIFY2(saved.ok, qPrintable(saved.text));
    QVERIFY(ui.questions.isEmpty());
    m_printers.setFormStore(nullptr);
}

void TstDesigner::declinedSaveKeepsWork_data()
{
    QTest::addColumn<QString>("how");
    // "save" and "close" are also the object names of the toolbar actions to trigger; "escape" is
    // sent as a key.
    QTest::newRow("保存") << "save";
    QTest::newRow("关闭, 是") << "close";
    QTest::newRow("Esc, 是") << "escape";
}

void TstDesigner::declinedSaveKeepsWork()
{
    // "否" to the warning goes back to the designer with the work as it was.
    QFETCH(QString, how);
    TestUi ui;
    DesignerWindow d;
    QVERIFY(showDesigner(d, m_file));
    d.setItemGeometry(kBand, kItem, QRectF(20, 0, 40, 7));
    d.changeLayout(QStringLiteral("左边距"), [](Layout &l) { l.page.margins.setLeft(40); });
    QVERIFY(!d.itemsOutsidePage().isEmpty());
    // Closing by the button or by Esc first asks whether to save. The Yes leads into the save,
    // whose warning about the paper is then answered No, so two questions are counted there and
    // one for a plain save.
    if (how != QLatin1String("save"))
        ui.expectChoice(QStringLiteral("报表格式已修改，保存吗？"), Answer::Yes);
    ui.answers = {false};
    if (how == QLatin1String("escape"))
        QTest::keyClick(&d, Qt::Key_Escape);
    else
        d.toolBar()->findChild<QAction *>(how)->trigger();
    QVERIFY(ui.verifyMet());
    QCOMPARE(ui.questions.size(), how == QLatin1String("save") ? 1 : 2);
    QVERIFY(ui.questions.last().text.contains(QStringLiteral("超出纸张范围")));
    QVERIFY(d.isVisible());
    QVERIFY(d.isModified());
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect.left(), 20.0);
    QCOMPARE(d.layout().page.margins.left(), 40.0);
    Layout back;
    QString err;
    QVERIFY(loadLayout(m_file, &back, &err));
    // The declined save must leave the file alone, so the item is still at 16 mm there while the
    // designer holds it at 20.
    QCOMPARE(back.bands[kBand].items[kItem].rect.left(), 16.0);
    // The work goes on: undone, the margin is as before.
    d.undoStack()->undo();
    // One undo reverts only the margin, the later of the two changes. The item stays at 20 mm,
    // which shows that the undo stack came through the declined save intact.
    QCOMPARE(d.layout().page.margins.left(), 10.0);
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect.left(), 20.0);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below.
QTEST_MAIN(TstDesigner)
#include "tst_designer.moc"
