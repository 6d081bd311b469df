/*
 * Reads and writes the chart of accounts in the local database. A write changes the accounts row
 * and enqueues a payload for the server in the same transaction, so both are kept or rolled back
 * together. The static overloads do the work on a given connection, and the coroutine ones open
 * the run or transaction and call them, so code that already has a transaction uses the static
 * ones directly. The list selects start from one base, active accounts in chart order, and are
 * narrowed from there.
 */
#include "features/accounts/data/account_repository.h"

#include "core/sync/queued_record.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"
#include "features/accounts/data/account_errors.h"

#include <QLoggingCategory>
#include <QSet>
#include <QUuid>

Q_LOGGING_CATEGORY(lcAccountRepository, "ledrova.accounts")

namespace {

constexpr queuedrecord::Route createRoute{"create", "/accounts", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/accounts", "PUT"};
constexpr queuedrecord::Route deleteRoute{"delete", "/accounts", "DELETE"};

const AccountsTable &accounts()
{
    return AccountsTable::instance();
}

// The base of the list selects. A further where on the result narrows it, so the active filter
// stays in force whatever a caller adds.
AccountRepository::Select activeIn(AppDatabase &database)
{
    auto select = database.select(accounts());
    select.where(accounts().active.equals(true));
    select.orderBy({accounts().code.asc(), accounts().name.asc()});
    return select;
}

// Counts active direct children only, so an account whose sub-accounts are all deactivated can
// itself be deleted. A count without grouping gives exactly one row, even when nothing matches,
// which is why getSingle fits.
qint64 childCount(db::Connection &connection, const QString &id)
{
    const auto count = db::countAll();
    return connection.selectOnly(accounts())
        .addColumns(count)
        .where(accounts().parentId.equals(id) && accounts().active.equals(true))
        .getSingle()
        .read(count)
        .value_or(0);
}

// True when `parentId` is `id` or lies below it. Walks up from the parent; a loop already
// in the table (the pulls write what the server sends) ends the walk.
bool wouldLoop(db::Connection &connection, const QString &id, const std::optional<QString> &parentId)
{
    QSet<QString> seen;
    std::optional<QString> current = parentId;
    // With A above B above C, giving A the parent C visits C, then B, then A, and returns true.
    // The id is compared before the row is read, so an account set as its own parent is caught on
    // the first turn. No parent at all, or a parent that is not in the table, ends the walk with
    // false.
    while (current && !seen.contains(*current)) {
        if (*current == id)
            return true;
        seen.insert(*current);
        // This read also finds inactive accounts, so a deactivated ancestor does not cut the walk
        // short.
        const std::optional<Account> row = AccountRepository::getById(connection, *current);
        current = row ? row->parentId : std::nullopt;
    }
    return false;
}

// "code" to "opening_balance", as create and update send them. A parent already on the
// server goes by its server id; one not pushed yet by its local id, which the push resolves.
void writeFields(PayloadWriter &payload, db::Connection &connection, const AccountInput &input)
{
    const std::optional<QString> parent =
        input.parentId ? std::optional(queuedrecord::payloadId(connection, accounts(), *input.parentId)) : std::nullopt;
    payload.text("code", input.code)
        .text("name", input.name)
        .text("name_ar", input.nameAr)
        .text("type", input.type)
        .text("nature", input.nature)
        .text("parent_id", parent)
        .boolean("is_parent", input.isParent)
        .text("default_for", input.defaultFor)
        .number("opening_balance", input.openingBalance);
}

} // namespace

AccountRepository::AccountRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

std::optional<Account> AccountRepository::getById(db::Connection &connection, const QString &id)
{
    return queuedrecord::rowById(connection, accounts(), id);
}

QCoro::Task<std::optional<Account>> AccountRepository::getById(QString id)
{
    // This function is not a coroutine, so its parameter is gone once the task is returned. The
    // lambda therefore owns the id instead of referring to it.
    return m_database.run([id = std::move(id)](db::Connection &connection) { return getById(connection, id); });
}

std::optional<Account> AccountRepository::getByCode(db::Connection &connection, const QString &code)
{
    auto select = connection.select(accounts());
    select.where(accounts().code.equals(code) && accounts().active.equals(true));
    // A code may be carried by several accounts. Without a fixed order the limit would leave the
    // choice to the database, and the answer could change between calls.
    select.orderBy({accounts().id.asc()});
    select.limit(1);
    return select.getSingleOrNull();
}

QCoro::Task<std::optional<Account>> AccountRepository::getByCode(QString code)
{
    return m_database.run([code = std::move(code)](db::Connection &connection) { return getByCode(connection, code); });
}

std::optional<Account> AccountRepository::getDefaultAccount(db::Connection &connection, const QString &role)
{
    // Two rows are enough to tell a single holder from several, so no more are read.
    const QList<Account> holders = connection.select(accounts())
                                       .where(accounts().defaultFor.equals(role) && accounts().active.equals(true))
                                       .limit(2)
                                       .get();
    if (holders.size() > 1) {
        qCWarning(lcAccountRepository, "AccountRepository: more than one active account holds the role %s",
                  qPrintable(role));
        // Picking one of the holders would hide the conflict from the caller, so this answers as
        // if the role were not held.
        return std::nullopt;
    }
    return holders.isEmpty() ? std::nullopt : std::optional(holders.first());
}

QCoro::Task<std::optional<Account>> AccountRepository::getDefaultAccount(QString role)
{
    return m_database.run(
        [role = std::move(role)](db::Connection &connection) { return getDefaultAccount(connection, role); });
}

QCoro::Task<qint64> AccountRepository::countChildren(QString id)
{
    return m_database.run([id = std::move(id)](db::Connection &connection) { return childCount(connection, id); });
}

QString AccountRepository::create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                                  const AccountInput &input)
{
    // The id is made on the device, so the account can be referred to before the server knows it.
    // The payload carries it as "local_id".
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    connection.into(accounts())
        .insert(AccountsCompanion::insert({.id = id,
                                           .code = input.code,
                                           .name = input.name,
                                           .nameAr = input.nameAr,
                                           .type = input.type,
                                           .nature = input.nature,
                                           .parentId = input.parentId,
                                           .isParent = input.isParent,
                                           .defaultFor = input.defaultFor,
                                           .currentBalance = input.openingBalance,
                                           .openingBalance = input.openingBalance,
                                           .createdAt = clock.now()}));
    PayloadWriter payload;
    payload.text("local_id", id);
    writeFields(payload, connection, input);
    queuedrecord::enqueue(queue, connection, entityType, id, createRoute, payload.toText());
    return id;
}

