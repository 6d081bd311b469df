#pragma once

#include "core/providers/qml_scope.h"

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QHash>
#include <QVariantList>

#include <exception>
#include <memory>

namespace db {
class QueryWatch;
template <typename T> class Watch;
} // namespace db

// A short list of the HR screens (employees, their salaries, payrolls, a payroll's lines)
// for QML: each row's role values precomputed in role order, the first role being the row's
// id, read by a watched query on the database worker. A new list whose rows in common with
// the shown one stand in the same order removes and inserts the others in place and changes
// only the rows that differ; any other list replaces the whole.
class HrRowModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    // The last read's failure in the active language; "" once a read succeeds.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    using Rows = QList<QVariantList>;

    // `scope`: where the screen's language of a failure is read.
    HrRowModel(QByteArrayList roleNames, ScopeOf scope, QObject *parent = nullptr);
    ~HrRowModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    bool isLoaded() const { return m_loaded; }
    const QString &errorText() const { return m_errorText; }
    const Rows &rows() const { return m_rows; }
    // The row holding this id, or -1.
    Q_INVOKABLE int indexOfId(const QString &id) const { return m_idToRow.value(id, -1); }
    // A role's value in the row of this id; invalid when there is none.
    QVariant valueOf(const QString &id, const QByteArray &role) const;

    void setRows(Rows rows);
    // Shows every result of `watch` from now on, in place of the one followed before.
    void follow(std::unique_ptr<db::Watch<Rows>> watch);
    // Reports a failed read of the rows: the active language's text of `error`.
    void setError(std::exception_ptr error);

Q_SIGNALS:
    void countChanged();
    void loadedChanged();
    void errorTextChanged();

private:
    void setErrorText(const QString &text);

    ScopeOf m_scope;
    std::unique_ptr<db::Watch<Rows>> m_watch;
    QString m_errorText;
    QByteArrayList m_roleNames;
    Rows m_rows;
    QHash<QString, int> m_idToRow;
    bool m_loaded = false;
};
