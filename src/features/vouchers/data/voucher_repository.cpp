#include "features/vouchers/data/voucher_repository.h"

#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/sync/immediate_push.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/money.h"
#include "core/utils/payload_writer.h"
#include "features/contacts/data/contact_balance.h"
#include "features/vouchers/data/voucher_payload.h"
#include "features/vouchers/data/voucher_sync.h"

#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcVoucherRepository, "ledrova.vouchers")

using nlohmann::ordered_json;
using Reason = VoucherValidationException::Reason;

namespace {

const VouchersTable &vouchers()
{
    return VouchersTable::instance();
}

const VoucherItemsTable &voucherItems()
{
    return VoucherItemsTable::instance();
}

const AccountsTable &accounts()
{
    return AccountsTable::instance();
}

const QString vouchersEndpoint = QStringLiteral("/vouchers");

// A change of a voucher the server knows names the server's id; one of a voucher whose
// creation is still queued names the local id, which the push replaces.
QString pathId(const Voucher &voucher)
{
    return voucher.serverId.value_or(voucher.id);
}

SyncQueueRequest changeRequest(const QString &entityType, const Voucher &voucher, const QString &endpoint,
                               const QString &operation, const QString &method, const QString &payload)
{
    return {.entityType = entityType,
            .entityId = voucher.id,
            .operation = operation,
            .endpoint = endpoint,
            .method = method,
            .payload = payload,
            .idempotencyKey = newId()};
}

// The approval's or the reversal's queue row: {"id": ..., "status": ...}.
SyncQueueRequest statusRequest(const QString &entityType, const Voucher &voucher, const char *action,
                               const QString &status)
{
    const QString id = pathId(voucher);
    return changeRequest(entityType, voucher, vouchersEndpoint + u'/' + id + u'/' + QLatin1String(action),
                         QStringLiteral("update"), QStringLiteral("POST"),
                         PayloadWriter().text("id", id).text("status", status).toText());
}

Voucher requireVoucher(db::Connection &connection, const QString &id)
{
    std::optional<Voucher> voucher = connection.select(vouchers()).where(vouchers().id.equals(id)).getSingleOrNull();
    if (!voucher)
        throw VoucherValidationException(Reason::NotFound);
    return std::move(*voucher);
}

// Lines carry no position: their rowid keeps the order in which the voucher's caller gave them.
QList<VoucherItem> itemsOf(db::Connection &connection, const QString &voucherId)
{
    return connection.select(voucherItems())
        .where(voucherItems().voucherId.equals(voucherId))
        .orderBy({voucherItems().rowid().asc()})
        .get();
}

QList<VoucherItem> requireItems(db::Connection &connection, const QString &voucherId)
{
    QList<VoucherItem> items = itemsOf(connection, voucherId);
    if (items.isEmpty())
        throw VoucherValidationException(Reason::NoItemsStored);
    return items;
}

void setStatus(db::Connection &connection, const QString &id, const QString &status)
{
    VouchersCompanion row;
    row.status = status;
    row.synced = false;
    connection.updateRowById(vouchers(), id, row);
}

enum class CashGuard { On, Off };

// Moves the line's account by `debit` and `credit` on its nature's side; a missing account
// is skipped. With the guard, a cash account (code beginning "111") may not end below zero.
void moveBalance(db::Connection &connection, const QString &accountId, double debit, double credit, CashGuard guard)
{
    const std::optional<Account> account =
        connection.select(accounts()).where(accounts().id.equals(accountId)).getSingleOrNull();
    if (!account)
        return;
    const Money onDebitSide = Money::fromDouble(debit) - Money::fromDouble(credit);
    const Money change = account->nature == u"debit" ? onDebitSide : -onDebitSide;
    const Money balance = Money::fromDouble(account->currentBalance) + change;
    if (guard == CashGuard::On && account->code.startsWith(u"111") && balance.isNegative())
        throw CashNegativeBalanceException(account->name, account->code, account->currentBalance, change.toDouble());
    AccountsCompanion row;
    row.currentBalance = balance.toDouble();
    row.synced = false;
    connection.updateRowById(accounts(), accountId, row);
}

// What a local write hands to the direct request after its commit: its queue row, queued
// to be sent at once when the server can be named (queueFor()), else for the push.
struct Committed
{
    SyncQueueRequest queued;
    bool sendable = false;
};

Committed queueFor(db::Connection &connection, SyncQueueDao &queue, SyncQueueRequest queued, bool sendable)
{
    if (sendable)
        queue.enqueueSending(connection, queued);
    else
        queue.enqueue(connection, queued);
    return Committed{.queued = std::move(queued), .sendable = sendable};
}

// Sends a committed change's queued request at once; the push's settlement writes what the
// answer tells, and the push repeats what went unanswered or was refused.
QCoro::Task<> sendCommitted(ImmediatePush &push, Committed committed, const char *label)
{
    if (!committed.sendable)
        co_return;
    qCDebug(lcVoucherRepository).noquote() << "VoucherRepo:" << QLatin1String(label) << committed.queued.method
                                           << committed.queued.endpoint << "payload=" + committed.queued.payload;
    auto sending = push.send(committed.queued, {});
    const ImmediatePush::Result sent = co_await std::move(sending);
    if (sent.outcome == ImmediatePush::Outcome::Settled)
        qCInfo(lcVoucherRepository).noquote() << "VoucherRepo:" << QLatin1String(label) << "SUCCESS";
    else if (sent.failure)
        qCInfo(lcVoucherRepository).noquote()
            << "VoucherRepo:" << QLatin1String(label) << "error" << QString::number(sent.failure->status()) + u':'
            << (sent.failure->hasResponse() ? SyncPushProtocol::bodyText(sent.failure->body())
                                            : QString::fromUtf8(sent.failure->what()));
}

} // namespace

