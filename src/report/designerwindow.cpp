/*
 * Edits a report layout on a canvas of bands and items beside a property panel. m_layout and m_sel
 * hold the state, and scene and panel are filled from them. An edit changes a copy of m_layout and
 * hands it to push(), whose undo command calls applyState() to store it and refresh both. Drags
 * come back through canvasGeometryCommitted() and setBandHeight(). m_updating is raised while the
 * program itself fills scene or panel, so that their signals are not taken for the operator's
 * edits.
 */
#include "report/designerwindow.h"
#include "report/designerbandgraphic.h"
#include "report/designercanvas.h"
#include "report/designerelementgraphic.h"
#include "report/designersnapshot.h"
#include "report/previewwindow.h"
#include "report/report.h"
#include "core/uiservices.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace rv::report {

namespace {

// The enum's values double as the order of the bands in a layout; addBand() inserts by them.
int bandOrder(BandType t)
{
    return int(t);
}

} // namespace

// ---------------------------------------------------------------- designer

// Modal, so without a minimise button: minimised it would leave the program
// blocked behind it.
DesignerWindow::DesignerWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("报表设计"));
    keepAbove(this);
    resize(1200, 800);
    // Made before buildUi(), where the tool bar takes its undo and redo actions from it.
    m_undo = new QUndoStack(this);
    buildUi();
}

DesignerWindow::~DesignerWindow()
{
    if (m_preview)
        m_preview->close();
    // Nothing may report back while the members go: the scene's items, and
    // the panel's boxes that finish an edit when they lose the focus.
    for (QObject *o : findChildren<QObject *>())
        disconnect(o, nullptr, this, nullptr);
    disconnect(m_scene, nullptr, this, nullptr);
    // Deleted here and not left to the QObject parent, so the graphics go while the members they
    // reach through m_d still exist.
    delete m_scene;
}

bool DesignerWindow::openLayout(const QString &nameOrPath, QString *error)
{
    // Loaded into a local report, so a failure leaves the open layout, its selection and its undo
    // steps as they were.
    Report r;
    if (!r.load(nameOrPath, error))
        return false;
    m_layout = r.layout();
    // The old indices mean nothing in the new layout and would be used by the scene and the panel
    // below.
    m_sel = DesignerSelection();
    // The steps hold copies of the former layout. Clearing also makes the stack clean, so
    // isModified() starts out false.
    m_undo->clear();
    m_compileError.clear();
    rebuildScene();
    refreshProperties();
    setWindowTitle(QStringLiteral("报表设计 - %1").arg(m_layout.fileName));
    m_status->setText(m_layout.fileName);
    return true;
}

bool DesignerWindow::isModified() const
{
    // Follows the undo stack, so undoing back to the step last saved counts as unmodified again.
    return !m_undo->isClean();
}

Outcome DesignerWindow::save()
{
    // compile() works on this copy, which leaves m_layout and the undo steps out of it.
    Layout l = m_layout;
    QString err;
    if (l.bandIndex(BandType::Detail) < 0) {
        m_status->setText(QStringLiteral("报表格式没有明细带区，不能保存!"));
        return {QStringLiteral("报表格式没有明细带区，不能保存!")};
    }
    // Items off the paper may be meant: the operator decides before the file is written.
    const QStringList outside = itemsOutsidePage();
    // Only a list that is not empty raises the question, and the items are named in it one per
    // line.
    if (!outside.isEmpty()
        && !rv::ui().question(QStringLiteral("以下项目超出纸张范围，打印不出来:\n%1\n\n仍然保存吗？")
                                  .arg(outside.join(QLatin1Char('\n')))))
        return Outcome::refused(QString()); // declined: nothing to tell
    // Compiled first: a layout whose expressions do not compile never reaches the file, and err
    // holds the reason of whichever step failed.
    if (!l.compile(&err) || !saveLayout(l, l.fileName, &err)) {
        m_status->setText(err);
        return Outcome::refused(err);
    }
    // Marked clean only after the file is written, so a failed save still counts as modified.
    m_undo->setClean();
    m_status->setText(QStringLiteral("已保存 %1").arg(l.fileName));
    return {};
}

// A window manager that minimises it anyway takes the program's windows
// with it, all blocked behind this modal one: it is shown again at once.
void DesignerWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The zero timer defers the restoring until this state change has been handled; with this as
    // its context, the call is dropped if the dialog goes first.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            // The whole chain of parents is walked, since each window above may have been
            // minimised along with the dialog.
            for (QWidget *w = parentWidget(); w; w = w->parentWidget())
                if (w->isWindow() && w->isMinimized())
                    w->showNormal();
            showNormal();
            raise();
            activateWindow();
        });
}

void DesignerWindow::reject()
{
    // QDialog sends Escape and the title bar's close button here as well, so all of them ask about
    // unsaved changes.
    if (isModified()) {
        switch (rv::ui().questionWithCancel(QStringLiteral("报表格式已修改，保存吗？"))) {
        case Answer::Cancel:
            return;
        case Answer::Yes: {
            // If the save did not go through, the dialog stays open and the changes are kept.
            const Outcome saved = save();
            saved.show();
            if (!saved.ok)
                return;
            break;
        }
        case Answer::No:
            break;
        }
    }
    QDialog::reject();
}

QSizeF DesignerWindow::paperMm() const
{
    // The size comes from a Report made of the layout, not straight from the page's width and
    // height fields, so canvas and checks use the paper the report prints on.
    return Report(m_layout).paper().paperMm();
}

QSizeF DesignerWindow::printableMm() const
{
    const QMarginsF &m = m_layout.page.margins;
    const QSizeF p = paperMm();
    // Paper of 210 by 297 with margins of 10 leaves 190 by 277. Margins wider than the paper give
    // 0, not a negative size.
    return QSizeF(qMax<qreal>(0, p.width() - m.left() - m.right()), qMax<qreal>(0, p.height() - m.top() - m.bottom()));
}

qreal DesignerWindow::contentWidth() const
{
    return printableMm().width();
}

QRectF DesignerWindow::clampedToPage(const QRectF &rect) const
{
    // Moves the rectangle without changing its size; it must be normalized, as a negative width
    // would push the limit past the page. With 190 to fill, an item 30 wide at 175 goes back to
    // 160, and one wider than the page goes to 0. The lower limit is the printable height, not the
    // band's, so an item may hang below its band.
    const QSizeF area = printableMm();
    QRectF r = rect;
    r.moveLeft(qBound<qreal>(0, r.left(), qMax<qreal>(0, area.width() - r.width())));
    r.moveTop(qBound<qreal>(0, r.top(), qMax<qreal>(0, area.height() - r.height())));
    return r;
}

