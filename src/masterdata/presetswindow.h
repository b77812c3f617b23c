#pragma once
// The preset window ysfl (the presets and their lines, deletion): a plain
// modal dialog, not a base window: no connection test and no task-bar page.
// The list model and the helpers below serve it and the preset editor
// ysfl_add (masterdata/preseteditorwindow).
#include "masterdata/presets.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QTableView;

namespace rv {
class listgrid;
class mycommand;
} // namespace rv

namespace rv::masterdata {

// Rows of one of the windows' lists, read through the window's accessors.
class PresetTableModel : public QAbstractTableModel {
public:
    using Cell = std::function<QString(int row, int column)>;
    using Store = std::function<bool(int row, const QString &text)>;

    PresetTableModel(QStringList captions, std::function<int()> rows, Cell cell, QObject *parent)
        : QAbstractTableModel(parent)
        , m_captions(std::move(captions))
        , m_rows(std::move(rows))
        , m_cell(std::move(cell))
    {
    }
    // The one column that takes text, and where the text goes.
    void setEditable(int column, Store store)
    {
        m_editColumn = column;
        m_store = std::move(store);
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows(); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_captions.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return m_cell(index.row(), index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != m_editColumn || !m_store)
            return false;
        if (!m_store(index.row(), value.toString()))
            return false;
        emit dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.column() == m_editColumn)
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
            return m_captions.at(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    QStringList m_captions;
    std::function<int()> m_rows;
    Cell m_cell;
    int m_editColumn = -1;
    Store m_store;
};

// What the preset window's and the preset editor's lists share.
namespace presetlists {

QLabel *hint(const QString &text, QWidget *parent);
QString materialCell(const PresetLine &l, int column);
void setWidths(QTableView *v, const QList<int> &widths);

} // namespace presetlists

class PresetsWindow : public QDialog {
    Q_OBJECT
public:
    // Opens the window as doform does for its form.
    static QWidget *openForm(const QVariantList &args);
    explicit PresetsWindow(QWidget *parent = nullptr);
    ~PresetsWindow() override;

    listgrid *typeList() const { return m_types; }
    listgrid *lineList() const { return m_lines; }
    mycommand *addButton() const { return m_add; }
    mycommand *modifyButton() const { return m_modify; }
    mycommand *deleteButton() const { return m_delete; }
    mycommand *closeButton() const { return m_close; }
    // The current preset; empty when the list has none.
    PresetName current() const;

    // Reads the presets again; the right list is emptied until a preset is current.
    void readList();

private:
    void showLines();
    void addPreset();
    void modifyPreset();
    void deletePreset();

    QList<PresetName> m_names;
    QList<PresetLine> m_shown;
    PresetTableModel *m_typeModel, *m_lineModel;
    listgrid *m_types, *m_lines;
    mycommand *m_add, *m_modify, *m_delete, *m_close;
};

} // namespace rv::masterdata
