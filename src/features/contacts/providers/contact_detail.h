#pragma once

#include "core/db/tables/contacts_table.h"
#include "core/providers/watched_record.h"
#include "features/contacts/providers/contact_read.h"

// One contact for the detail screen, so an edit or a pull shows at once.
class ContactDetail : public WatchedRecord<ContactsTable, ContactRead>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool found READ found NOTIFY contactChanged)
    // By member name (`isCustomer`, `taxNumber`).
    Q_PROPERTY(QVariantMap contact READ recordMap NOTIFY contactChanged)

public:
    explicit ContactDetail(QObject *parent = nullptr);

    void reload() override;

Q_SIGNALS:
    void contactChanged();

private:
    void recordChanged() override { Q_EMIT contactChanged(); }
};
