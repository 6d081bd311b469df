#pragma once

#include <QObject>
#include <QString>

// The purchase order list's search text and status filter, kept for the whole run: the
// list opens again with the last search and status.
class PurchaseOrderListState : public QObject
{
    Q_OBJECT
    // Taken as typed; "" for no search.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // A stored status, or "" for every status.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)

public:
    using QObject::QObject;

    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    const QString &status() const { return m_status; }
    void setStatus(const QString &status);

Q_SIGNALS:
    void searchChanged();
    void statusChanged();

private:
    QString m_search;
    QString m_status;
};