QStringList DesignerWindow::itemsOutsidePage() const
{
    // Across the sheet an item prints wherever it lies on the paper, the
    // side margins included (nothing is clipped to them); down the sheet a
    // band never reaches beyond the margins.
    const QSizeF area = printableMm();
    const qreal left = m_layout.page.margins.left();
    const qreal paperWidth = paperMm().width();
    constexpr qreal e = 0.01; // lines have no height: compared by their edges
    QStringList out;
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        const QList<LayoutItem> &items = m_layout.bands[b].items;
        for (int i = 0; i < items.size(); ++i) {
            // Shifted across from band to paper coordinates only. With a left margin of 10, an
            // item at -8 lies at 2 on the paper and passes, while one at -12 lies at -2 and is
            // listed.
            const QRectF r = items[i].rect.normalized().translated(left, 0);
            if (r.left() < -e || r.top() < -e || r.right() > paperWidth + e || r.bottom() > area.height() + e) {
                // Text and fields are named by their content; the other types have none and go by
                // their name.
                const QString what = items[i].type == ItemType::Text    ? items[i].text
                                     : items[i].type == ItemType::Field ? items[i].expr
                                                                        : items[i].name;
                out << QStringLiteral("%1 第 %2 项 %3").arg(bandTypeCaption(m_layout.bands[b].type)).arg(i + 1).arg(what);
            }
        }
    }
    return out;
}

QPointF DesignerWindow::scenePos(int band, QPointF mmInBand) const
{
    // A band that does not exist gives the scene's origin, which the caller cannot tell from a
    // real point.
    if (band < 0 || band >= m_bandGraphics.size())
        return {};
    // Measured from the band's own rectangle, below its caption.
    return m_bandGraphics[band]->mapToScene(m_bandGraphics[band]->rect().topLeft() + mmInBand);
}

QGraphicsItem *DesignerWindow::graphicOfBand(int band) const
{
    return band >= 0 && band < m_bandGraphics.size() ? m_bandGraphics[band] : nullptr;
}

QGraphicsItem *DesignerWindow::graphicOf(int band, int item) const
{
    if (band < 0 || band >= m_bandGraphics.size())
        return nullptr;
    // Found by the index each graphic carries, since the order of childItems() also depends on
    // stacking.
    for (QGraphicsItem *c : m_bandGraphics[band]->childItems())
        if (auto *e = dynamic_cast<ElementGraphic *>(c); e && e->index() == item)
            return e;
    return nullptr;
}

void DesignerWindow::rebuildScene()
{
    // Keeps selection signals raised while the scene is torn down from reaching m_sel.
    m_updating = true;
    // Deletes every graphic, so the pointers in m_bandGraphics are dropped on the next line. It
    // must not run from a mouse handler of one of these graphics.
    m_scene->clear();
    m_bandGraphics.clear();
    qreal y = 0;
    const qreal w = contentWidth();
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        const LayoutBand &band = m_layout.bands[b];
        auto *bg = new BandGraphic(this, b);
        // Room for the caption, which is drawn above the band's rectangle. With heights 8 and 5,
        // the first band starts at kCaption and the second at twice kCaption plus 8.
        y += kCaption;
        bg->setRect(0, 0, w, band.height);
        bg->setPos(0, y);
        bg->setZValue(m_layout.bands.size() - b); // a band's items over the next band's caption
        m_scene->addItem(bg);
        m_bandGraphics << bg;
        for (int i = 0; i < band.items.size(); ++i) {
            auto *eg = new ElementGraphic(this, b, i, bg);
            // The position is taken as the layout has it; otherwise itemChange() would snap and
            // clamp it.
            eg->m_syncing = true;
            eg->setItem(band.items[i], m_layout.font);
            eg->m_syncing = false;
        }
        y += band.height;
    }
    m_updating = false;
    // Fills in captions, column lines and selection. The counts agree now, so it does not come
    // back here.
    syncScene();
}

bool DesignerWindow::sceneMatchesLayout() const
{
    // Only the counts are compared. rebuildScene() numbers the graphics from 0, so equal counts
    // mean that every graphic's index is valid in the layout; differences in content are left to
    // setItem().
    if (m_bandGraphics.size() != m_layout.bands.size())
        return false;
    for (int b = 0; b < m_bandGraphics.size(); ++b) {
        int n = 0;
        for (QGraphicsItem *c : m_bandGraphics[b]->childItems())
            if (dynamic_cast<ElementGraphic *>(c))
                ++n;
        if (n != m_layout.bands[b].items.size())
            return false;
    }
    return true;
}

// Brings the canvas in line with the layout without recreating its items,
// so that it can run from inside a mouse handler of one of them.
void DesignerWindow::syncScene()
{
    // Adding or removing a band or an item leads here. Moving and resizing leave the counts alone,
    // which is what lets their mouse handlers call in.
    if (!sceneMatchesLayout()) {
        rebuildScene();
        return;
    }
    m_updating = true;
    qreal y = 0;
    const qreal w = contentWidth();
    for (int b = 0; b < m_layout.bands.size(); ++b) {
        const LayoutBand &band = m_layout.bands[b];
        BandGraphic *bg = m_bandGraphics[b];
        y += kCaption;
        bg->setRect(0, 0, w, band.height);
        bg->setPos(0, y);
        QString cap = bandTypeCaption(band.type);
        if (!band.group.isEmpty())
            cap += QStringLiteral("：") + band.group;
        if (band.columns > 1)
            cap += QStringLiteral("（%1 栏）").arg(band.columns);
        bg->caption = cap;
        // A width of 0 on a band with several columns shares out the page: 190 over 2 columns
        // gives 95. A single column gets 0, which draws no lines.
        bg->columnWidth = band.columns > 1 ? (band.columnWidth > 0 ? band.columnWidth : w / band.columns) : 0;
        // The band itself shows as selected only while none of its items is.
        bg->setSelected(m_sel.band == b && m_sel.items.isEmpty());
        for (QGraphicsItem *c : bg->childItems()) {
            auto *e = dynamic_cast<ElementGraphic *>(c);
            if (!e)
                continue;
            // Without the flag, an item off the grid would be moved by the mere refresh, and the
            // next release of the mouse would record that as an edit.
            e->m_syncing = true;
            e->setItem(band.items[e->index()], m_layout.font);
            e->m_syncing = false;
            e->setSelected(m_sel.band == b && m_sel.items.contains(e->index()));
        }
        bg->update();
        y += band.height;
    }
    // A border around the bands: 5 at each side, 2 above and 18 below the last one.
    m_scene->setSceneRect(QRectF(-5, -2, w + 10, y + 20));
    m_updating = false;
}

void DesignerWindow::select(const DesignerSelection &sel)
{
    // Changes what is selected without an undo step, unlike the edits, which carry a selection
    // through push().
    m_sel = sel;
    syncScene();
    refreshProperties();
}

