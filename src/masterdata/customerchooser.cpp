/*
 * Lists the khxxb rows with del = 0, a page at a time through KeyedRows, and narrows them by a
 * search text. After read(), the window calls setFindText() and then refilters, which asks shown()
 * about the rows.
 */
#include "masterdata/customerchooser.h"
#include "db/session.h"
#include "masterdata/customers.h"

namespace rv::masterdata {

using namespace customerfields;

CustomerChooser::CustomerChooser(QObject *parent)
    : KeyedRows({khbh, khmc, QStringLiteral("lxr")},
                {captions().value(khbh), captions().value(khmc), captions().value(QStringLiteral("lxr"))}, parent)
{
}

bool CustomerChooser::read(QString *error)
{
    PagedStatement st;
    st.columns = QStringLiteral("khid, khbh, khmc, lxr");
    st.from = QStringLiteral("FROM khxxb WHERE del = 0");
    // khid settles the order of customers with equal codes, so that rows keep their place from
    // page to page.
    st.order = QStringLiteral("khbh, khid");
    return start(session().db(), session().sqlDialect(), st, error);
}

QVariant CustomerChooser::chosen(int row) const
{
    const QVariant k = key(row);
    return k.isNull() ? QVariant(0) : k;
}

bool CustomerChooser::shown(int row) const
{
    return findMatches({value(row, khbh).toString(), value(row, khmc).toString(),
                        value(row, QStringLiteral("lxr")).toString()},
                       m_find);
}

void CustomerChooser::setFindText(const QString &text)
{
    // Text of blanks only counts as no search and fetches nothing. Otherwise all rows must be in,
    // or matches on unread pages would be missed.
    m_find = text.trimmed();
    if (!m_find.isEmpty())
        fetchAll();
}

} // namespace rv::masterdata
