#pragma once

#include "core/db/query_watch.h"
#include "core/db/tables/contacts_table.h"
#include "core/providers/future_state.h"

#include <QVariantMap>

#include <memory>
#include <optional>

// One contact for the detail screen, by its local id. It follows the row: an edit or a
// pull shows at once, a deletion turns it not found. reload() reads it afresh after a
// failure.
class ContactDetail : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString contactId READ contactId WRITE setContactId NOTIFY contactIdChanged)
    // False while loading, when it failed and when no row has that id.
    Q_PROPERTY(bool found READ found NOTIFY contactChanged)
    // The row's columns by member name (`isCustomer`, `taxNumber`), empty when not found.
    Q_PROPERTY(QVariantMap contact READ contactMap NOTIFY contactChanged)

public:
    explicit ContactDetail(QObject *parent = nullptr);
    ~ContactDetail() override;

    const QString &contactId() const { return m_contactId; }
    void setContactId(const QString &contactId);
    bool found() const { return m_contact.has_value(); }
    const std::optional<Contact> &contact() const { return m_contact; }
    QVariantMap contactMap() const;

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void contactIdChanged();
    void contactChanged();

private:
    void publish(QCoro::Task<std::optional<Contact>> read);

    QString m_contactId;
    std::unique_ptr<db::Watch<std::optional<Contact>>> m_watch;
    std::optional<Contact> m_contact;
};