void DesignerWindow::canvasSelectionChanged()
{
    // syncScene() and rebuildScene() select and deselect graphics themselves; taking that up here
    // would overwrite m_sel half way.
    if (m_updating)
        return;
    DesignerSelection sel;
    for (QGraphicsItem *g : m_scene->selectedItems()) {
        if (auto *e = dynamic_cast<ElementGraphic *>(g)) {
            // A selection holds items of a single band: the first item found settles which, and
            // items of other bands are left out.
            if (sel.band < 0 || sel.band == e->band()) {
                sel.band = e->band();
                sel.items << e->index();
            }
        }
    }
    // A band counts only when no item is selected, so a rubber band drawn over both yields the
    // items.
    if (sel.band < 0) {
        for (QGraphicsItem *g : m_scene->selectedItems())
            if (auto *b = dynamic_cast<BandGraphic *>(g))
                sel.band = b->index();
    }
    // selectedItems() has no fixed order. Sorted, the first entry is the lowest index, the item
    // the panel shows.
    std::sort(sel.items.begin(), sel.items.end());
    m_sel = sel;
    refreshProperties();
}

void DesignerWindow::canvasGeometryCommitted()
{
    // Called after every release over an item. All graphics are compared, so several items dragged
    // together become one undo step, and a plain click, which changes no rectangle, leaves none.
    Layout after = m_layout;
    bool changed = false, resized = false;
    for (int b = 0; b < m_bandGraphics.size(); ++b) {
        for (QGraphicsItem *c : m_bandGraphics[b]->childItems()) {
            auto *e = dynamic_cast<ElementGraphic *>(c);
            if (!e)
                continue;
            // A reference into the copy, so the assignment below edits after directly.
            QRectF &r = after.bands[b].items[e->index()].rect;
            if (r != e->itemRect()) {
                // The sizes are compared before r is overwritten; one resized item is enough to
                // name the step a resize.
                resized = resized || r.size() != e->itemRect().size();
                r = e->itemRect();
                changed = true;
            }
        }
    }
    if (changed)
        push(resized ? QStringLiteral("调整大小") : QStringLiteral("移动"), after, m_sel);
}

void DesignerWindow::push(const QString &text, const Layout &after, const DesignerSelection &sel)
{
    // The current m_layout and m_sel become the state to go back to, so callers change a copy and
    // leave both members alone. The stack calls redo() within push(), and the edit is in force
    // when this returns.
    m_undo->push(new SnapshotCommand(this, text, m_layout, after, m_sel, sel));
}

void DesignerWindow::applyState(const Layout &layout, const DesignerSelection &sel)
{
    m_layout = layout;
    m_sel = sel;
    // Compiled only to learn of errors. A layout that does not compile is still taken over, so
    // that it can be edited further; the status line shows the error until a later state compiles.
    Layout check = m_layout;
    m_compileError.clear();
    if (!check.compile(&m_compileError))
        m_status->setText(m_compileError);
    else
        m_status->setText(m_layout.fileName);
    // Both read m_layout and m_sel, so they come after the assignments.
    syncScene();
    refreshProperties();
}

void DesignerWindow::setItemGeometry(int band, int item, const QRectF &rect)
{
    Layout after = m_layout;
    // The rectangle is taken as given, neither snapped nor clamped, and both indices must exist.
    after.bands[band].items[item].rect = rect;
    DesignerSelection sel{band, {item}};
    push(QStringLiteral("移动"), after, sel);
}

void DesignerWindow::setBandHeight(int band, qreal height)
{
    Layout after = m_layout;
    after.bands[band].height = height;
    // Reached from the band graphic's own release handler. The number of bands and items stays, so
    // syncScene() keeps that graphic alive.
    push(QStringLiteral("带区高度"), after, DesignerSelection{band, {}});
}

int DesignerWindow::targetBand() const
{
    // New items go to the selected band, else to the detail band, else to the first one; -1 says
    // the layout has no band at all.
    if (m_sel.band >= 0)
        return m_sel.band;
    const int d = m_layout.bandIndex(BandType::Detail);
    return d >= 0 ? d : (m_layout.bands.isEmpty() ? -1 : 0);
}

int DesignerWindow::addItem(ItemType type)
{
    int b = targetBand();
    // Done before m_layout is copied, because addBand() changes it. Adding to an empty layout thus
    // makes two undo steps, the band and the item.
    if (b < 0)
        b = addBand(BandType::Detail);
    Layout after = m_layout;
    LayoutItem it;
    it.type = type;
    // Filled in although ownFont is not set, so a later switch to its own font starts from the
    // layout's.
    it.font = m_layout.font;
    switch (type) {
    case ItemType::Text:
        it.text = QStringLiteral("文本");
        it.rect = QRectF(0, 0, 30, 5);
        break;
    case ItemType::Field: {
        // A new field shows the first column of the sample data; without sample columns it falls
        // back to the expression page.
        const QStringList fields = ResultSet::fromJson(m_layout.sample).columns();
        it.expr = fields.isEmpty() ? QStringLiteral("page") : fields.first();
        it.rect = QRectF(0, 0, 30, 5);
        break;
    }
    case ItemType::Line:
        // Height 0 makes the line horizontal.
        it.rect = QRectF(0, 0, 40, 0);
        break;
    case ItemType::Box:
        it.rect = QRectF(0, 0, 40, 10);
        break;
    case ItemType::Picture:
        it.rect = QRectF(0, 0, 20, 20);
        break;
    }
    after.bands[b].items << it;
    // Items are appended, so the new one is last: with three items before, its index is 3. push()
    // then selects it.
    const int index = int(after.bands[b].items.size()) - 1;
    push(QStringLiteral("添加项目"), after, DesignerSelection{b, {index}});
    return index;
}

int DesignerWindow::addBand(BandType type)
{
    Layout after = m_layout;
    LayoutBand band;
    band.type = type;
    band.height = type == BandType::Detail ? 5 : 8;
    // A group band needs an expression to group by: the first sample column, or the constant 1
    // when there is none.
    if (type == BandType::GroupHeader || type == BandType::GroupFooter) {
        const QStringList fields = ResultSet::fromJson(m_layout.sample).columns();
        band.group = fields.isEmpty() ? QStringLiteral("1") : fields.first();
    }
    int at = 0;
    // Ends behind the last band whose order is not above the new one's. With orders 0, 2, 4 a new
    // 2 or 3 goes in at index 2, so a band joins others of its type at their end.
    for (int i = 0; i < after.bands.size(); ++i)
        if (bandOrder(after.bands[i].type) <= bandOrder(type))
            at = i + 1;
    after.bands.insert(at, band);
    push(QStringLiteral("添加带区"), after, DesignerSelection{at, {}});
    return at;
}

