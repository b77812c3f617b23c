/*
 * Draws a picture button with a caption and turns mouse and keyboard input into one open action.
 * The tile filters the events of its picture and caption: entering and leaving set the hover
 * state, and a left release calls click(), as Enter and Space do. showHot() derives the caption's
 * look from hover and focus together. setup() turns a tile without its right into a disabled one,
 * which click() and the hover handling then respect.
 */
#include "fenkclass/tiles.h"
#include "core/paths.h"
#include "fenkclass/tileright.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace rv {

namespace {
const QColor kHover(0, 0, 255);
const QColor kNormal(0, 0, 0);

QPixmap load(const QString &relative)
{
    const QString file = paths::find(relative);
    // A picture that is not found gives a null pixmap, and paintEvent then falls back to the plain
    // label.
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}
} // namespace

PictureLabel::PictureLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void PictureLabel::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 x 100 picture in a 96 x 96 area is drawn 96 x 48 and centred.
    const QSize size = m_picture.size().scaled(contentsRect().size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(contentsRect().center());
    p.drawPixmap(target, m_picture);
}

mainbottom::mainbottom(QWidget *parent)
    : QWidget(parent)
    , Image1(new PictureLabel(this))
    , Image2(new PictureLabel(this))
    , LL(new QLabel(this))
{
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    LL->setObjectName(QStringLiteral("LL"));
    Image1->setCursor(Qt::PointingHandCursor);
    LL->setCursor(Qt::PointingHandCursor);
    // The grey picture takes no room in the layout while hidden, so setup() can swap the two in
    // place.
    Image2->hide();
    setFocusPolicy(Qt::StrongFocus);
    LL->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setPictureSize(QSize(96, 96));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSpacing(8);
    box->addWidget(Image1, 0, Qt::AlignHCenter);
    box->addWidget(Image2, 0, Qt::AlignHCenter);
    box->addWidget(LL);
    Image1->installEventFilter(this);
    LL->installEventFilter(this);
    setHover(false);
}

void mainbottom::setCaption(const QString &caption)
{
    LL->setText(caption);
}

QString mainbottom::caption() const
{
    return LL->text();
}

void mainbottom::setPictures(const QString &picture, const QString &grey)
{
    Image1->setPicture(load(picture));
    Image2->setPicture(load(grey));
}

void mainbottom::setPictureSize(const QSize &size)
{
    Image1->setFixedSize(size);
    Image2->setFixedSize(size);
}

void mainbottom::setup()
{
    // enabled2 has to be set before this call; a right granted later does not bring a greyed tile
    // back.
    if (rightGranted(rightValue(enabled2)))
        return;
    Image1->hide();
    Image2->show();
    LL->setEnabled(false);
    setEnabled(false);
}

void mainbottom::click()
{
    if (!isEnabled())
        return;
    emit clicked();
    // An empty std::function would throw when called.
    if (clickcmd)
        clickcmd();
}

void mainbottom::setHover(bool on)
{
    m_hovered = on;
    showHot();
}

void mainbottom::showHot()
{
    const bool on = m_hovered || hasFocus();
    QPalette pal = LL->palette();
    // The disabled colour group is left alone, so a greyed tile keeps its dim caption.
    pal.setColor(QPalette::Active, QPalette::WindowText, on ? kHover : kNormal);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, on ? kHover : kNormal);
    LL->setPalette(pal);
    QFont f = LL->font();
    f.setBold(on);
    LL->setFont(f);
}

void mainbottom::keyPressEvent(QKeyEvent *event)
{
    // Enter on the number pad carries the keypad modifier, which must not count as one.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void mainbottom::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    showHot();
}

void mainbottom::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    showHot();
}

bool mainbottom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 || watched == LL) {
        switch (event->type()) {
        case QEvent::Enter:
            if (isEnabled())
                setHover(true);
            break;
        case QEvent::Leave:
            if (isEnabled())
                setHover(false);
            break;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            auto *w = static_cast<QWidget *>(watched);
            // The label that was pressed also gets a release made outside it; dragging off before
            // letting go therefore cancels the click.
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
                click();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace rv
