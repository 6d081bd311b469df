#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include "core/providers/qml_scope.h"
#include "core/sync/sync_queue_dao.h"

class LocaleNotifier;

// The change of one record that the server refused for good, for the screens that do not read
// it with their document's header as DocumentListModel and DocumentDetail do (vouchers, stock
// takes, payrolls, orders, products, contacts): the server's message, followed while shown,
// and how the user settles it: sent again, or withdrawn.
class RefusedChange : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The record's queue entity type ("voucher"; empty: any of its changes) and local id.
    Q_PROPERTY(QString entityType READ entityType WRITE setEntityType NOTIFY recordChanged)
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY recordChanged)
    // The server's message; empty while the record has no refused change.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    // The refused change is the record's deletion: the record was put back as it was.
    Q_PROPERTY(bool removal READ removal NOTIFY messageChanged)
    // The server refused it as it no longer holds the record: deleted there, so Withdraw
    // takes the record off this device too.
    Q_PROPERTY(bool gone READ gone NOTIFY messageChanged)
    // It can be withdrawn: any change but the creation of a record that is neither a document
    // (taken back by its kind) nor a register's (SyncedEntity::withdrawsCreation: it goes).
    Q_PROPERTY(bool withdrawable READ withdrawable NOTIFY messageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // `scope`: the container it works in; none: the one handed to the QML engine that made it.
    explicit RefusedChange(QObject *parent = nullptr, AppScope *scope = nullptr);
    ~RefusedChange() override;

    const QString &entityType() const { return m_entityType; }
    void setEntityType(const QString &type);
    const QString &recordId() const { return m_recordId; }
    void setRecordId(const QString &id);
    QString message() const;
    bool removal() const { return m_row && m_row->removal; }
    bool gone() const { return m_row && m_row->gone; }
    bool withdrawable() const;
    bool busy() const { return m_busy; }

    Q_INVOKABLE void sendAgain();
    // The refused change withdrawn: a document's by its kind's writer (DocumentWriter::
    // withdrawRefused), a register record's creation or a change of a record the server no
    // longer holds (gone) with the record, any other record's to
    // the sync archive, the record then taken as the server holds it by a full sync started
    // at once (a refused deletion: it stays). done() tells the outcome.
    Q_INVOKABLE void withdraw();
    QCoro::Task<> withdrawTask();
    // The entities whose write-back table is one of `tables` pulled whole by a full sync
    // started at once: what the server holds of them comes back.
    static void pullWhole(AppScope &scope, const QStringList &tables);
    // What a withdrawal tells: the record `removed` (never received by the server, or `gone`
    // from it), or kept after its refused deletion (`removal`) or change, in the active
    // language.
    static QString withdrawnText(const LocaleNotifier &locale, bool removed, bool removal, bool gone = false);
    // What sending a refused deletion again tells, in the active language.
    static QString sentAgainText(const LocaleNotifier &locale);
    // The refused change of queue row `row` back in the queue (its record's row of `table`
    // reported written, so its screens show it waiting), then pushed at once: a device that
    // cannot reach the server keeps it waiting for the next push.
    static QCoro::Task<> sendAgain(AppScope &scope, qint64 row, QString table, QString recordId);

Q_SIGNALS:
    void recordChanged();
    void messageChanged();
    void busyChanged();
    // What a withdrawal did, or why it failed (`failed`), in the active language.
    void done(const QString &message, bool failed);
    // A refused deletion was sent again: the record is taken off again (its screen leaves).
    void takenOffAgain(const QString &message);
    // A withdrawal took the record off this device, after done() told it (its screen leaves).
    void removed();

private:
    void follow();
    void setBusy(bool busy);

    ScopeOf m_scope;
    QString m_entityType;
    QString m_recordId;
    std::unique_ptr<db::Watch<std::optional<SyncQueueDao::Refused>>> m_watch;
    std::optional<SyncQueueDao::Refused> m_row;
    bool m_busy = false;
};