VoucherRepository::VoucherRepository(Services services) : m_services(std::move(services)) { }

QString VoucherRepository::nextVoucherNumber()
{
    return QStringLiteral("DRAFT-") + newId().left(8).toUpper();
}

QCoro::Task<QString> VoucherRepository::getNextVoucherNumber()
{
    co_return nextVoucherNumber();
}

QString VoucherRepository::reversalIdOf(const QString &voucherId)
{
    static const QUuid reversals(QStringLiteral("{0b6f3a52-8d1e-4c7a-9f25-3e8b4d61c0a7}"));
    return QUuid::createUuidV5(reversals, voucherId).toString(QUuid::WithoutBraces);
}

std::optional<QString> VoucherRepository::resolveAccountServerId(db::Connection &connection, const QString &accountId)
{
    const std::optional<Account> account =
        connection.select(accounts()).where(accounts().id.equals(accountId)).getSingleOrNull();
    return account ? account->serverId : std::nullopt;
}

std::optional<QString> VoucherRepository::resolveContactServerId(db::Connection &connection, const QString &contactId)
{
    const ContactsTable &contacts = ContactsTable::instance();
    const std::optional<Contact> contact =
        connection.select(contacts).where(contacts.id.equals(contactId)).getSingleOrNull();
    return contact ? contact->serverId : std::nullopt;
}

