#include "fenkclass/celleditor.h"
#include "fenkclass/fieldlimit.h"
#include "fenkclass/grids.h"
#include "fenkclass/inputtext.h"

#include <QComboBox>
#include <QEvent>
#include <QRegularExpressionValidator>

namespace rv {

namespace {

QValidator *validatorOf(const CellColumn &c, QLineEdit *box)
{
    QString pattern;
    switch (c.takes) {
    case CellColumn::Takes::Any:
        return nullptr;
    case CellColumn::Takes::Typed:
        return new TypingLimit(box, c.length);
    case CellColumn::Takes::Digits:
        pattern = QStringLiteral("[0-9]{0,%1}");
        break;
    case CellColumn::Takes::Amount:
        pattern = QStringLiteral("[-+0-9.]{0,%1}");
        break;
    case CellColumn::Takes::SpacedAmount:
        pattern = QStringLiteral("[-+0-9. ]{0,%1}");
        break;
    case CellColumn::Takes::OneDecimal:
        pattern = QStringLiteral("\\d{0,%1}(\\.\\d?)?");
        break;
    }
    return new QRegularExpressionValidator(QRegularExpression(pattern.arg(c.length)), box);
}

} // namespace

CellEditor::CellEditor(mygrid *grid, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_grid(grid)
{
}

QWidget *CellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const CellColumn c = m_grid->cellColumn(index.column());
    QLineEdit *box = nullptr;
    switch (c.box) {
    case CellColumn::Box::Choice: {
        auto *choice = new QComboBox(parent);
        choice->addItems(c.choices);
        return choice;
    }
    case CellColumn::Box::Select:
        box = new selectbox(parent);
        box->setFrame(c.frame);
        break;
    case CellColumn::Box::Input: {
        auto *input = new inputtext(parent);
        input->setUpperCase(c.upperCase);
        input->setEnterMovesOn(false); // Enter is the grid's
        input->setFrame(c.frame);
        box = input;
        break;
    }
    case CellColumn::Box::Grid:
        if (auto *lg = qobject_cast<listgrid *>(m_grid); lg && lg->hasSetUp()) {
            auto *text = new gridtextbox(lg, parent);
            text->setReadOnly(lg->isColumnReadOnly(index.column()));
            text->setFrame(false);
            box = text;
            break;
        }
        // Qt's box has no menu of its own.
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (w)
            w->setContextMenuPolicy(Qt::PreventContextMenu);
        box = qobject_cast<QLineEdit *>(w);
        if (!box)
            return w;
        break;
    }
    if (!c.name.isEmpty())
        box->setObjectName(c.name);
    if (c.maxLength > 0)
        box->setMaxLength(c.maxLength);
    if (QValidator *v = validatorOf(c, box))
        box->setValidator(v);
    if (c.writeAsTyped) {
        auto *self = const_cast<CellEditor *>(this);
        connect(box, &QLineEdit::textEdited, self, [self, box] { emit self->commitData(box); });
    }
    return box;
}

void CellEditor::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const CellColumn c = m_grid->cellColumn(index.column());
    const QString value = index.data(Qt::EditRole).toString();
    if (c.box == CellColumn::Box::Choice) {
        // A value that is none of the choices stays unchosen rather than shown as the first.
        auto *choice = static_cast<QComboBox *>(editor);
        choice->setCurrentIndex(choice->findText(value));
        return;
    }
    auto *box = qobject_cast<QLineEdit *>(editor);
    if (box && c.writeAsTyped) {
        // The box's own writes come back here: the caret stays where it is.
        if (box->text() != value)
            box->setText(value);
        return;
    }
    if (box && c.reselect) {
        box->setText(value);
        box->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CellEditor::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (m_grid->cellColumn(index.column()).box == CellColumn::Box::Choice) {
        auto *choice = static_cast<QComboBox *>(editor);
        if (choice->currentIndex() >= 0)
            model->setData(index, choice->currentText());
        return;
    }
    if (auto *le = qobject_cast<QLineEdit *>(editor); le && le->isReadOnly())
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool CellEditor::eventFilter(QObject *object, QEvent *event)
{
    // A list grid's cell box holds nothing to commit when it loses the focus.
    if (event->type() == QEvent::FocusOut && qobject_cast<gridtextbox *>(object))
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

void CellEditor::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_grid->highlightAlways() && !m_grid->focusInGrid())
        option->state &= ~QStyle::State_Selected;
}

} // namespace rv
