#pragma once

#include <QObject>
#include <QString>

class AppDatabase;
class QAbstractItemModel;
class StockTakeRepository;
class StockTakeListModel;

// The stock take list's status filter, kept for the whole run ("" = every status), and the
// paged list of takes that follows it, newest date first. The model is made at its first
// read and replaced when the filter changes; its roles are the `StockTake` members.
class StockTakeListState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)
    Q_PROPERTY(QAbstractItemModel *list READ list NOTIFY listChanged)

public:
    StockTakeListState(AppDatabase &database, StockTakeRepository &repository, QObject *parent = nullptr);
    ~StockTakeListState() override;

    const QString &statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString &status);
    QAbstractItemModel *list();

Q_SIGNALS:
    void statusFilterChanged();
    void listChanged();

private:
    AppDatabase &m_database;
    StockTakeRepository &m_repository;
    QString m_statusFilter;
    StockTakeListModel *m_list = nullptr;
};
