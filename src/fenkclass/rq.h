#pragma once
// The date field `rq`: one date, a drop-down calendar to pick another, shown
// as yyyy-mm-dd. It holds a date at the start of its day; the Tab key passes
// over it. Ctrl+D moves the focus from date field to date field of the
// window, in the order of the screen, for work without the mouse: digits and
// the arrows change the date there (from the year on), F4 opens the calendar,
// and Tab and Shift+Tab leave it for the stop after or before it on screen.
#include <QDateEdit>

namespace rv {

class rq : public QDateEdit {
    Q_OBJECT
public:
    // Starts on the workstation's current date.
    explicit rq(QWidget *parent = nullptr);

    // The date at 00:00.
    QDateTime value() const;
    // Only the date part is kept; the time of day stays 00:00.
    void setValue(const QDateTime &v);
    void setValue(const QDate &d);

    // yyyy-mm-dd of the date, and of the day after it (the end of a range
    // that takes in the whole of the last day).
    QString dayText() const;
    QString nextDayText() const;
    // yyyy-mm-dd 00:00:00, the whole value as text.
    QString valueText() const;

    static constexpr QKeyCombination dateKey() { return Qt::CTRL | Qt::Key_D; }

protected:
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;
};

} // namespace rv
