/*
 * Keeps contacts in the device's table and turns each write into a request waiting in the sync
 * queue. The public coroutines open a transaction and pass its connection to the static overload
 * of the same name, so row and request stand or fall together. Update and delete first read the
 * stored row, because its server id decides the route: with one, a PUT or DELETE is queued;
 * without one, the waiting create is rewritten or withdrawn. The selecting methods only read the
 * same table.
 */
#include "features/contacts/data/contact_repository.h"

#include "core/db/tables/orders_table.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <QUuid>

namespace {

const ContactsTable &contacts()
{
    return ContactsTable::instance();
}

const QString collection = QStringLiteral("/contacts");

// The id may be the server's or, while a create is being sent, the local one: "42" gives
// "/contacts/42".
QString pathOf(const QString &id)
{
    return collection + QLatin1Char('/') + id;
}

// What create and update both write: the form's values, and unsynced.
void writeFields(ContactsCompanion &row, const ContactInput &input)
{
    // The name is left out on purpose: create sets both names, while update sets them only on a
    // rename. The optional texts are assigned even when null, so that emptying a field in the form
    // clears its column.
    row.phone = input.phone;
    row.email = input.email;
    row.address = input.address;
    row.taxNumber = input.taxNumber;
    row.isCustomer = input.isCustomer;
    row.isSupplier = input.isSupplier;
    row.isEmployee = input.isEmployee;
    row.balance = input.balance;
    row.synced = false;
}

// The create's body: the optional texts only when given, and the opening balance, which
// the server's balance starts from.
QString createPayload(const ContactInput &input)
{
    PayloadWriter payload;
    payload.text("name_ar", input.name).text("name_en", input.name);
    // Tests presence, not content: a missing phone adds no key, while a phone that is present but
    // empty is still sent.
    const auto optional = [&payload](const char *key, const std::optional<QString> &value) {
        if (value)
            payload.text(key, value);
    };
    optional("phone", input.phone);
    optional("email", input.email);
    optional("address", input.address);
    payload.boolean("is_customer", input.isCustomer)
        .boolean("is_supplier", input.isSupplier)
        .boolean("is_employee", input.isEmployee);
    optional("tax_number", input.taxNumber);
    payload.text("contact_type", QStringLiteral("individual")).number("opening_balance", input.balance);
    return payload.toText();
}

// The update's body: each field the user changed (null for none), then the stored version. A
// field left as it was stays out: another device may have changed it on the server meanwhile,
// and the server keeps what a body leaves out. The names go only when the user typed a new
// one: the form edits one name, and sending it unchanged would overwrite the server's other
// language with it.
QString updatePayload(const ContactInput &input, const Contact &stored, bool renamed)
{
    PayloadWriter payload;
    if (renamed)
        payload.text("name_ar", input.name).text("name_en", input.name);
    // None and an empty text count as equal. Stored none against "" from the form sends nothing,
    // while stored "050" against none differs and sends the key with a null.
    const auto text = [&payload](const char *key, const std::optional<QString> &value,
                                 const std::optional<QString> &was) {
        if (value.value_or(QString()) != was.value_or(QString()))
            payload.text(key, value);
    };
    const auto flag = [&payload](const char *key, bool value, bool was) {
        if (value != was)
            payload.boolean(key, value);
    };
    text("phone", input.phone, stored.phone);
    text("email", input.email, stored.email);
    text("address", input.address, stored.address);
    flag("is_customer", input.isCustomer, stored.isCustomer);
    flag("is_supplier", input.isSupplier, stored.isSupplier);
    flag("is_employee", input.isEmployee, stored.isEmployee);
    text("tax_number", input.taxNumber, stored.taxNumber);
    // The version goes even when no field differs, so an unchanged form still gives a body,
    // holding the version alone.
    return payload.integer("version", stored.version).toText();
}

// The entity id is the contact's local id in every call here, even when the endpoint names the
// server's id. Only the deletion of a contact the server knows passes `heldRows`.
void enqueue(SyncQueueDao &queue, db::Connection &connection, const QString &id, const char *operation,
             const char *method, const QString &endpoint, const QString &payload,
             std::optional<QString> heldRows = std::nullopt)
{
    queuedrecord::enqueue(queue, connection,
                          SyncQueueRequest{.entityType = ContactRepository::entityType,
                                           .entityId = id,
                                           .operation = QLatin1StringView(operation),
                                           .endpoint = endpoint,
                                           .method = QLatin1StringView(method),
                                           .payload = payload,
                                           .heldRows = std::move(heldRows)});
}

} // namespace