void DesignerWindow::deleteSelection()
{
    if (m_sel.band < 0)
        return;
    Layout after = m_layout;
    if (!m_sel.items.isEmpty()) {
        QList<int> items = m_sel.items;
        // Highest index first, so that a removal does not shift those still to come: taking 1
        // before 3 would leave the old 3 at index 2.
        std::sort(items.begin(), items.end(), std::greater<int>());
        for (int i : items)
            after.bands[m_sel.band].items.removeAt(i);
        // The band stays selected without items, so a further delete is about the band itself.
        push(QStringLiteral("删除项目"), after, DesignerSelection{m_sel.band, {}});
    } else {
        // Items go without a question, but a band takes its items along, so the operator is asked
        // first.
        if (!deleteBandAsked(m_sel.band))
            return;
        // Every later band moves up one index, so the step ends with nothing selected.
        after.bands.removeAt(m_sel.band);
        push(QStringLiteral("删除带区"), after, DesignerSelection());
    }
}

bool DesignerWindow::deleteBandAsked(int band) const
{
    // The index must be valid; deleteSelection() has already turned away a negative one.
    const LayoutBand &b = m_layout.bands[band];
    QString text = QStringLiteral("准备删除带区: %1").arg(bandTypeCaption(b.type));
    if (!b.items.isEmpty())
        text += QStringLiteral("（含 %1 个项目）").arg(b.items.size());
    return rv::ui().question(text + QStringLiteral("\n\n确实要删除吗？"), QStringLiteral("确认删除"));
}

void DesignerWindow::changeItem(const QString &what, const std::function<void(LayoutItem &)> &edit)
{
    // The edit runs on each selected item of the copy, and all of them share one undo step.
    // Without a selected item nothing is pushed.
    if (m_sel.band < 0 || m_sel.items.isEmpty())
        return;
    Layout after = m_layout;
    for (int i : m_sel.items) {
        LayoutItem &it = after.bands[m_sel.band].items[i];
        edit(it);
        const QRectF r = it.rect.normalized();
        // Moves the item by what the clamping moved its normalized rectangle, so a line keeps its
        // direction. With 190 to fill, an item 30 wide at 170 is clamped to 160 and moves by -10.
        // This follows every edit, not just those of the geometry.
        it.rect.translate(clampedToPage(r).topLeft() - r.topLeft());
    }
    push(what, after, m_sel);
}

void DesignerWindow::changeBand(const QString &what, const std::function<void(LayoutBand &)> &edit)
{
    if (m_sel.band < 0)
        return;
    Layout after = m_layout;
    // Also works while items are selected, as m_sel names their band; the selection is kept as it
    // is.
    edit(after.bands[m_sel.band]);
    push(what, after, m_sel);
}

void DesignerWindow::changeLayout(const QString &what, const std::function<void(Layout &)> &edit)
{
    Layout after = m_layout;
    // The selection is carried over unchanged, so the edit must not remove or reorder bands or
    // items.
    edit(after);
    push(what, after, m_sel);
}

PreviewWindow *DesignerWindow::preview()
{
    // A compiled copy is rendered with the layout's sample data, so the preview shows unsaved
    // edits and leaves m_layout alone.
    Layout l = m_layout;
    QString err;
    // On an error the operator gets the message and the caller a null pointer; a preview already
    // open stays.
    if (!l.compile(&err)) {
        rv::ui().message(err);
        return nullptr;
    }
    Report r(l);
    // One preview at a time: the former one is closed before its pointer is replaced.
    if (m_preview)
        m_preview->close();
    m_preview = new PreviewWindow(r.render(r.sampleData()), QString(), this);
    m_preview->setAttribute(Qt::WA_DeleteOnClose);
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
    return m_preview;
}

// ---------------------------------------------------------------- panel

namespace {

QDoubleSpinBox *mmSpin(qreal max = 1000)
{
    auto *s = new QDoubleSpinBox;
    // Negative values are allowed, as a line may run backwards and a margin box takes them too;
    // edits that need 0 or more clamp for themselves.
    s->setRange(-max, max);
    s->setDecimals(2);
    s->setSingleStep(DesignerWindow::kGrid);
    s->setSuffix(QStringLiteral(" mm"));
    // valueChanged then waits for Enter or the loss of focus; otherwise typing 12.5 would push an
    // undo step for each digit.
    s->setKeyboardTracking(false);
    return s;
}

} // namespace

// The canvas, the tool bar and the property pages of the page, a band and
// an item, each box wired to its undoable edit.
void DesignerWindow::buildUi()
{
    // The order matters: arrange() places the canvas, the tool bar and the pages, so they exist by
    // then. The edits are connected last, so that filling the combo boxes while building raises no
    // edit.
    buildCanvas();
    buildToolBar();
    QWidget *itemPage = buildItemPage();
    QWidget *bandPage = buildBandPage();
    QWidget *pagePage = buildPagePage();
    arrange(pagePage, bandPage, itemPage);
    connectItemEdits();
    connectBandEdits();
    connectPageEdits();
}

// The scene of bands and items, and its view at 1.25 times the printed size.
void DesignerWindow::buildCanvas()
{
    m_scene = new QGraphicsScene(this);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex); // few items, always current
    m_scene->setBackgroundBrush(QColor(0xc8, 0xcc, 0xd2));
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &DesignerWindow::canvasSelectionChanged);
    m_view = new DesignerCanvas(m_scene, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setDragMode(QGraphicsView::RubberBandDrag);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Scales the scene so that one unit is a millimetre: at 96 dpi, 96 / 25.4 * 1.25 gives about
    // 4.72 pixels.
    const qreal pxPerMm = logicalDpiX() / 25.4 * 1.25;
    m_view->scale(pxPerMm, pxPerMm);
}

