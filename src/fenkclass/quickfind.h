#pragma once
// Quick find over a list: rows whose search fields, joined and upper-cased,
// contain the trimmed, upper-cased text. An empty text shows every row.
#include <QSortFilterProxyModel>
#include <QStringList>

namespace rv {

class QuickFindProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit QuickFindProxy(QObject *parent = nullptr);
    // Column names of the source model: its header's column-name role
    // (Qt::UserRole + 1) where it has one, else its header texts.
    void setSearchFields(const QStringList &fields);
    void setFindText(const QString &text);
    QString findText() const { return m_text; }
    // The matching rule on its own.
    static bool matches(const QStringList &values, const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QStringList m_fields;
    QString m_text;
};

} // namespace rv
