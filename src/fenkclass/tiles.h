#pragma once
// The navigation tile: a picture with its caption under it that runs an open
// action when clicked or when Enter or Space is pressed on it, and shows a grey
// picture and takes neither clicks nor the focus when the logged-in operator
// lacks its right.
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <functional>

namespace rv {

// A picture scaled to its area with its proportions kept.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

class mainbottom : public QWidget {
    Q_OBJECT
public:
    explicit mainbottom(QWidget *parent = nullptr);

    PictureLabel *Image1; // the picture, hand pointer
    PictureLabel *Image2; // the grey picture of a tile that may not be used
    QLabel *LL;           // the caption

    // The open action, run on a click of the picture or the caption.
    std::function<void()> clickcmd;
    // The right: a number, or a text naming a right field ("yhxxb.a2").
    QVariant enabled2 = 1;

    void setCaption(const QString &caption);
    QString caption() const;
    // Pictures by their paths under the program's folders ("bmp/06.png").
    void setPictures(const QString &picture, const QString &grey);
    void setPictureSize(const QSize &size);

    // The set-up: reads the right once; a right that denies greys the tile.
    void setup();
    // Runs the open action unless the tile is disabled.
    void click();
    // The mouse is over the tile; the caption shows hot then and while the tile has the focus.
    bool hovered() const { return m_hovered; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setHover(bool on);
    void showHot();
    bool m_hovered = false;
};

} // namespace rv
