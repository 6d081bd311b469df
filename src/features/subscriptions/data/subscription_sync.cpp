#include "features/subscriptions/data/subscription_sync.h"

#include "core/db/tables/contacts_table.h"
#include "core/db/tables/subscriptions_table.h"
#include "core/sync/loose_list.h"
#include "core/sync/pull_steps.h"

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// The amounts and counts of these lists come as JSON numbers only: anything else is a
// fault of the answer, which stops the pull at that element.
std::runtime_error notA(std::string_view kind, std::string_view key)
{
    return std::runtime_error(std::string(key) + " is not " + std::string(kind));
}

double amountOf(const Json &item, std::string_view key)
{
    const Json &value = R::member(item, key);
    if (value.is_null())
        return 0.0;
    if (!value.is_number())
        throw notA("a number", key);
    return value.get<double>();
}

std::optional<qint64> wholeOrNone(const Json &item, std::string_view key)
{
    const Json &value = R::member(item, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number_integer())
        throw notA("a whole number", key);
    return value.get<qint64>();
}

// True or the number 1; anything else, absence included, is no.
bool strictFlag(const Json &item, std::string_view key)
{
    const Json &value = R::member(item, key);
    return value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() == 1;
}

std::optional<QDateTime> dateOrNone(const Json &item, std::string_view key)
{
    return R::parseDate(R::member(item, key));
}

QDateTime dateOr(const Json &item, std::string_view key, const QDateTime &now)
{
    return dateOrNone(item, key).value_or(now);
}

// The local id of a row named by its server id; empty text when the device has none.
QString localOf(const Json &item, std::string_view key, const ServerIdMap &map)
{
    const std::optional<QString> serverId = pull::textOf(item, key);
    return serverId ? map.value(*serverId) : QString();
}

// The JSON text of a present member.
std::optional<QString> jsonTextOf(const Json &item, std::string_view key)
{
    const Json &value = R::member(item, key);
    return value.is_null() ? std::nullopt : std::optional(QString::fromStdString(value.dump()));
}

SubscriptionTypesCompanion typeColumns(const Json &item, const QDateTime &now)
{
    const R::Names names = R::localizedNames(item, "name");
    SubscriptionTypesCompanion type;
    type.name = names.en ? *names.en : R::str(item, "name").value_or(QString());
    type.nameAr = names.ar.value_or(QString());
    type.description = R::str(item, "description");
    type.defaultAmount = amountOf(item, "default_amount");
    type.defaultBillingCycle = R::str(item, "default_billing_cycle").value_or(QStringLiteral("monthly"));
    type.defaultCycleDays = wholeOrNone(item, "default_cycle_days");
    type.customFieldsSchema = jsonTextOf(item, "custom_fields_schema");
    type.revenueAccountId = R::str(item, "revenue_account_id");
    type.isActive = strictFlag(item, "is_active");
    type.sortOrder = wholeOrNone(item, "sort_order").value_or(0);
    type.updatedAt = now;
    return type;
}

CustomerSubscriptionsCompanion subscriptionColumns(const Json &item, const QDateTime &now, const ServerIdMap &types,
                                                   const ServerIdMap &contacts)
{
    CustomerSubscriptionsCompanion subscription;
    subscription.subscriptionNumber = R::str(item, "subscription_number").value_or(QString());
    subscription.subscriptionTypeId = localOf(item, "subscription_type_id", types);
    subscription.contactId = localOf(item, "contact_id", contacts);
    subscription.amount = amountOf(item, "amount");
    subscription.billingCycle = R::str(item, "billing_cycle").value_or(QStringLiteral("monthly"));
    subscription.cycleDays = wholeOrNone(item, "cycle_days");
    subscription.startDate = dateOr(item, "start_date", now);
    subscription.endDate = dateOrNone(item, "end_date");
    subscription.nextBillingDate = dateOr(item, "next_billing_date", now);
    subscription.status = R::str(item, "status").value_or(QStringLiteral("active"));
    subscription.autoRenew = strictFlag(item, "auto_renew");
    const Json &custom = R::member(item, "custom_fields");
    subscription.customFields = custom.is_object() ? jsonTextOf(item, "custom_fields") : R::str(item, "custom_fields");
    subscription.totalBilled = amountOf(item, "total_billed");
    subscription.totalPaid = amountOf(item, "total_paid");
    subscription.notes = R::str(item, "notes");
    subscription.updatedAt = now;
    return subscription;
}

SubscriptionInvoicesCompanion invoiceColumns(const Json &item, const QDateTime &now, const ServerIdMap &subscriptions)
{
    SubscriptionInvoicesCompanion invoice;
    invoice.invoiceNumber = R::str(item, "invoice_number").value_or(QString());
    invoice.subscriptionId = localOf(item, "subscription_id", subscriptions);
    invoice.billingDate = dateOr(item, "billing_date", now);
    invoice.dueDate = dateOr(item, "due_date", now);
    invoice.amount = amountOf(item, "amount");
    invoice.status = R::str(item, "status").value_or(QStringLiteral("pending"));
    invoice.voucherId = R::str(item, "voucher_id");
    invoice.paymentVoucherId = R::str(item, "payment_voucher_id");
    invoice.paidAt = dateOrNone(item, "paid_at");
    return invoice;
}

// One of the three lists: where it is asked, the member its list may also come under, the
// word its log lines name it by, and whether the table's server-id map is kept for the
// pulls after it.
struct SubscriptionList
{
    QString path;
    const char *listKey;
    const char *entity;
    bool keepsMap;
};