// Save, undo and redo, adding items and bands, delete, preview, close.
void DesignerWindow::buildToolBar()
{
    m_bar = new QToolBar(this);
    // The action is returned so that a shortcut can be added, and named so that it can be found by
    // findChild.
    auto add = [&](const QString &text, const char *name, auto slot) {
        QAction *a = m_bar->addAction(text, this, slot);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    add(QStringLiteral("保存"), "save", [this] { save().show(); })->setShortcut(QKeySequence::Save);
    // The stack enables and disables these two itself, and appends the name of the step to their
    // text.
    QAction *undo = m_undo->createUndoAction(this, QStringLiteral("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo->createRedoAction(this, QStringLiteral("重做"));
    redo->setShortcut(QKeySequence::Redo);
    m_bar->addAction(undo);
    m_bar->addAction(redo);
    m_bar->addSeparator();
    add(QStringLiteral("文本"), "addText", [this] { addItem(ItemType::Text); });
    add(QStringLiteral("字段"), "addField", [this] { addItem(ItemType::Field); });
    add(QStringLiteral("线条"), "addLine", [this] { addItem(ItemType::Line); });
    add(QStringLiteral("方框"), "addBox", [this] { addItem(ItemType::Box); });
    add(QStringLiteral("图片"), "addPicture", [this] { addItem(ItemType::Picture); });
    auto *bandMenu = new QMenu(this);
    // Relies on the band types running without a gap from 0 to PageFooter; a type placed after
    // PageFooter would be missing from the menu.
    for (int t = 0; t <= int(BandType::PageFooter); ++t)
        bandMenu->addAction(bandTypeCaption(BandType(t)), this, [this, t] { addBand(BandType(t)); });
    auto *bandButton = new QToolButton(this);
    bandButton->setText(QStringLiteral("添加带区"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    m_bar->addWidget(bandButton);
    add(QStringLiteral("删除"), "delete", [this] { deleteSelection(); });
    m_bar->addSeparator();
    add(QStringLiteral("预览"), "preview", [this] { preview(); });
    // Goes through reject(), so unsaved changes are asked about here too.
    add(QStringLiteral("关闭"), "close", [this] { reject(); });
}

// The properties of the selected items (the first one shown).
QWidget *DesignerWindow::buildItemPage()
{
    auto *itemPage = new QWidget;
    auto *f = new QFormLayout(itemPage);
    m_itemKind = new QLabel;
    f->addRow(QStringLiteral("类型"), m_itemKind);
    m_itemName = new QLineEdit;
    m_itemName->setObjectName(QStringLiteral("itemName"));
    f->addRow(QStringLiteral("名称"), m_itemName);
    m_itemText = new QLineEdit;
    m_itemText->setObjectName(QStringLiteral("itemText"));
    // Kept as a member because refreshProperties() renames it: a field edits its expression in the
    // same box.
    m_itemTextLabel = new QLabel(QStringLiteral("文本"));
    f->addRow(m_itemTextLabel, m_itemText);
    m_itemFormat = new QLineEdit;
    m_itemFormat->setObjectName(QStringLiteral("itemFormat"));
    m_itemFormat->setPlaceholderText(QStringLiteral("#,##0.00  或  yyyy-MM-dd"));
    f->addRow(QStringLiteral("格式"), m_itemFormat);
    m_itemX = mmSpin();
    m_itemY = mmSpin();
    m_itemW = mmSpin();
    m_itemH = mmSpin();
    m_itemX->setObjectName(QStringLiteral("itemX"));
    m_itemY->setObjectName(QStringLiteral("itemY"));
    m_itemW->setObjectName(QStringLiteral("itemW"));
    m_itemH->setObjectName(QStringLiteral("itemH"));
    f->addRow(QStringLiteral("左"), m_itemX);
    f->addRow(QStringLiteral("上"), m_itemY);
    f->addRow(QStringLiteral("宽"), m_itemW);
    f->addRow(QStringLiteral("高"), m_itemH);
    m_itemOwnFont = new QCheckBox(QStringLiteral("自定字体"));
    f->addRow(QString(), m_itemOwnFont);
    m_itemFont = new QFontComboBox;
    f->addRow(QStringLiteral("字体"), m_itemFont);
    m_itemFontSize = new QDoubleSpinBox;
    m_itemFontSize->setObjectName(QStringLiteral("itemFontSize"));
    m_itemFontSize->setRange(4, 72);
    m_itemFontSize->setSingleStep(0.5);
    m_itemFontSize->setKeyboardTracking(false);
    f->addRow(QStringLiteral("字号"), m_itemFontSize);
    auto *styleRow = new QHBoxLayout;
    m_itemBold = new QCheckBox(QStringLiteral("粗体"));
    m_itemItalic = new QCheckBox(QStringLiteral("斜体"));
    m_itemUnderline = new QCheckBox(QStringLiteral("下划线"));
    styleRow->addWidget(m_itemBold);
    styleRow->addWidget(m_itemItalic);
    styleRow->addWidget(m_itemUnderline);
    f->addRow(QString(), styleRow);
    m_itemAlign = new QComboBox;
    m_itemAlign->setObjectName(QStringLiteral("itemAlign"));
    // The order is fixed: connectItemEdits() uses the index to pick the alignment, and
    // refreshProperties() sets it by number.
    m_itemAlign->addItems({QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")});
    f->addRow(QStringLiteral("水平对齐"), m_itemAlign);
    m_itemVAlign = new QComboBox;
    // Top, middle, bottom, in the order of the table in connectItemEdits().
    m_itemVAlign->addItems({QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")});
    f->addRow(QStringLiteral("垂直对齐"), m_itemVAlign);
    m_itemWrap = new QCheckBox(QStringLiteral("自动换行"));
    m_itemGrow = new QCheckBox(QStringLiteral("自动伸展"));
    auto *wrapRow = new QHBoxLayout;
    wrapRow->addWidget(m_itemWrap);
    wrapRow->addWidget(m_itemGrow);
    f->addRow(QString(), wrapRow);
    m_itemBorder = new QLineEdit;
    m_itemBorder->setPlaceholderText(QStringLiteral("LTRB"));
    f->addRow(QStringLiteral("边框"), m_itemBorder);
    m_itemPen = mmSpin(5);
    m_itemPen->setSingleStep(0.1);
    f->addRow(QStringLiteral("线宽"), m_itemPen);
    m_itemVisible = new QLineEdit;
    f->addRow(QStringLiteral("显示条件"), m_itemVisible);
    m_itemFile = new QLineEdit;
    f->addRow(QStringLiteral("图片文件"), m_itemFile);
    return itemPage;
}

// The properties of the selected band.
QWidget *DesignerWindow::buildBandPage()
{
    auto *bandPage = new QWidget;
    auto *bf = new QFormLayout(bandPage);
    m_bandKind = new QLabel;
    bf->addRow(QStringLiteral("带区"), m_bandKind);
    m_bandHeight = mmSpin();
    m_bandHeight->setObjectName(QStringLiteral("bandHeight"));
    bf->addRow(QStringLiteral("高度"), m_bandHeight);
    m_bandGroup = new QLineEdit;
    bf->addRow(QStringLiteral("分组"), m_bandGroup);
    m_bandRepeat = new QCheckBox(QStringLiteral("每页重复"));
    bf->addRow(QString(), m_bandRepeat);
    m_bandFirstPage = new QCheckBox(QStringLiteral("首页打印"));
    bf->addRow(QString(), m_bandFirstPage);
    m_bandColumns = new QSpinBox;
    // One column means a band that is not divided.
    m_bandColumns->setRange(1, 8);
    m_bandColumns->setKeyboardTracking(false);
    bf->addRow(QStringLiteral("栏数"), m_bandColumns);
    m_bandColumnWidth = mmSpin();
    bf->addRow(QStringLiteral("栏宽"), m_bandColumnWidth);
    m_bandBreak = new QLineEdit;
    bf->addRow(QStringLiteral("换栏条件"), m_bandBreak);
    m_bandVisible = new QLineEdit;
    bf->addRow(QStringLiteral("显示条件"), m_bandVisible);
    return bandPage;
}

// The layout's title, paper, margins and default font, shown when nothing
// is selected.
QWidget *DesignerWindow::buildPagePage()
{
    auto *pagePage = new QWidget;
    auto *pf = new QFormLayout(pagePage);
    m_pageTitle = new QLineEdit;
    m_pageTitle->setObjectName(QStringLiteral("pageTitle"));
    pf->addRow(QStringLiteral("标题"), m_pageTitle);
    m_pagePaper = new QComboBox;
    // Custom must stay the last entry, since refreshProperties() falls back to it for a paper name
    // not in the list.
    m_pagePaper->addItems({QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A3"), QStringLiteral("B5"),
                           QStringLiteral("Letter"), QStringLiteral("Custom")});
    pf->addRow(QStringLiteral("纸张"), m_pagePaper);
    // Shows the size from paperMm(), which may differ from the width and height entered below it.
    m_pagePrinted = new QLabel;
    m_pagePrinted->setObjectName(QStringLiteral("pagePrinted"));
    m_pagePrinted->setWordWrap(true);
    pf->addRow(QStringLiteral("打印纸张"), m_pagePrinted);
    m_pageW = mmSpin();
    m_pageH = mmSpin();
    pf->addRow(QStringLiteral("纸宽"), m_pageW);
    pf->addRow(QStringLiteral("纸高"), m_pageH);
    m_pageOrientation = new QComboBox;
    // Index 1 is read as landscape.
    m_pageOrientation->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    pf->addRow(QStringLiteral("方向"), m_pageOrientation);
    m_marginL = mmSpin(200);
    m_marginT = mmSpin(200);
    m_marginR = mmSpin(200);
    m_marginB = mmSpin(200);
    pf->addRow(QStringLiteral("左边距"), m_marginL);
    pf->addRow(QStringLiteral("上边距"), m_marginT);
    pf->addRow(QStringLiteral("右边距"), m_marginR);
    pf->addRow(QStringLiteral("下边距"), m_marginB);
    m_pageFont = new QFontComboBox;
    pf->addRow(QStringLiteral("默认字体"), m_pageFont);
    m_pageFontSize = new QDoubleSpinBox;
    m_pageFontSize->setRange(4, 72);
    m_pageFontSize->setSingleStep(0.5);
    m_pageFontSize->setKeyboardTracking(false);
    pf->addRow(QStringLiteral("字号"), m_pageFontSize);
    return pagePage;
}

// The canvas beside the property pages, the tool bar above, the status line below.
void DesignerWindow::arrange(QWidget *pagePage, QWidget *bandPage, QWidget *itemPage)
{
    m_props = new QStackedWidget;
    // refreshProperties() picks the pages by number: 0 the page, 1 the band, 2 the item.
    m_props->addWidget(pagePage);
    m_props->addWidget(bandPage);
    m_props->addWidget(itemPage);
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_props);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(300);

    auto *split = new QSplitter;
    split->addWidget(m_view);
    split->addWidget(scroll);
    // The canvas takes the extra width when the window grows.
    split->setStretchFactor(0, 1);

    // Nothing that writes to the status line may run before this, which includes applyState() and
    // so every edit.
    m_status = new QLabel;
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_bar);
    lay->addWidget(split, 1);
    lay->addWidget(m_status);
}

// Each item box changes the selected items as one undoable step.
void DesignerWindow::connectItemEdits()
{
    auto itemText = [this](QLineEdit *e, const QString &what, auto set) {
        // The connection outlives this function, so it holds copies of what and set. The inner
        // function may use references, as changeItem() runs it before returning.
        connect(e, &QLineEdit::editingFinished, this, [this, e, what, set] {
            if (!m_updating)
                changeItem(what, [&](LayoutItem &it) { set(it, e->text()); });
        });
    };
    itemText(m_itemName, QStringLiteral("名称"), [](LayoutItem &it, const QString &v) { it.name = v; });
    itemText(m_itemText, QStringLiteral("文本"), [](LayoutItem &it, const QString &v) {
        // Decided for each item, so with a field and a text selected together the one gets an
        // expression and the other its text.
        if (it.type == ItemType::Field)
            it.expr = v;
        else
            it.text = v;
    });
    itemText(m_itemFormat, QStringLiteral("格式"), [](LayoutItem &it, const QString &v) { it.format = v; });
    itemText(m_itemVisible, QStringLiteral("显示条件"), [](LayoutItem &it, const QString &v) { it.visible = v; });
    // Upper case because the drawing code compares with the capitals L, T, R and B.
    itemText(m_itemBorder, QStringLiteral("边框"), [](LayoutItem &it, const QString &v) { it.border = v.toUpper(); });
    itemText(m_itemFile, QStringLiteral("图片文件"), [](LayoutItem &it, const QString &v) { it.file = v; });
    auto itemNum = [this](QDoubleSpinBox *s, const QString &what, auto set) {
        connect(s, &QDoubleSpinBox::valueChanged, this, [this, what, set](double v) {
            if (!m_updating)
                changeItem(what, [&](LayoutItem &it) { set(it, v); });
        });
    };
    // Moving keeps the size; the width and height edits below keep the upper left corner and shift
    // the opposite edge.
    itemNum(m_itemX, QStringLiteral("左边位置"), [](LayoutItem &it, double v) { it.rect.moveLeft(v); });
    itemNum(m_itemY, QStringLiteral("上边位置"), [](LayoutItem &it, double v) { it.rect.moveTop(v); });
    itemNum(m_itemW, QStringLiteral("宽度"), [](LayoutItem &it, double v) { it.rect.setWidth(v); });
    itemNum(m_itemH, QStringLiteral("高度"), [](LayoutItem &it, double v) { it.rect.setHeight(v); });
    // Without ownFont the layout's font would be used and the new size would not show. Bold,
    // italic and underline do the same.
    itemNum(m_itemFontSize, QStringLiteral("字号"), [](LayoutItem &it, double v) { it.ownFont = true; it.font.size = v; });
    itemNum(m_itemPen, QStringLiteral("线宽"), [](LayoutItem &it, double v) { it.pen = v; });
    auto itemFlag = [this](QCheckBox *c, const QString &what, auto set) {
        connect(c, &QCheckBox::toggled, this, [this, what, set](bool v) {
            if (!m_updating)
                changeItem(what, [&](LayoutItem &it) { set(it, v); });
        });
    };
    itemFlag(m_itemOwnFont, QStringLiteral("自定字体"), [this](LayoutItem &it, bool v) {
        it.ownFont = v;
        // Giving up the own font also resets it to the layout's, so ticking the box again does not
        // bring back the old choice.
        if (!v)
            it.font = m_layout.font;
    });
    itemFlag(m_itemBold, QStringLiteral("粗体"), [](LayoutItem &it, bool v) { it.ownFont = true; it.font.bold = v; });
    itemFlag(m_itemItalic, QStringLiteral("斜体"), [](LayoutItem &it, bool v) { it.ownFont = true; it.font.italic = v; });
    itemFlag(m_itemUnderline, QStringLiteral("下划线"), [](LayoutItem &it, bool v) { it.ownFont = true; it.font.underline = v; });
    itemFlag(m_itemWrap, QStringLiteral("自动换行"), [](LayoutItem &it, bool v) { it.wrap = v; });
    itemFlag(m_itemGrow, QStringLiteral("自动伸展"), [](LayoutItem &it, bool v) { it.grow = v; });
    // A family is taken when picked or typed out, never from a completion
    // half way through the typing.
    for (QFontComboBox *box : {m_itemFont, m_pageFont}) {
        const bool page = box == m_pageFont;
        // activated comes from the operator's choice alone, not from setCurrentIndex(). If both
        // signals follow one choice, applyFont() finds the family already set the second time.
        connect(box, &QComboBox::activated, this, [this, box, page] { applyFont(box, page); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box, page] { applyFont(box, page); });
    }
    connect(m_itemAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_updating)
            return;
        const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        // Replaces the horizontal half and keeps the vertical one: right and centred vertically
        // becomes, with index 0, left and centred vertically.
        changeItem(QStringLiteral("水平对齐"), [&](LayoutItem &it) { it.align = (it.align & Qt::AlignVertical_Mask) | h[i]; });
    });
    connect(m_itemVAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_updating)
            return;
        const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
        changeItem(QStringLiteral("垂直对齐"), [&](LayoutItem &it) { it.align = (it.align & Qt::AlignHorizontal_Mask) | v[i]; });
    });
}

// Each band box changes the selected band as one undoable step.
void DesignerWindow::connectBandEdits()
{
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // The box also takes negative numbers, so the height is held at 0 or more here.
        if (!m_updating)
            changeBand(QStringLiteral("带区高度"), [&](LayoutBand &b) { b.height = qMax(0.0, v); });
    });
    connect(m_bandColumnWidth, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // 0 lets syncScene() divide the page width evenly among the columns.
        if (!m_updating)
            changeBand(QStringLiteral("栏宽"), [&](LayoutBand &b) { b.columnWidth = qMax(0.0, v); });
    });
    connect(m_bandColumns, &QSpinBox::valueChanged, this, [this](int v) {
        if (!m_updating)
            changeBand(QStringLiteral("栏数"), [&](LayoutBand &b) { b.columns = v; });
    });
    connect(m_bandRepeat, &QCheckBox::toggled, this, [this](bool v) {
        if (!m_updating)
            changeBand(QStringLiteral("每页重复"), [&](LayoutBand &b) { b.repeat = v; });
    });
    connect(m_bandFirstPage, &QCheckBox::toggled, this, [this](bool v) {
        if (!m_updating)
            changeBand(QStringLiteral("首页打印"), [&](LayoutBand &b) { b.onFirstPage = v; });
    });
    auto bandText = [this](QLineEdit *e, const QString &what, auto set) {
        // The same pattern as for the items: what and set are copied into the connection.
        connect(e, &QLineEdit::editingFinished, this, [this, e, what, set] {
            if (!m_updating)
                changeBand(what, [&](LayoutBand &b) { set(b, e->text()); });
        });
    };
    bandText(m_bandGroup, QStringLiteral("分组"), [](LayoutBand &b, const QString &v) { b.group = v; });
    bandText(m_bandBreak, QStringLiteral("换栏条件"), [](LayoutBand &b, const QString &v) { b.columnBreak = v; });
    bandText(m_bandVisible, QStringLiteral("显示条件"), [](LayoutBand &b, const QString &v) { b.visible = v; });
}

