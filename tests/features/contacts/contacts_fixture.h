#pragma once

#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_queue_dao.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QTest>

#include <algorithm>

// The contacts the contact tests run on: "Sara" (Arabic name "سارة", server id 42, version 3,
// customer, phone "0500 111", balance 75), "Gulf Foods" (server id 43, supplier, e-mail "sales@gulf.test"),
// "Omar" (customer and supplier, never pushed) and "Lina" (employee, no phone, never
// pushed), none of them with a queue row.
struct Contacts
{
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    SyncQueueDao &queue = test.scope().syncQueueDao();
    ContactsModule &module = test.scope().module<ContactsModule>();
    ContactRepository &contacts = module.repository();

    explicit Contacts(TestScopeOptions options = {}) : test(std::move(options))
    {
        waitForTask(db.transaction([](db::Connection &c) {
            const auto contact = [&c](const char *id, const char *name, std::optional<QString> serverId,
                                      unsigned kinds) {
                ContactsCompanion row =
                    ContactsCompanion::insert({.id = QLatin1StringView(id), .name = QString::fromUtf8(name)});
                row.synced = serverId.has_value();
                row.serverId = std::move(serverId);
                row.isCustomer = (kinds & 1) != 0;
                row.isSupplier = (kinds & 2) != 0;
                row.isEmployee = (kinds & 4) != 0;
                c.into(ContactsTable::instance()).insert(row);
            };
            contact("sara", "Sara", QStringLiteral("42"), 1);
            contact("gulf", "Gulf Foods", QStringLiteral("43"), 2);
            contact("omar", "Omar", std::nullopt, 3);
            contact("lina", "Lina", std::nullopt, 4);
            ContactsCompanion sara;
            sara.nameAr = QStringLiteral("سارة");
            sara.phone = QStringLiteral("0500 111");
            sara.version = 3;
            sara.balance = 75.0;
            c.update(ContactsTable::instance())
                .where(ContactsTable::instance().id.equals(QStringLiteral("sara")))
                .write(sara);
            ContactsCompanion gulf;
            gulf.email = QStringLiteral("sales@gulf.test");
            c.update(ContactsTable::instance())
                .where(ContactsTable::instance().id.equals(QStringLiteral("gulf")))
                .write(gulf);
        }));
    }

    // The queue's rows, oldest first.
    QList<SyncQueueData> queued()
    {
        QList<SyncQueueData> rows = waitForTask(queue.getAll());
        std::reverse(rows.begin(), rows.end());
        return rows;
    }

    std::optional<Contact> row(const QString &id) { return waitForTask(contacts.getById(id)); }

    QStringList ids(const std::optional<QString> &search, const std::optional<QString> &kind)
    {
        QStringList out;
        for (const Contact &contact : waitForTask(contacts.selectAll(search, kind).get()))
            out << contact.id;
        return out;
    }

    // Marks the record's queue rows as a push would while sending them.
    void markBeingSent(const QString &id)
    {
        for (const SyncQueueData &row : queued()) {
            if (row.entityId == id)
                waitForTask(queue.markStatus(row.id, SyncQueueDao::inProgress));
        }
    }
};

// JSON written with single quotes, so the expectations read plainly.
inline QString json(const char *text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}
