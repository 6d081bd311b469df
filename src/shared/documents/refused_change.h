#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include "core/sync/sync_queue_dao.h"

// The change of one record that the server refused for good, for the screens that do not read
// it with their document's header as DocumentListModel and DocumentDetail do (vouchers, stock
// takes, payrolls, orders): the server's message, followed while shown, and its sending again.
class RefusedChange : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The record's queue entity type ("voucher"; empty: any of its changes) and local id.
    Q_PROPERTY(QString entityType READ entityType WRITE setEntityType NOTIFY recordChanged)
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY recordChanged)
    // The server's message; empty while the record has no refused change.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    explicit RefusedChange(QObject *parent = nullptr);
    ~RefusedChange() override;

    const QString &entityType() const { return m_entityType; }
    void setEntityType(const QString &type);
    const QString &recordId() const { return m_recordId; }
    void setRecordId(const QString &id);
    QString message() const;

    Q_INVOKABLE void sendAgain();
    // The refused change of queue row `row` back in the queue (its record's row of `table`
    // reported written, so its screens show it waiting), then pushed at once: a device that
    // cannot reach the server keeps it waiting for the next push.
    static QCoro::Task<> sendAgain(qint64 row, QString table, QString recordId);

Q_SIGNALS:
    void recordChanged();
    void messageChanged();

private:
    void follow();

    QString m_entityType;
    QString m_recordId;
    std::unique_ptr<db::Watch<std::optional<SyncQueueDao::Refused>>> m_watch;
    std::optional<SyncQueueDao::Refused> m_row;
};
