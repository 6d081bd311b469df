#pragma once

#include "core/db/database.h"
#include "core/db/tables/contacts_table.h"
#include "core/utils/app_error.h"

#include <memory>
#include <optional>

class SyncQueueDao;
class Clock;

// What the contact form gives. On a create the balance is the opening balance.
struct ContactInput
{
    QString name;
    std::optional<QString> phone{};
    std::optional<QString> email{};
    std::optional<QString> address{};
    std::optional<QString> taxNumber{};
    bool isCustomer = false;
    bool isSupplier = false;
    bool isEmployee = false;
    double balance = 0.0;
};

// A contact that something still names cannot be deleted: an order of the device, or a
// change waiting for the server (which could never name it there once it is gone).
class ContactInUseException : public AppError
{
public:
    enum class Reason { HasOrders, NamedByWaitingChanges };
    explicit ContactInUseException(Reason reason);
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The contact kinds a list can be narrowed to; anything else lists every contact.
namespace contact_kind {
inline const QString customer = QStringLiteral("customer");
inline const QString supplier = QStringLiteral("supplier");
inline const QString employee = QStringLiteral("employee");
} // namespace contact_kind

// The application's writer of the `contacts` table and its lists. Each write changes the
// row and queues its change in one transaction. A new contact's balance is its opening
// balance, which its creation carries; after that the balance is the server's figure, stored
// as given but never sent. A contact the server has not received yet travels as its
// one waiting creation, which every later change rewrites and a deletion withdraws; only
// while that creation is being sent does a change or deletion queue a row of its own,
// naming the local id until the creation's answer renames it (see contactsAnswerWrite).
class ContactRepository
{
public:
    static inline const QString entityType = QStringLiteral("contact");

    ContactRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // A new contact under a new local id; gives the id. Nothing is checked.
    QCoro::Task<QString> create(ContactInput input);
    // Rewrites every field the form edits (a none clears it); a name that is neither stored
    // name becomes both. An id that matches no row changes and queues nothing.
    QCoro::Task<> update(QString id, ContactInput input);
    // Deletes the row for good. Refused with ContactInUseException while an order or a queue
    // row not yet completed names it (other rows naming it stay). An id that matches no row
    // queues nothing.
    QCoro::Task<> deleteContact(QString id);

    QCoro::Task<std::optional<Contact>> getById(QString id);

    // Contacts whose name (in either language), phone or e-mail holds the search (none or
    // empty: all; the text is matched literally, ASCII letters in either case), of the kind
    // (see contact_kind; a contact of several kinds is under each), by name.
    db::SelectStatement<ContactsTable, AppDatabase> selectAll(const std::optional<QString> &search,
                                                              const std::optional<QString> &kind);
    db::SelectStatement<ContactsTable, AppDatabase> selectEmployees();

private:
    static QString create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                          const ContactInput &input);
    static void update(db::Connection &connection, SyncQueueDao &queue, const Clock &clock, const QString &id,
                       const ContactInput &input);
    static void deleteContact(db::Connection &connection, SyncQueueDao &queue, const QString &id);

    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