QCoro::Task<QString> AccountRepository::create(AccountInput input)
{
    // The lambda does not capture this repository: it takes the queue's address and its own share
    // of the clock, which keeps the clock alive as long as the lambda.
    return m_database.transaction(
        [queue = &m_queue, clock = m_clock, input = std::move(input)](db::Connection &connection) {
            return create(connection, *queue, *clock, input);
        });
}

void AccountRepository::update(db::Connection &connection, SyncQueueDao &queue, const QString &id,
                               const AccountInput &input)
{
    // Must come before the row is written: the walk follows the stored parents, and throwing here
    // leaves both the row and the queue untouched.
    if (wouldLoop(connection, id, input.parentId))
        throw AccountParentCycleException();
    // Columns not set here, such as the current balance, the active flag and the system flag, keep
    // their stored values. A new field of AccountInput has to be added here, in create and in
    // writeFields.
    AccountsCompanion row;
    row.code = input.code;
    row.name = input.name;
    row.nameAr = input.nameAr;
    row.type = input.type;
    row.nature = input.nature;
    row.parentId = input.parentId;
    row.isParent = input.isParent;
    row.defaultFor = input.defaultFor;
    row.openingBalance = input.openingBalance;
    // The row differs from the server's until the queued update has been pushed.
    row.synced = false;
    queuedrecord::updateExisting(connection, accounts(), id, row);
    PayloadWriter payload;
    // The payload names the account by its server id once it has one, while the queue entry below
    // keeps the local id.
    payload.text("id", queuedrecord::payloadId(connection, accounts(), id));
    writeFields(payload, connection, input);
    queuedrecord::enqueue(queue, connection, entityType, id, updateRoute, payload.toText());
}

