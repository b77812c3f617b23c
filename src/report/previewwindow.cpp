/*
 * Shows a paginated document in a Qt print preview and sends the same stored document to paper on
 * request. The constructor gives the preview widget a PDF-format printer; the widget then asks for
 * pages through paint() and announces finished layouts through previewReady(). Every page button
 * goes through showPage(), which clamps the number, scrolls and refreshes the label. Printing does
 * not use the preview printer: print() hands the document and the stored printer name to
 * printDocument().
 */
#include "report/previewwindow.h"
#include "report/reportrender.h"
#include "core/uiservices.h"

#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QScrollBar>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace rv::report {

// Walks up the parent chain and stops at the first ancestor whose top-level window has the hint.
// It has to run before the window is shown, because Qt hides a visible widget when its window
// flags change; the constructor calls it last, while the window is still hidden.
void keepAbove(QWidget *window)
{
    for (QWidget *p = window->parentWidget(); p; p = p->parentWidget()) {
        if (p->window()->windowFlags() & Qt::WindowStaysOnTopHint) {
            window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
    }
}

PreviewWindow::PreviewWindow(const Document &doc, const QString &printer, QWidget *parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_printer(printer)
{
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    resize(900, 700);

    // Drawn into a PDF printer: the preview needs no installed printer.
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_previewPrinter->setOutputFormat(QPrinter::PdfFormat);
    setupPrinter(*m_previewPrinter, m_doc);

    // The view keeps a plain pointer to the printer, which this window owns, so the printer must
    // be set up first and must not be replaced while the view is in use.
    m_view = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paint);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::previewReady);

    m_bar = new QToolBar(this);
    QAction *print = m_bar->addAction(QStringLiteral("打印"), this, &PreviewWindow::print);
    print->setObjectName(QStringLiteral("print"));
    print->setShortcut(QKeySequence::Print);
    m_bar->addSeparator();
    m_bar->addAction(QStringLiteral("首页"), this, [this] { showPage(1); })->setObjectName(QStringLiteral("first"));
    // No bounds check is needed here: on page 1 this asks for page 0, which showPage() turns back
    // into 1.
    m_bar->addAction(QStringLiteral("上页"), this, [this] { showPage(m_view->currentPage() - 1); });
    m_bar->addAction(QStringLiteral("下页"), this, [this] { showPage(m_view->currentPage() + 1); })->setObjectName(QStringLiteral("next"));
    m_bar->addAction(QStringLiteral("末页"), this, [this] { showPage(m_view->pageCount()); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_bar->addWidget(m_pageLabel);
    m_bar->addSeparator();
    m_bar->addAction(QStringLiteral("放大"), m_view, [this] { m_view->zoomIn(); });
    m_bar->addAction(QStringLiteral("缩小"), m_view, [this] { m_view->zoomOut(); });
    m_bar->addAction(QStringLiteral("适合宽度"), m_view, &QPrintPreviewWidget::fitToWidth);
    m_bar->addAction(QStringLiteral("整页"), m_view, &QPrintPreviewWidget::fitInView);
    m_bar->addSeparator();
    QAction *close = m_bar->addAction(QStringLiteral("关闭"), this, &QWidget::close);
    close->setShortcut(Qt::Key_Escape);
    addAction(close); // Esc closes the window with its bar hidden too

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_bar);
    lay->addWidget(m_view, 1);
    m_view->fitToWidth();
    keepAbove(this);
}

// Runs after each layout of the preview, not just the first. Only the first one with pages jumps
// to page 1; later ones, such as after a zoom, leave the reader's position alone and refresh the
// label.
void PreviewWindow::previewReady()
{
    // Opened at the top of the first page, not at its middle.
    if (!m_shownOnce && m_view->pageCount() > 0) {
        // Set before the jump, so that a change signal raised by the scrolling itself would only
        // update the label.
        m_shownOnce = true;
        showPage(1);
        return;
    }
    updatePageLabel();
}

void PreviewWindow::showPage(int page)
{
    // With 3 pages, 0 becomes 1 and 9 becomes 3; with no pages yet the upper bound is still 1,
    // which keeps the range valid.
    page = qBound(1, page, qMax(1, m_view->pageCount()));
    m_view->setCurrentPage(page); // centres the page
    if (auto *gv = m_view->findChild<QGraphicsView *>()) {
        // Items without a parent in the preview's scene are taken as the pages. The scene does not
        // list them in reading order, so they are sorted by their top edge before the page number
        // is used as an index.
        QList<QRectF> pages;
        for (QGraphicsItem *it : gv->scene()->items())
            if (!it->parentItem())
                pages << it->sceneBoundingRect();
        std::sort(pages.begin(), pages.end(), [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
        if (page <= pages.size()) {
            QScrollBar *bar = gv->verticalScrollBar();
            // mapFromScene() gives the page top relative to the visible area, so it is added to
            // the present scroll value: at 500 with the page top 120 pixels down, the bar goes to
            // 620. The bar limits the value to its own range, so a short last page may stop lower
            // in the view.
            bar->setValue(bar->value() + gv->mapFromScene(pages[page - 1].topLeft()).y());
        }
    }
    updatePageLabel();
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PreviewWindow::~PreviewWindow() = default;

// Counts the pages of the document, not those of the view, so the number is right even before the
// preview has been laid out.
int PreviewWindow::pageCount() const
{
    return int(m_doc.pages.size());
}

void PreviewWindow::paint(QPrinter *printer)
{
    QString error;
    drawDocument(*printer, m_doc, &error);
}

void PreviewWindow::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

bool PreviewWindow::print()
{
    QString error;
    if (!printDocument(m_doc, m_printer, &error)) {
        rv::ui().message(QStringLiteral("打印失败: %1").arg(error));
        return false;
    }
    // Emitted only after printDocument() succeeded, so listeners may take it as a finished call; a
    // failure shows a message and returns false instead.
    emit printed();
    return true;
}

} // namespace rv::report
