// The designer driven headless with mouse and keys: move and resize an item,
// undo and redo, edit a property, add and delete, save and read back.
#include "fakeprinters.h"
#include "report/designer.h"
#include "report/preview.h"
#include "report/report.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace rv::report;

namespace {

// The column header of clhz: "型号" at 16, 0 and 40 x 7 mm.
constexpr int kBand = 1, kItem = 1;

QPoint viewPoint(LayoutDesigner &d, QPointF mmInBand)
{
    return d.view()->mapFromScene(d.scenePos(kBand, mmInBand));
}

void drag(QWidget *w, QPoint from, QPoint to)
{
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    const QPoint mid = (from + to) / 2;
    QTest::mouseMove(w, mid);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

QPoint mmToPixels(LayoutDesigner &d, QPointF mm)
{
    return d.view()->mapFromScene(d.scenePos(kBand, mm)) - d.view()->mapFromScene(d.scenePos(kBand, {0, 0}));
}

} // namespace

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

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_file;
    FakePrinters m_printers;
};

void TstDesigner::init()
{
    setPrinterSystem(&m_printers);
    m_dir = new QTemporaryDir;
    m_file = m_dir->filePath(QStringLiteral("clhz.json"));
    QVERIFY(QFile::copy(QStringLiteral(RAVELYN_REPORTS_DIR "/clhz.json"), m_file));
    QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TstDesigner::cleanup()
{
    delete m_dir;
    setPrinterSystem(nullptr);
}

void TstDesigner::moveSaveReload()
{
    LayoutDesigner d;
    QString err;
    QVERIFY2(d.openLayout(m_file, &err), qPrintable(err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QRectF start = d.layout().bands[kBand].items[kItem].rect;
    QCOMPARE(start, QRectF(16, 0, 40, 7));

    // Drag the item 10 mm right and 2 mm down by its middle.
    const QPoint from = viewPoint(d, start.center());
    drag(d.view()->viewport(), from, from + mmToPixels(d, {10, 2}));
    const QRectF moved(26, 2, 40, 7); // on the 0.5 mm grid
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, moved);
    QCOMPARE(d.selection(), (DesignerSelection{kBand, {kItem}}));
    QVERIFY(d.isModified());

    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, start);
    QCOMPARE(d.graphicOf(kBand, kItem)->pos(), start.topLeft());
    d.undoStack()->redo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, moved);

    QVERIFY2(d.save(&err), qPrintable(err));
    QVERIFY(!d.isModified());
    Layout back;
    QVERIFY2(loadLayout(m_file, &back, &err), qPrintable(err));
    QCOMPARE(back.bands[kBand].items[kItem].rect, moved);
    // Everything else as it was, the printer setup block included.
    Layout original;
    QVERIFY(loadLayout(QStringLiteral(RAVELYN_REPORTS_DIR "/clhz.json"), &original, &err));
    back.bands[kBand].items[kItem].rect = start;
    back.fileName = original.fileName;
    QCOMPARE(serializeLayout(back), serializeLayout(original));
}

void TstDesigner::resizeWithGrip()
{
    LayoutDesigner d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QWidget *vp = d.view()->viewport();
    const QRectF r = d.layout().bands[kBand].items[kItem].rect;
    QTest::mouseClick(vp, Qt::LeftButton, {}, viewPoint(d, r.center())); // select
    const QPoint grip = viewPoint(d, r.bottomRight() - QPointF(0.2, 0.2));
    drag(vp, grip, grip + mmToPixels(d, {5, 1}));
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect, QRectF(16, 0, 45, 8));
    QCOMPARE(d.undoStack()->count(), 1);

    // The band's lower edge sets its height.
    const qreal h = d.layout().bands[kBand].height;
    const QPoint edge = viewPoint(d, {100, h});
    drag(vp, edge, edge + mmToPixels(d, {0, 3}));
    QCOMPARE(d.layout().bands[kBand].height, h + 3);
    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].height, h);
}