// Asks the list without any query (the whole list every time), then writes its elements in
// order, inserting those whose server id the table does not hold yet, in one transaction.
// An element that is no object or holds a value of the wrong kind stops the pull there:
// the elements before it are stored, and the pull fails with the reason.
template <typename Tbl>
QCoro::Task<> pullList(DataSyncService &service, const Tbl *table, SubscriptionList list,
                       std::function<typename Tbl::Companion(const Json &item, const QDateTime &now)> columns)
{
    using Companion = typename Tbl::Companion;
    std::optional<Json> elements;
    std::optional<PullFailure> failure;
    try {
        QCoro::Task<HttpResponse> request = service.fetch(list.path);
        const HttpResponse response = co_await std::move(request);
        elements = pull::looseList(response.body, {"data", list.listKey}, list.path);
    } catch (const HttpError &error) {
        if (error.status() == 403 || error.status() == 404) {
            qCInfo(lcDataSync, "DataSync: %s not available (%d)", list.entity, error.status());
        } else {
            qCWarning(lcDataSync, "DataSync: %s sync failed: %s", list.entity, error.what());
            failure = PullFailure::requestFailed(list.path, error);
        }
    }
    if (failure)
        throw *failure;
    if (!elements)
        co_return;

    ServerIdMap runMap;
    ServerIdMap &map = list.keepsMap ? service.maps().of(Tbl::Row::Schema::name) : runMap;
    co_await pull::fillMap(service, *table, map, true);
    QList<const Json *> items;
    for (const Json &element : *elements) {
        if (!element.is_object())
            break;
        items.append(&element);
    }
    std::optional<std::string> stop;
    const QDateTime now = service.clock().now();
    pull::UpsertPlan<Companion> plan = pull::planUpserts<Companion>(
        items, map, now, [&](const Json &item, const QString &serverId) -> std::optional<Companion> {
            if (stop)
                return std::nullopt;
            try {
                return columns(item, now);
            } catch (const std::exception &error) {
                stop = "element " + serverId.toStdString() + ": " + error.what();
                return std::nullopt;
            }
        });
    if (!plan.rows.isEmpty()) {
        QCoro::Task<> write = service.database().transaction(
            [table, rows = plan.rows](db::Connection &connection) { pull::writeUpserts(connection, *table, rows); });
        co_await std::move(write);
    }
    pull::addAll(map, plan.added);
    if (!stop && items.size() < qsizetype(elements->size()))
        stop = "element " + std::to_string(items.size() + 1) + " is not an object";
    if (stop) {
        qCWarning(lcDataSync, "DataSyncService: error syncing %s: %s", list.entity, stop->c_str());
        throw std::runtime_error(std::string(list.entity) + ": " + *stop);
    }
    qCInfo(lcDataSync, "DataSync: synced %lld %s", qlonglong(plan.rows.size()),
           QByteArray(list.entity).replace('_', ' ').constData());
}

QCoro::Task<> pullTypes(DataSyncService &service)
{
    return pullList<SubscriptionTypesTable>(
        service, &SubscriptionTypesTable::instance(),
        {QStringLiteral("/subscriptions/types"), "types", "subscription_types", true}, &typeColumns);
}

QCoro::Task<> pullSubscriptions(DataSyncService &service)
{
    co_await pull::fillMap(service, SubscriptionTypesTable::instance(), false);
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    const ServerIdMap types = service.maps().of(SubscriptionTypesSchema::name);
    const ServerIdMap contacts = service.maps().of(ContactsSchema::name);
    QCoro::Task<> pulled = pullList<CustomerSubscriptionsTable>(
        service, &CustomerSubscriptionsTable::instance(),
        {QStringLiteral("/subscriptions"), "subscriptions", "customer_subscriptions", true},
        [types, contacts](const Json &item, const QDateTime &now) {
            return subscriptionColumns(item, now, types, contacts);
        });
    co_await std::move(pulled);
}

QCoro::Task<> pullInvoices(DataSyncService &service)
{
    co_await pull::fillMap(service, CustomerSubscriptionsTable::instance(), false);
    const ServerIdMap subscriptions = service.maps().of(CustomerSubscriptionsSchema::name);
    QCoro::Task<> pulled = pullList<SubscriptionInvoicesTable>(
        service, &SubscriptionInvoicesTable::instance(),
        {QStringLiteral("/subscriptions/invoices"), "invoices", "subscription_invoices", false},
        [subscriptions](const Json &item, const QDateTime &now) { return invoiceColumns(item, now, subscriptions); });
    co_await std::move(pulled);
}

// What the sync log calls one of them: English, Arabic, icon.
struct Named
{
    const char *name;
    const char *en;
    const char *ar;
    const char *icon = "assignment";
};

// No change key: the change poll never names them, the full pull runs them every time.
SyncedEntity pulledOnly(Named named, PullPhaseId phase, int order, QCoro::Task<> (*run)(DataSyncService &))
{
    return {.name = QString::fromLatin1(named.name),
            .labelEn = QString::fromUtf8(named.en),
            .labelAr = QString::fromUtf8(named.ar),
            .icon = QString::fromLatin1(named.icon),
            .pull = SyncedEntity::Pull{.phase = phase, .order = order, .run = run}};
}

} // namespace

// The types are read last among the registers, before the contacts' phase; the
// subscriptions and their invoices after the products, each after what it names.
SyncedEntity subscriptionTypeSync()
{
    return pulledOnly({"subscription_type", "Subscription Plan", "خطة اشتراك"}, PullPhaseId::MasterData, 60,
                      &pullTypes);
}

SyncedEntity customerSubscriptionSync()
{
    return pulledOnly({"subscription", "Subscription", "اشتراك"}, PullPhaseId::Products, 30, &pullSubscriptions);
}

SyncedEntity subscriptionInvoiceSync()
{
    return pulledOnly({"subscription_invoice", "Subscription Invoice", "فاتورة اشتراك", "receipt"},
                      PullPhaseId::Products, 40, &pullInvoices);
}
