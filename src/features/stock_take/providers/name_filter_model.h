#pragma once

#include <QSortFilterProxyModel>

// A list narrowed by a search text: a row shows while the text is empty or its name role,
// lower-cased, contains the text lower-cased. `count` follows the rows shown.
class NameFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `nameRole` is the source model's role name holding the searched text.
    explicit NameFilterModel(QByteArray nameRole, QObject *parent = nullptr);

    // As typed.
    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    int count() const { return rowCount(); }

    // The source's role of that name, -1 when it has none.
    int roleOf(const QByteArray &name) const;
    void setSourceModel(QAbstractItemModel *source) override;

Q_SIGNALS:
    void searchChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QByteArray m_nameRole;
    // The searched role's number in the current source.
    int m_nameRoleId = -1;
    QString m_search;
    QString m_lowered;
};