QCoro::Task<QString> VoucherRepository::create(std::optional<QString> description, QList<VoucherItemInput> items,
                                               QString type, QDateTime voucherDate, std::optional<QString> contactId)
{
    if (items.isEmpty())
        throw VoucherValidationException(Reason::NoItemsGiven);
    const Money totalDebit = money::sumOf(items, &VoucherItemInput::debit);
    const Money totalCredit = money::sumOf(items, &VoucherItemInput::credit);
    if (money::differByMoreThanTolerance(totalDebit, totalCredit))
        throw VoucherUnbalancedException(totalDebit.toDouble(), totalCredit.toDouble());
    if (!totalDebit.isPositive())
        throw VoucherValidationException(Reason::TotalNotPositive);

    Services services = m_services;
    QString id = newId();
    QString number = nextVoucherNumber();
    QDateTime now = services.clock->now();
    // Init-captures only: a plain capture of a coroutine's variable is copied without its
    // reference count by this compiler.
    auto write = services.database.transaction(
        [id = QString(id), number = QString(number), type = QString(type), voucherDate = QDateTime(voucherDate),
         contactId = std::optional<QString>(contactId), description = std::optional<QString>(description),
         items = QList<VoucherItemInput>(items), now = QDateTime(now), total = totalDebit.toDouble(),
         queue = &services.queue](db::Connection &connection) {
            VouchersCompanion row = VouchersCompanion::insert(
                {.id = id, .voucherNumber = number, .type = type, .voucherDate = voucherDate});
            row.status = draft;
            row.contactId = contactId;
            row.description = description;
            row.totalAmount = total;
            row.synced = false;
            row.createdAt = now;
            connection.into(vouchers()).insert(row);
            for (const VoucherItemInput &item : items) {
                connection.into(voucherItems())
                    .insert(VoucherItemsCompanion::insert({.id = newId(),
                                                           .voucherId = id,
                                                           .accountId = item.accountId,
                                                           .accountName = item.accountName,
                                                           .debit = item.debit,
                                                           .credit = item.credit,
                                                           .description = item.description}));
            }
            VoucherPayload payload = voucherPayload(connection, type, voucherDate, description, contactId, items);
            const SyncQueueRequest queued{.entityType = entityType,
                                          .entityId = id,
                                          .operation = SyncQueueDao::createOperation,
                                          .endpoint = vouchersEndpoint,
                                          .method = QStringLiteral("POST"),
                                          .payload = QString::fromStdString(payload.body.dump()),
                                          .idempotencyKey = newId()};
            return queueFor(connection, *queue, queued, payload.resolved);
        });
    const Committed committed = co_await std::move(write);
    // Made before it is awaited: arguments of a call inside co_await are destroyed twice here.
    auto send = sendCommitted(services.push, committed, "API");
    co_await std::move(send);
    co_return id;
}

QCoro::Task<> VoucherRepository::approveVoucher(QString id)
{
    Services services = m_services;
    auto write = services.database.transaction([id = QString(id), queue = &services.queue](db::Connection &connection) {
        const Voucher voucher = requireVoucher(connection, id);
        if (voucher.status != draft)
            throw VoucherValidationException(Reason::ApproveNotDraft);
        const QList<VoucherItem> items = requireItems(connection, id);
        setStatus(connection, id, approved);
        // Each line sees the balances the earlier lines wrote.
        for (const VoucherItem &item : items)
            moveBalance(connection, item.accountId, item.debit, item.credit, CashGuard::On);
        if (voucher.contactId)
            contactbalance::move(connection, *voucher.contactId, items, 1);
        return queueFor(connection, *queue, statusRequest(entityType, voucher, "approve", approved),
                        voucher.serverId.has_value());
    });
    const Committed committed = co_await std::move(write);
    auto send = sendCommitted(services.push, committed, "approve");
    co_await std::move(send);
}

QCoro::Task<QString> VoucherRepository::reverseVoucher(QString id)
{
    Services services = m_services;
    QString reversalId = reversalIdOf(id);
    QString number = nextVoucherNumber();
    QDateTime now = services.clock->now();
    auto write =
        services.database.transaction([id = QString(id), reversalId = QString(reversalId), number = QString(number),
                                       now = QDateTime(now), queue = &services.queue](db::Connection &connection) {
            const Voucher voucher = requireVoucher(connection, id);
            if (voucher.status != approved)
                throw VoucherValidationException(Reason::ReverseNotApproved);
            const QList<VoucherItem> items = requireItems(connection, id);
            setStatus(connection, id, reversed);
            VouchersCompanion reversal = VouchersCompanion::insert(
                {.id = reversalId, .voucherNumber = number, .type = voucher.type, .voucherDate = now});
            reversal.status = approved;
            reversal.contactId = voucher.contactId;
            reversal.description = QStringLiteral("Reversal of ") + voucher.voucherNumber;
            reversal.totalAmount = voucher.totalAmount;
            reversal.synced = false;
            reversal.createdAt = now;
            connection.into(vouchers()).insert(reversal);
            for (const VoucherItem &item : items) {
                connection.into(voucherItems())
                    .insert(VoucherItemsCompanion::insert({.id = newId(),
                                                           .voucherId = reversalId,
                                                           .accountId = item.accountId,
                                                           .accountName = item.accountName,
                                                           .debit = item.credit,
                                                           .credit = item.debit,
                                                           .description = item.description}));
                moveBalance(connection, item.accountId, item.credit, item.debit, CashGuard::Off);
            }
            if (voucher.contactId)
                contactbalance::move(connection, *voucher.contactId, items, -1);
            return queueFor(connection, *queue, statusRequest(reversalEntityType, voucher, "reverse", reversed),
                            voucher.serverId.has_value());
        });
    const Committed committed = co_await std::move(write);
    auto send = sendCommitted(services.push, committed, "reverse");
    co_await std::move(send);
    co_return reversalId;
}

