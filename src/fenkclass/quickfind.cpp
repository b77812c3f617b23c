/*
 * Hides the rows of a source model that do not match a typed text. Both setters store their value
 * and invalidate the filter; the proxy then asks filterAcceptsRow about the source rows, which
 * collects the searched cells and leaves the verdict to matches.
 */
#include "fenkclass/quickfind.h"

namespace rv {

QuickFindProxy::QuickFindProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void QuickFindProxy::setSearchFields(const QStringList &fields)
{
    m_fields = fields;
    invalidateFilter();
}

void QuickFindProxy::setFindText(const QString &text)
{
    m_text = text;
    invalidateFilter();
}

bool QuickFindProxy::matches(const QStringList &values, const QString &text)
{
    const QString t = text.trimmed().toUpper();
    // Nothing separates the joined values, so "AB" and "CD" also match "bc".
    return t.isEmpty() || values.join(QString()).toUpper().contains(t);
}

bool QuickFindProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_text.trimmed().isEmpty())
        return true;
    QStringList values;
    const QAbstractItemModel *m = sourceModel();
    for (const QString &f : m_fields) {
        for (int c = 0; c < m->columnCount(sourceParent); ++c) {
            QVariant name = m->headerData(c, Qt::Horizontal, Qt::UserRole + 1);
            if (!name.isValid())
                name = m->headerData(c, Qt::Horizontal);
            if (name.toString().compare(f, Qt::CaseInsensitive) == 0) {
                values << m->data(m->index(sourceRow, c, sourceParent)).toString().trimmed();
                // The first column of that name wins; a field without a column adds nothing.
                break;
            }
        }
    }
    return matches(values, m_text);
}

} // namespace rv
