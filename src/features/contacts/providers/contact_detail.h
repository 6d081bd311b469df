#pragma once

#include "core/db/query_watch.h"
#include "core/db/tables/contacts_table.h"
#include "features/contacts/providers/contact_read.h"

#include <QVariantMap>

#include <memory>
#include <optional>

// One contact for the detail screen, by its local id. It follows the row: an edit or a
// pull shows at once, a deletion turns it not found. reload() reads it afresh after a
// failure.
class ContactDetail : public ContactRead
{
    Q_OBJECT
    QML_ELEMENT
    // False while loading, when it failed and when no row has that id.
    Q_PROPERTY(bool found READ found NOTIFY contactChanged)
    // The row's columns by member name (`isCustomer`, `taxNumber`), empty when not found.
    Q_PROPERTY(QVariantMap contact READ contactMap NOTIFY contactChanged)

public:
    explicit ContactDetail(QObject *parent = nullptr);
    ~ContactDetail() override;

    bool found() const { return m_contact.has_value(); }
    const std::optional<Contact> &contact() const { return m_contact; }
    QVariantMap contactMap() const;

    void reload() override;

Q_SIGNALS:
    void contactChanged();

private:
    void publish(QCoro::Task<std::optional<Contact>> read);

    std::unique_ptr<db::Watch<std::optional<Contact>>> m_watch;
    std::optional<Contact> m_contact;
};
