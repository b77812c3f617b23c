/*
 * Supplies the find box row, the editing grid and the caption-changing proxy used by the
 * master-data lists. The grid extends the base class's cell editing: edit() first asks the row
 * lock, lets the base open the cell, then fits the line edit with its name, length limit,
 * upper-casing and an event filter. That filter is what turns Enter in an open cell into
 * enterPressed().
 */
#include "masterdata/mdwidgets.h"
#include "core/paths.h"
#include "fenkclass/mainframe.h"
#include "fenkclass/controls.h"
#include "masterdata/masterlist.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace rv::masterdata {

FindRow::FindRow(QWidget *parent)
    : QWidget(parent)
    , m_box(new QLineEdit(this))
    , m_clear(new mycommand(QStringLiteral("清除"), this))
{
    m_box->setObjectName(QStringLiteral("findBox"));
    m_clear->setObjectName(QStringLiteral("clearFind"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new tlabel(QStringLiteral("快速查找"), this));
    l->addWidget(m_box, 1);
    l->addWidget(m_clear);
    connect(m_box, &QLineEdit::textChanged, this, &FindRow::findChanged);
    // Clearing an already empty box would not fire textChanged, so the signal is sent by hand and
    // the button always leads to a findChanged.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        if (m_box->text().isEmpty())
            emit findChanged(QString());
        else
            m_box->clear();
    });
}

MasterGrid::MasterGrid(QWidget *parent)
    : inputgrid(parent)
{
}

QWidget *MasterGrid::openCell() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? indexWidget(cur) : nullptr;
}

void MasterGrid::commitCell()
{
    if (QWidget *cell = openCell())
        commitData(cell);
}

// NoHint closes the cell without opening a neighbouring one.
void MasterGrid::closeCell()
{
    if (QWidget *cell = openCell())
        closeEditor(cell, QAbstractItemDelegate::NoHint);
}

bool MasterGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (m_locked && index.isValid() && m_locked(index.row()))
        return false;
    if (!inputgrid::edit(index, trigger, event))
        return false;
    auto *box = qobject_cast<QLineEdit *>(indexWidget(index));
    // Enter in the cell is the window's, before the delegate closes the cell.
    if (box)
        box->installEventFilter(this);
    if (box && m_boxes.contains(index.column())) {
        const auto &[name, limit] = m_boxes.value(index.column());
        box->setObjectName(name);
        if (limit > 0)
            box->setMaxLength(limit);
    }
    // The property marks a box that is already connected, so calling edit() again on the same open
    // cell does not add a second handler.
    if (box && m_upper.contains(index.column()) && !box->property("upperLatin").toBool()) {
        box->setProperty("upperLatin", true);
        // textEdited fires for the user's typing but not for setText, so the replacement below
        // does not call this handler again.
        connect(box, &QLineEdit::textEdited, box, [box](const QString &t) {
            const QString up = upperLatin(t);
            if (up == t)
                return;
            // setText moves the cursor to the end; restoring it lets the user type in the middle
            // of a word. Upper-casing a-z keeps the length, so the position still fits.
            const int pos = box->cursorPosition();
            box->setText(up);
            box->setCursorPosition(pos);
        });
    }
    return true;
}

CaptionProxy::CaptionProxy(QAbstractItemModel *source, QHash<QString, QString> captions, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_captions(std::move(captions))
{
    setSourceModel(source);
}

QVariant CaptionProxy::headerData(int section, Qt::Orientation o, int role) const
{
    // Captions are looked up by lower-cased column name. A FindProxy may already answer with its
    // own caption, so the name is taken from the model under it.
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        // The name of the column under the captions of the model beneath.
        const auto *fp = qobject_cast<const FindProxy *>(sourceModel());
        const QAbstractItemModel *names = fp ? fp->sourceModel() : sourceModel();
        const QString name = names->headerData(section, o, role).toString().toLower();
        if (m_captions.contains(name))
            return m_captions.value(name);
    }
    return QIdentityProxyModel::headerData(section, o, role);
}

bool MasterGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Cell editors are children of the viewport, which tells them from other watched objects.
    // Returning true keeps Enter from the delegate, so the cell stays open until the receiver
    // acts.
    if (event->type() == QEvent::KeyPress && watched->parent() == viewport()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit enterPressed();
            return true;
        }
    }
    return inputgrid::eventFilter(watched, event);
}

void setWindowIconOf(QWidget *w)
{
    w->setWindowIcon(programIcon());
}

} // namespace rv::masterdata