QCoro::Task<> VoucherRepository::deleteVoucher(QString id)
{
    return m_services.database.transaction([id, queue = &m_services.queue](db::Connection &connection) {
        const Voucher voucher = requireVoucher(connection, id);
        if (voucher.status != draft)
            throw VoucherValidationException(Reason::DeleteNotDraft);
        connection.deleteFrom(voucherItems()).where(voucherItems().voucherId.equals(id)).go();
        connection.deleteFrom(vouchers()).where(vouchers().id.equals(id)).go();
        if (voucher.serverId) {
            queue->enqueue(connection,
                           changeRequest(entityType, voucher, vouchersEndpoint + u'/' + *voucher.serverId,
                                         QStringLiteral("delete"), QStringLiteral("DELETE"),
                                         PayloadWriter().text("server_id", voucher.serverId).toText()));
            return;
        }
        // Never reached the server: its creation is withdrawn. While a push sends it, the
        // deletion names the local id, which the creation's answer replaces (voucher_sync.cpp).
        if (queue->withdrawUnsentCreate(connection, entityType, id) == SyncQueueDao::UnsentCreate::BeingSent) {
            queue->enqueue(connection,
                           changeRequest(entityType, voucher, vouchersEndpoint + u'/' + id, QStringLiteral("delete"),
                                         QStringLiteral("DELETE"), PayloadWriter().text("id", id).toText()));
        }
    });
}

QCoro::Task<std::optional<Voucher>> VoucherRepository::getById(QString id)
{
    return m_services.database.select(vouchers()).where(vouchers().id.equals(id)).getSingleOrNull();
}

QCoro::Task<QList<VoucherItem>> VoucherRepository::getVoucherItems(QString id)
{
    return m_services.database.run(
        [id = std::move(id)](db::Connection &connection) { return itemsOf(connection, id); });
}

QCoro::Task<std::optional<VoucherWithItems>> VoucherRepository::getVoucherWithItems(QString id)
{
    return m_services.database.run([id = std::move(id)](db::Connection &connection) -> std::optional<VoucherWithItems> {
        std::optional<Voucher> voucher =
            connection.select(vouchers()).where(vouchers().id.equals(id)).getSingleOrNull();
        if (!voucher)
            return std::nullopt;
        return VoucherWithItems{.voucher = std::move(*voucher), .items = itemsOf(connection, id)};
    });
}

VoucherRepository::Select VoucherRepository::selectAll(const std::optional<QString> &status,
                                                       const std::optional<QString> &type,
                                                       const std::optional<QString> &search)
{
    auto select = m_services.database.select(vouchers());
    if (status && !status->isEmpty())
        select.where(vouchers().status.equals(*status));
    if (type && !type->isEmpty())
        select.where(vouchers().type.equals(*type));
    if (search && !search->isEmpty())
        select.where(vouchers().voucherNumber.contains(*search));
    // Of the rows created in the same second, the one stored last comes first.
    select.orderBy({vouchers().createdAt.desc(), vouchers().rowid().desc()});
    return select;
}

std::unique_ptr<db::Watch<QList<Voucher>>> VoucherRepository::watchAll(const std::optional<QString> &status,
                                                                       const std::optional<QString> &type,
                                                                       const std::optional<QString> &search)
{
    return selectAll(status, type, search).watch();
}
