#pragma once
// What the master-data windows share: a working copy of one table through the
// data adapter, the quick-find rule, the refusals of a save, and the filter
// model the lists show.
#include "core/outcome.h"
#include "fenkclass/ca.h"

#include <QHash>
#include <QSortFilterProxyModel>
#include <QVariant>
#include <functional>

namespace rv::masterdata {

// Upper-cases the Latin letters a-z only; everything else is left alone.
QString upperLatin(const QString &text);
// The quick-find rule: the joined values, upper-cased, contain the trimmed,
// upper-cased text. An empty text matches every row.
bool findMatches(const QStringList &values, const QString &text);

// A save's refusal at a row, with the column that takes the focus. A save's
// Outcome is ok when stored; its row is the row to make current.
Outcome refusalAt(Outcome refusal, int row, const QString &column = {});

// Messages shared by the windows.
QString saveFailedText();   // duplicates among the items
QString savedText();
QString cancelQuestion();
QString unsavedChooseText();
QString deleteQuestion(const QString &label, const QString &text);

class MasterList {
public:
    MasterList(const QString &alias, const QString &table, const QString &whereby);
    virtual ~MasterList() = default;
    MasterList(const MasterList &) = delete;
    MasterList &operator=(const MasterList &) = delete;

    ca &copy() { return m_copy; }
    const ca &copy() const { return m_copy; }

    // Sets the adapter up and fills the working copy with its first page;
    // refused with the read failure's message.
    Outcome open();

    // The quick-find text, trimmed (l_cxstr). A text to find reads the rest
    // of the rows first: the find covers every row.
    void setFindText(const QString &text);
    const QString &findText() const { return m_find; }
    // Whether the row passes the quick find.
    bool rowShown(int row) const;

    QString text(int row, const QString &column) const;
    QString trimmed(int row, const QString &column) const { return text(row, column).trimmed(); }
    QVariant key(int row) const;
    bool stored(int row) const;
    // The row of the key, reading on until it is held; -1 when none.
    int rowOfKey(const QVariant &key);
    // Whether the row is held, reading on until it is or the rows end.
    bool held(int row);

protected:
    // The fields joined by the quick find, in their order.
    virtual QStringList searchValues(int row) const = 0;
    // Rows shown whatever the text.
    virtual bool keptInView(int) const { return false; }
    // Rows the list ever shows (customers: the live ones).
    virtual bool listed(int) const { return true; }
    // Code and name columns, stored without blanks at either end, so that a
    // text with trailing blanks is the duplicate of the one without on every
    // engine (SQL Server alone ignores them when it compares).
    virtual QStringList trimmedColumns() const { return {}; }

    // A row's values as last read from or stored in the database.
    QVariantMap storedValues(int row) const { return m_copy.filledValues(row); }
    // Stores every pending change; the outcome's row is the row current was
    // (or the first row when it went).
    Outcome store(int currentRow, const QString &failText);

    ca m_copy;

private:
    QString m_find;
};

// The rows of a list that pass its filter, with the windows' captions.
class FindProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    FindProxy(QAbstractItemModel *source, std::function<bool(int)> shown, QObject *parent = nullptr);
    // Header captions by column name of the source.
    void setCaptions(const QHash<QString, QString> &captions) { m_captions = captions; }
    int columnOf(const QString &name) const;
    void refilter() { invalidateFilter(); }
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    std::function<bool(int)> m_shown;
    QHash<QString, QString> m_captions;
};

// Rows of a statement read as the grid shows them: the key first, then the
// columns shown, as text under their captions (the column's name under
// Qt::UserRole + 1, which the quick find reads).
class KeyedRows : public FetchModel {
    Q_OBJECT
public:
    KeyedRows(QStringList columns, QStringList captions, QObject *parent = nullptr);

    using FetchModel::value;
    // A shown column's value of a held row; null outside the rows held.
    QVariant value(int row, const QString &column) const;
    // The key of a held row; null for none.
    QVariant key(int row) const { return value(row, 0); }
    // The row of the key, reading on until it is held; -1 when none.
    int rowOfKey(const QVariant &key);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QStringList m_columns, m_captions;
};

// Counts in the database; false when the count could not be read.
bool countRows(const QString &sql, const QVariantMap &params, int *count, QString *error = nullptr);

} // namespace rv::masterdata