QCoro::Task<> AccountRepository::update(QString id, AccountInput input)
{
    return m_database.transaction([queue = &m_queue, id = std::move(id), input = std::move(input)](
                                      db::Connection &connection) { update(connection, *queue, id, input); });
}

void AccountRepository::deleteAccount(db::Connection &connection, SyncQueueDao &queue, const QString &id)
{
    // The row is read once, for the checks and for the payload at the end. All refusals come
    // before the first write.
    const std::optional<Account> stored = getById(connection, id);
    if (!stored)
        return;
    if (stored->isSystem)
        throw AccountIsSystemException();
    if (childCount(connection, id) > 0)
        throw AccountHasChildrenException();
    // Taken before the update below, while the row still has its role and its active flag. It goes
    // into the queue with the deletion.
    const QString held =
        heldrows::capture(connection, queuedrecord::recordParts(accounts(), id), heldrows::Removal::Deactivates);
    // The row stays in the table. Once inactive it drops out of the lists, the code and role
    // lookups and the child counts, while getById still finds it.
    AccountsCompanion row;
    row.active = false;
    // An explicit none clears the stored role, whereas leaving the column unset would keep it.
    row.defaultFor = std::nullopt;
    row.synced = false;
    connection.updateRowById(accounts(), id, row);
    queuedrecord::enqueue(queue, connection, entityType, id, deleteRoute,
                          queuedrecord::idPayload(queuedrecord::payloadId(stored, id)), held);
}

QCoro::Task<> AccountRepository::deleteAccount(QString id)
{
    return m_database.transaction(
        [queue = &m_queue, id = std::move(id)](db::Connection &connection) { deleteAccount(connection, *queue, id); });
}

AccountRepository::Select AccountRepository::selectRoots(const std::optional<QString> &type)
{
    auto select = activeIn(m_database);
    select.where(accounts().parentId.isNull());
    if (type)
        select.where(accounts().type.equals(*type));
    return select;
}

AccountRepository::Select AccountRepository::selectAll(const std::optional<QString> &search,
                                                       const std::optional<QString> &type)
{
    auto select = activeIn(m_database);
    if (type)
        select.where(accounts().type.equals(*type));
    if (search && !search->isEmpty()) {
        const QString pattern = QLatin1Char('%') + *search + QLatin1Char('%');
        // The three columns stand in one condition, since separate where calls would ask for a
        // match in all of them. Searching "12" gives the pattern "%12%", which finds code 1120. An
        // account without an Arabic name can still match by name or code, as NULL OR true is true
        // in SQL.
        select.where(accounts().name.like(pattern) || accounts().nameAr.like(pattern) || accounts().code.like(pattern));
    }
    return select;
}

AccountRepository::Select AccountRepository::selectChildren(const QString &parentId)
{
    auto select = activeIn(m_database);
    select.where(accounts().parentId.equals(parentId));
    return select;
}

AccountRepository::Select AccountRepository::selectPostable(const std::optional<QString> &search)
{
    // Starting from selectAll keeps the picker's search, active filter and order the same as those
    // of the full list.
    auto select = selectAll(search);
    select.where(accounts().isParent.equals(false));
    return select;
}

AccountRepository::Select AccountRepository::selectParents(const QString &type)
{
    auto select = selectAll(std::nullopt, type);
    select.where(accounts().isParent.equals(true));
    return select;
}

QCoro::Task<QList<Account>> AccountRepository::getParentChoices(QString id, QString type)
{
    QList<Account> parents = co_await selectParents(type).get();
    // A new account has nothing below it, so no parent can close a loop and the walks are skipped.
    if (id.isEmpty())
        co_return parents;
    auto filtering = m_database.run([id, parents = std::move(parents)](db::Connection &connection) {
        QList<Account> allowed;
        for (const Account &parent : parents) {
            // The same test that update makes, so a parent offered here is accepted there unless
            // the tree changes in between. For B in a chain A above B above C, all of them
            // headings, A stays while B and C are left out.
            if (!wouldLoop(connection, id, parent.id))
                allowed.append(parent);
        }
        return allowed;
    });
    co_return co_await std::move(filtering);
}