// The database and the queue are held by reference and must outlive this object and any
// transaction it has started; the clock is shared.
ContactRepository::ContactRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QString ContactRepository::create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                                  const ContactInput &input)
{
    // One id serves as the row's key and the queue row's entity id. It has no braces because it
    // can also end up in a request path through pathOf.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QDateTime now = clock.now();
    ContactsCompanion row = ContactsCompanion::insert({.id = id, .name = input.name});
    row.nameAr = input.name;
    writeFields(row, input);
    // One reading of the clock serves both columns, so a new row's two times are equal.
    row.createdAt = now;
    row.updatedAt = now;
    connection.into(contacts()).insert(row);
    enqueue(queue, connection, id, "create", "POST", collection, createPayload(input));
    return id;
}

QCoro::Task<QString> ContactRepository::create(ContactInput input)
{
    // The function is no coroutine and returns the task at once, so the lambda must own the input
    // and a share of the clock: references to the parameters could dangle by the time it runs.
    return m_database.transaction(
        [queue = &m_queue, clock = m_clock, input = std::move(input)](db::Connection &connection) {
            return create(connection, *queue, *clock, input);
        });
}

void ContactRepository::update(db::Connection &connection, SyncQueueDao &queue, const Clock &clock, const QString &id,
                               const ContactInput &input)
{
    // Read before the write, since both the rename test and the update's body compare the form
    // with the old values.
    const std::optional<Contact> stored =
        connection.select(contacts()).where(contacts().id.equals(id)).getSingleOrNull();
    if (!stored)
        return;
    // The form shows one of the two names: the other language's stays unless the user typed
    // a new name, which then is both.
    const bool renamed = input.name != stored->name && input.name != stored->nameAr;
    ContactsCompanion row;
    // With "Sara" and "سارة" stored, a form giving either one leaves both columns unset in the
    // companion and so unchanged; "Sarah" matches neither and is written to both.
    if (renamed) {
        row.name = input.name;
        row.nameAr = input.name;
    }
    writeFields(row, input);
    row.updatedAt = clock.now();
    if (connection.updateRowById(contacts(), id, row) == 0)
        return;
    // The server knows this contact, so the change is a request of its own, addressed by the
    // server's id and carrying only the differences.
    if (stored->serverId) {
        enqueue(queue, connection, id, "update", "PUT", pathOf(*stored->serverId),
                updatePayload(input, *stored, renamed));
        return;
    }
    // The waiting create takes the whole form again, as the server has nothing yet to compare
    // with. A create already on its way can no longer be altered, so only then does a PUT follow
    // it, with the differences from the row as it stood before this update.
    if (queue.replaceUnsentCreate(connection, entityType, id, createPayload(input))
        == SyncQueueDao::UnsentCreate::BeingSent)
        enqueue(queue, connection, id, "update", "PUT", pathOf(id), updatePayload(input, *stored, renamed));
}

QCoro::Task<> ContactRepository::update(QString id, ContactInput input)
{
    return m_database.transaction([queue = &m_queue, clock = m_clock, id = std::move(id), input = std::move(input)](
                                      db::Connection &connection) { update(connection, *queue, *clock, id, input); });
}

namespace {

// Refuses the deletion of a contact that an order or a change not yet sent names.
void requireUnused(db::Connection &connection, const QString &id)
{
    // One matching row is enough to refuse, hence the limit of 1 on both queries.
    const OrdersTable &orders = OrdersTable::instance();
    if (!connection.select(orders).where(orders.customerId.equals(id)).limit(1).get().isEmpty())
        throw ContactInUseException(ContactInUseException::Reason::HasOrders);
    const SyncQueueTable &queued = SyncQueueTable::instance();
    // The local id is searched for as text inside the payload, whatever key it stands under, and
    // every status but completed counts as waiting. Rows of the contact type are left out, so a
    // contact's own queued update does not block its deletion.
    const db::Condition waiting = queued.status.notEquals(SyncQueueDao::completed)
        && queued.entityType.notEquals(ContactRepository::entityType) && queued.payload.contains(id);
    if (!connection.select(queued).where(waiting).limit(1).get().isEmpty())
        throw ContactInUseException(ContactInUseException::Reason::NamedByWaitingChanges);
}

} // namespace

