#pragma once
// The panel's clock area `ctp`: the face and the three hands, drawn at the
// angles of ClockGeometry.
#include <QLineF>
#include <QPixmap>
#include <QTime>
#include <QWidget>

namespace rv::shell {

class ClockArea : public QWidget {
    Q_OBJECT
public:
    explicit ClockArea(QWidget *parent = nullptr);
    void setFace(const QPixmap &face);
    void setTime(const QTime &t);
    QTime time() const { return m_time; }

    QLineF lnh, lnm, lns;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeHands();
    QPixmap m_face;
    QTime m_time;
};

} // namespace rv::shell
