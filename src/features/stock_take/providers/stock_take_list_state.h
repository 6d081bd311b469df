#pragma once

#include <QObject>
#include <QString>

// The stock take list's status filter, kept for the whole run ("" = every status): the list
// opens again on the last one.
class StockTakeListState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)

public:
    using QObject::QObject;

    const QString &statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString &status);

Q_SIGNALS:
    void statusFilterChanged();

private:
    QString m_statusFilter;
};