// Each page box changes the layout as one undoable step.
void DesignerWindow::connectPageEdits()
{
    connect(m_pageTitle, &QLineEdit::editingFinished, this, [this] {
        if (!m_updating)
            changeLayout(QStringLiteral("标题"), [&](Layout &l) { l.title = m_pageTitle->text(); });
    });
    connect(m_pagePaper, &QComboBox::currentTextChanged, this, [this](const QString &v) {
        if (!m_updating)
            changeLayout(QStringLiteral("纸张"), [&](Layout &l) { l.page.paper = v; });
    });
    connect(m_pageOrientation, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The combo box holds portrait at 0 and landscape at 1.
        if (!m_updating)
            changeLayout(QStringLiteral("方向"), [&](Layout &l) { l.page.landscape = i == 1; });
    });
    auto pageNum = [this](QDoubleSpinBox *s, const QString &what, auto set) {
        connect(s, &QDoubleSpinBox::valueChanged, this, [this, what, set](double v) {
            if (!m_updating)
                changeLayout(what, [&](Layout &l) { set(l, v); });
        });
    };
    // The box works in millimetres and the layout does not, so PageSpec converts on the way in,
    // and toMm() on the way back in refreshProperties().
    pageNum(m_pageW, QStringLiteral("纸宽"), [](Layout &l, double v) { l.page.widthUm = PageSpec::fromMm(v); });
    pageNum(m_pageH, QStringLiteral("纸高"), [](Layout &l, double v) { l.page.heightUm = PageSpec::fromMm(v); });
    // A change of the side margins alters contentWidth(), so every band is redrawn at the new
    // width when the step is applied.
    pageNum(m_marginL, QStringLiteral("左边距"), [](Layout &l, double v) { l.page.margins.setLeft(v); });
    pageNum(m_marginT, QStringLiteral("上边距"), [](Layout &l, double v) { l.page.margins.setTop(v); });
    pageNum(m_marginR, QStringLiteral("右边距"), [](Layout &l, double v) { l.page.margins.setRight(v); });
    pageNum(m_marginB, QStringLiteral("下边距"), [](Layout &l, double v) { l.page.margins.setBottom(v); });
    pageNum(m_pageFontSize, QStringLiteral("默认字号"), [](Layout &l, double v) { l.font.size = v; });
}