void TstDesigner::propertiesAndUndo()
{
    LayoutDesigner d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.select(DesignerSelection{kBand, {kItem}});
    auto *text = d.findChild<QLineEdit *>(QStringLiteral("itemText"));
    auto *size = d.findChild<QDoubleSpinBox *>(QStringLiteral("itemFontSize"));
    auto *width = d.findChild<QDoubleSpinBox *>(QStringLiteral("itemW"));
    QVERIFY(text && size && width);
    QCOMPARE(text->text(), QStringLiteral("型号"));

    text->setFocus();
    text->setText(QStringLiteral("材料型号"));
    QTest::keyClick(text, Qt::Key_Return);
    size->setValue(12);
    width->setValue(50);
    const LayoutItem &it = d.layout().bands[kBand].items[kItem];
    QCOMPARE(it.text, QStringLiteral("材料型号"));
    QVERIFY(it.ownFont);
    QCOMPARE(it.font.size, 12.0);
    QCOMPARE(it.rect.width(), 50.0);

    // Edits of one item merge into one step; undo takes them back together.
    d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].items[kItem].text, QStringLiteral("型号"));
    QCOMPARE(d.layout().bands[kBand].items[kItem].rect.width(), 40.0);
    QCOMPARE(text->text(), QStringLiteral("型号")); // the panel follows

    // A field with a faulty expression is refused at save.
    d.changeItem(QStringLiteral("文本"), [](LayoutItem &i) { i.text = QStringLiteral("[bh +]"); });
    QVERIFY(!d.compileError().isEmpty());
    QVERIFY(!d.save(&err));
    QVERIFY2(err.contains(QStringLiteral("band 2 (columnHeader), item 2")), qPrintable(err));
}

void TstDesigner::addDeleteAndKeys()
{
    LayoutDesigner d;
    QString err;
    QVERIFY(d.openLayout(m_file, &err));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const int items = int(d.layout().bands[kBand].items.size());
    const int bands = int(d.layout().bands.size());

    d.select(DesignerSelection{kBand, {}});
    const int added = d.addItem(ItemType::Field);
    QCOMPARE(d.layout().bands[kBand].items.size(), items + 1);
    QCOMPARE(d.selection(), (DesignerSelection{kBand, {added}}));
    QVERIFY(d.graphicOf(kBand, added));

    d.view()->setFocus();
    QTest::keyClick(d.view(), Qt::Key_Right);
    QTest::keyClick(d.view(), Qt::Key_Down);
    QTest::keyClick(d.view(), Qt::Key_Right, Qt::ShiftModifier);
    const QRectF r = d.layout().bands[kBand].items[added].rect;
    QCOMPARE(r.topLeft(), QPointF(0.5, 0.5));
    QCOMPARE(r.width(), 30.5);
    QTest::keyClick(d.view(), Qt::Key_Delete);
    QCOMPARE(d.layout().bands[kBand].items.size(), items);

    const int b = d.addBand(BandType::GroupHeader);
    QCOMPARE(d.layout().bands[b].type, BandType::GroupHeader);
    QCOMPARE(d.layout().bands.size(), bands + 1);
    QVERIFY(d.layout().bands[b - 1].type <= BandType::GroupHeader);
    d.deleteSelection(); // the new band is selected
    QCOMPARE(d.layout().bands.size(), bands);

    // Back through all of it.
    while (d.undoStack()->canUndo())
        d.undoStack()->undo();
    QCOMPARE(d.layout().bands[kBand].items.size(), items);
    QCOMPARE(d.layout().bands.size(), bands);
    QVERIFY(!d.isModified());
}

void TstDesigner::previewOverSample()
{
    LayoutDesigner d;
    QString err;
    QVERIFY(d.openLayout(QStringLiteral("clmx"), &err) || d.openLayout(QStringLiteral(RAVELYN_REPORTS_DIR "/clmx.json"), &err));
    PreviewWindow *p = d.preview();
    QVERIFY(p);
    QCOMPARE(p->windowTitle(), QStringLiteral("打印预览"));
    QCOMPARE(p->pageCount(), 2);
    QVERIFY(QTest::qWaitForWindowExposed(p));
    QTRY_COMPARE(p->view()->pageCount(), 2);
    p->close();
}

QTEST_MAIN(TstDesigner)
#include "tst_designer.moc"