// The reason picks the same case in both languages and is kept, so a caller can tell the cases
// apart without reading the text.
ContactInUseException::ContactInUseException(Reason reason) :
    AppError(reason == Reason::HasOrders
                 ? QStringLiteral("Cannot delete a contact that has orders.")
                 : QStringLiteral("Cannot delete a contact that changes waiting to be sent name. Sync first."),
             reason == Reason::HasOrders
                 ? QStringLiteral("لا يمكن حذف جهة اتصال لها طلبات.")
                 : QStringLiteral("لا يمكن حذف جهة اتصال تذكرها تغييرات بانتظار الإرسال. قم بالمزامنة أولاً.")),
    m_reason(reason)
{
}

void ContactRepository::deleteContact(db::Connection &connection, SyncQueueDao &queue, const QString &id)
{
    const std::optional<Contact> row = connection.select(contacts()).where(contacts().id.equals(id)).getSingleOrNull();
    if (!row)
        return;
    // Comes before any change, so a refusal leaves the row and the queue as they were.
    requireUnused(connection, id);
    if (row->serverId) {
        // Taking the rows off has to come first: the text it returns travels in the DELETE's queue
        // row as its held rows. No separate delete of the contact follows on this path.
        const QString held =
            heldrows::takeOff(connection, queuedrecord::recordParts(contacts(), id), heldrows::Removal::Deletes);
        enqueue(queue, connection, id, "delete", "DELETE", pathOf(*row->serverId),
                PayloadWriter().text("server_id", row->serverId).toText(), held);
        return;
    }
    // The server has given no id yet, so the row is simply deleted and nothing is held.
    // Withdrawing the waiting create normally ends the matter; if it is being sent, the server may
    // still make the contact, so a DELETE under the local id follows.
    connection.deleteFrom(contacts()).where(contacts().id.equals(id)).go();
    if (queue.withdrawUnsentCreate(connection, entityType, id) == SyncQueueDao::UnsentCreate::BeingSent)
        enqueue(queue, connection, id, "delete", "DELETE", pathOf(id), PayloadWriter().text("server_id", id).toText());
}

QCoro::Task<> ContactRepository::deleteContact(QString id)
{
    return m_database.transaction(
        [queue = &m_queue, id = std::move(id)](db::Connection &connection) { deleteContact(connection, *queue, id); });
}

QCoro::Task<std::optional<Contact>> ContactRepository::getById(QString id)
{
    return m_database.select(contacts()).where(contacts().id.equals(id)).getSingleOrNull();
}

db::SelectStatement<ContactsTable, AppDatabase> ContactRepository::selectAll(const std::optional<QString> &search,
                                                                             const std::optional<QString> &kind)
{
    auto select = m_database.select(contacts());
    // An empty search is treated like none. One match among the four columns is enough, and a kind
    // narrows the result further: "ali" with the supplier kind lists only suppliers that match.
    if (search && !search->isEmpty())
        select.where(contacts().name.contains(*search) || contacts().nameAr.contains(*search)
                     || contacts().phone.contains(*search) || contacts().email.contains(*search));
    // A missing or unknown kind equals none of the three and adds no condition.
    if (kind == contact_kind::customer)
        select.where(contacts().isCustomer.equals(true));
    else if (kind == contact_kind::supplier)
        select.where(contacts().isSupplier.equals(true));
    else if (kind == contact_kind::employee)
        select.where(contacts().isEmployee.equals(true));
    // The id settles the order of contacts with the same name, so it stays the same from one read
    // to the next.
    select.orderBy({contacts().name.asc(), contacts().id.asc()});
    return select;
}

db::SelectStatement<ContactsTable, AppDatabase> ContactRepository::selectEmployees()
{
    return selectAll(std::nullopt, contact_kind::employee);
}