namespace {

// The installed family of that name, in its own spelling; empty when none.
QString installedFamily(const QString &typed)
{
    // Blanks and case do not matter: " abc " finds an installed ABC and returns it in that
    // spelling.
    const QString t = typed.trimmed();
    for (const QString &f : QFontDatabase::families())
        if (f.compare(t, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

} // namespace

void DesignerWindow::applyFont(QFontComboBox *box, bool page)
{
    if (m_updating)
        return;
    const QString typed = box->currentText();
    const QString family = installedFamily(typed);
    // What the box stands for at present: the layout's family, or that of the first selected item
    // if it has a font of its own.
    QString current = m_layout.font.family;
    if (!page && m_sel.band >= 0 && !m_sel.items.isEmpty()) {
        const LayoutItem &it = m_layout.bands[m_sel.band].items[m_sel.items.first()];
        if (it.ownFont)
            current = it.font.family;
    }
    // An unknown name brings a message, a blank one does not; in both cases the box goes back to
    // the family in force and nothing is pushed.
    if (family.isEmpty()) {
        if (!typed.trimmed().isEmpty())
            rv::ui().message(QStringLiteral("字体 %1 没有安装，请从列表中选择。").arg(typed.trimmed()));
        refreshProperties();
        return;
    }
    // Leaving the box without a change ends here and adds no undo step.
    if (family == current)
        return;
    if (page)
        changeLayout(QStringLiteral("默认字体"), [&](Layout &l) { l.font.family = family; });
    else
        changeItem(QStringLiteral("字体"), [&](LayoutItem &it) {
            it.ownFont = true;
            it.font.family = family;
        });
}

void DesignerWindow::showFamily(QFontComboBox *box, const QString &family)
{
    // MatchFixedString ignores case, so a family written differently in the layout still finds its
    // entry.
    const int i = box->findText(family, Qt::MatchFixedString);
    if (i >= 0)
        box->setCurrentIndex(i);
    // Set last, as choosing an entry rewrites the text. A family that is not installed is thus
    // still shown by its name from the layout.
    box->setEditText(family);
}

void DesignerWindow::refreshProperties()
{
    // The former value is put back at the end instead of false, so a call made while an update is
    // under way does not end its guard early.
    const bool was = m_updating;
    m_updating = true;
    // The band index is checked against the layout, as an undo may bring back one with fewer
    // bands. Of several items, the first one fills the page.
    if (m_sel.band >= 0 && m_sel.band < m_layout.bands.size() && !m_sel.items.isEmpty()) {
        const LayoutItem &it = m_layout.bands[m_sel.band].items[m_sel.items.first()];
        m_props->setCurrentIndex(2);
        // Indexed by the item type, so the order must follow the enum, and a new type needs an
        // entry.
        static const char *const kinds[] = {"文本", "字段", "线条", "方框", "图片"};
        m_itemKind->setText(QString::fromUtf8(kinds[int(it.type)]));
        m_itemName->setText(it.name);
        m_itemTextLabel->setText(it.type == ItemType::Field ? QStringLiteral("表达式") : QStringLiteral("文本"));
        m_itemText->setText(it.type == ItemType::Field ? it.expr : it.text);
        m_itemFormat->setText(it.format);
        m_itemX->setValue(it.rect.x());
        m_itemY->setValue(it.rect.y());
        m_itemW->setValue(it.rect.width());
        m_itemH->setValue(it.rect.height());
        // The font in effect, so an item without its own shows the layout's.
        const FontSpec font = it.ownFont ? it.font : m_layout.font;
        m_itemOwnFont->setChecked(it.ownFont);
        showFamily(m_itemFont, font.family);
        m_itemFontSize->setValue(font.size);
        m_itemBold->setChecked(font.bold);
        m_itemItalic->setChecked(font.italic);
        m_itemUnderline->setChecked(font.underline);
        // Without a centre or right flag it counts as left; the vertical box below takes the
        // middle when neither top nor bottom is set.
        m_itemAlign->setCurrentIndex(it.align & Qt::AlignHCenter ? 1 : (it.align & Qt::AlignRight ? 2 : 0));
        m_itemVAlign->setCurrentIndex(it.align & Qt::AlignTop ? 0 : (it.align & Qt::AlignBottom ? 2 : 1));
        m_itemWrap->setChecked(it.wrap);
        m_itemGrow->setChecked(it.grow);
        m_itemBorder->setText(it.border);
        m_itemPen->setValue(it.pen);
        m_itemVisible->setText(it.visible);
        m_itemFile->setText(it.file);
        // The content, format, font, alignment and border boxes are usable for texts and fields
        // alone; position, size, name and line width stay open to every type.
        const bool textual = it.type == ItemType::Text || it.type == ItemType::Field;
        for (QWidget *w : {static_cast<QWidget *>(m_itemText), static_cast<QWidget *>(m_itemFormat),
                           static_cast<QWidget *>(m_itemFont), static_cast<QWidget *>(m_itemFontSize),
                           static_cast<QWidget *>(m_itemAlign), static_cast<QWidget *>(m_itemVAlign),
                           static_cast<QWidget *>(m_itemWrap), static_cast<QWidget *>(m_itemGrow),
                           static_cast<QWidget *>(m_itemBorder), static_cast<QWidget *>(m_itemBold),
                           static_cast<QWidget *>(m_itemItalic), static_cast<QWidget *>(m_itemUnderline),
                           static_cast<QWidget *>(m_itemOwnFont)})
            w->setEnabled(textual);
        m_itemFile->setEnabled(it.type == ItemType::Picture);
    } else if (m_sel.band >= 0 && m_sel.band < m_layout.bands.size()) {
        const LayoutBand &b = m_layout.bands[m_sel.band];
        m_props->setCurrentIndex(1);
        m_bandKind->setText(bandTypeCaption(b.type));
        m_bandHeight->setValue(b.height);
        m_bandGroup->setText(b.group);
        m_bandRepeat->setChecked(b.repeat);
        m_bandFirstPage->setChecked(b.onFirstPage);
        m_bandColumns->setValue(b.columns);
        m_bandColumnWidth->setValue(b.columnWidth);
        m_bandBreak->setText(b.columnBreak);
        m_bandVisible->setText(b.visible);
        // Each band setting is enabled just for the types listed with it: the group for headers
        // and footers of groups, repeating for a group header, the columns for the detail band.
        const bool group = b.type == BandType::GroupHeader || b.type == BandType::GroupFooter;
        m_bandGroup->setEnabled(group);
        m_bandRepeat->setEnabled(b.type == BandType::GroupHeader);
        m_bandFirstPage->setEnabled(b.type == BandType::PageHeader || b.type == BandType::PageFooter);
        m_bandColumns->setEnabled(b.type == BandType::Detail);
        m_bandColumnWidth->setEnabled(b.type == BandType::Detail);
        m_bandBreak->setEnabled(b.type == BandType::Detail);
    } else {
        m_props->setCurrentIndex(0);
        m_pageTitle->setText(m_layout.title);
        const int paper = m_pagePaper->findText(m_layout.page.paper, Qt::MatchFixedString);
        // An unlisted paper name shows as the last entry, Custom. As m_updating is raised, this
        // does not change the name in the layout.
        m_pagePaper->setCurrentIndex(paper >= 0 ? paper : m_pagePaper->count() - 1);
        m_pageW->setValue(PageSpec::toMm(m_layout.page.widthUm));
        m_pageH->setValue(PageSpec::toMm(m_layout.page.heightUm));
        m_pageOrientation->setCurrentIndex(m_layout.page.landscape ? 1 : 0);
        // Asked anew at each refresh, so the label follows an edit of paper or orientation at
        // once.
        const QSizeF printed = paperMm();
        m_pagePrinted->setText(QStringLiteral("%1 × %2 mm（打印机设置）")
                                   .arg(printed.width(), 0, 'f', 1)
                                   .arg(printed.height(), 0, 'f', 1));
        m_marginL->setValue(m_layout.page.margins.left());
        m_marginT->setValue(m_layout.page.margins.top());
        m_marginR->setValue(m_layout.page.margins.right());
        m_marginB->setValue(m_layout.page.margins.bottom());
        showFamily(m_pageFont, m_layout.font.family);
        m_pageFontSize->setValue(m_layout.font.size);
    }
    m_updating = was;
}

} // namespace rv::report
