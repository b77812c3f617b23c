#include "fenkclass/keyboard.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QWidget>

namespace rv {

void setTabChain(const QList<QWidget *> &controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}

void keyboardPages(QWidget *window, QTabWidget *pages)
{
    pages->setFocusProxy(nullptr);
    pages->setFocusPolicy(Qt::NoFocus);
    const auto turn = [pages](int step) {
        if (!pages->isEnabled() || pages->count() < 2)
            return;
        pages->setCurrentIndex((pages->currentIndex() + step + pages->count()) % pages->count());
    };
    const struct {
        QKeySequence keys;
        int step;
    } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1}, // as X11 sends it
                {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto &[sequence, step] : keys) {
        auto *s = new QShortcut(sequence, window);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, pages, [turn, step = step] { turn(step); });
    }
}

} // namespace rv
