#pragma once
// The preview window "打印预览": the pages as they will print, with a print
// button that prints them on the printer in use (or the one given).
#include "report/paginator.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace rv::report {

// A window opened from one that stays on top stays on top as well, so that
// it never opens behind it.
void keepAbove(QWidget *window);

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(const Document &doc, const QString &printer = QString(), QWidget *parent = nullptr);
    ~PreviewWindow() override;

    const Document &document() const { return m_doc; }
    QPrintPreviewWidget *view() const { return m_view; }
    QToolBar *toolBar() const { return m_bar; }
    int pageCount() const;
    // Scrolls so that the top of the page (from 1) stands at the top of the view.
    void showPage(int page);

public slots:
    bool print(); // no dialog; a failure is reported through the UI services

signals:
    void printed();

private:
    void paint(QPrinter *printer);
    void updatePageLabel();
    void previewReady();

    Document m_doc;
    QString m_printer;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QPrintPreviewWidget *m_view = nullptr;
    QToolBar *m_bar = nullptr;
    QLabel *m_pageLabel = nullptr;
    bool m_shownOnce = false;
};

} // namespace rv::report
