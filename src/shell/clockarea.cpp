#include "shell/clockarea.h"
#include "shell/clock.h"

#include <QPainter>

namespace rv::shell {

ClockArea::ClockArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctp"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void ClockArea::setFace(const QPixmap &face)
{
    m_face = face;
    if (!face.isNull())
        setFixedSize(face.deviceIndependentSize().toSize());
    update();
}

void ClockArea::setTime(const QTime &t)
{
    m_time = t;
    placeHands();
}

void ClockArea::placeHands()
{
    const ClockAngles a = ClockGeometry::angles(m_time);
    lnh = ClockGeometry::hand(size(), a.hour, ClockGeometry::HourLength);
    lnm = ClockGeometry::hand(size(), a.minute, ClockGeometry::MinuteLength);
    lns = ClockGeometry::hand(size(), a.second, ClockGeometry::SecondLength);
    update();
}

void ClockArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHands();
}

void ClockArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_face.isNull())
        p.drawPixmap(rect(), m_face);
    p.setPen(QPen(QColor(40, 52, 60), ClockGeometry::HourWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lnh);
    p.setPen(QPen(QColor(40, 52, 60), ClockGeometry::MinuteWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lnm);
    p.setPen(QPen(QColor(214, 48, 49), ClockGeometry::SecondWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lns);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 48, 49));
    p.drawEllipse(lnh.p1(), 3, 3);
}

} // namespace rv::shell
