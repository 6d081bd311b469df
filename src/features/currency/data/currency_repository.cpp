/*
 * Holds the currency list in memory and writes new currencies and new rates through to the table
 * and the sync queue. The constructor starts loadInitial, which fills the list from the table, or
 * through loadFromCache when no rows come back. After that, a server list or a change builds a
 * complete new list and hands it to publish, which swaps it in and signals. add and updateRate
 * publish first and then write the row and its queue entry in one transaction, while update and
 * remove stop at the list.
 */
#include "features/currency/data/currency_repository.h"

#include "core/db/database.h"
#include "core/db/tables/currencies_table.h"
#include "core/storage/preferences.h"
#include "core/sync/queued_record.h"
#include "core/utils/clock.h"
#include "core/utils/ids.h"
#include "core/utils/payload_writer.h"
#include "features/currency/data/server_currency.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcCurrencyRepository, "ledrova.currency")

namespace {

constexpr queuedrecord::Route createRoute{"create", "/currency/store", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/currency/update", "POST"};
const QString entityType = QStringLiteral("currency");

const CurrenciesTable &currencyTable()
{
    return CurrenciesTable::instance();
}

// The single history entry pairs the rate the row has now with the row's creation time, not with
// the moment that rate was set.
CurrencyItem fromRow(const Currency &row)
{
    return CurrencyItem{.id = row.id,
                        .serverId = row.serverId.value_or(QString()),
                        .code = row.currencyCode,
                        .name = row.name,
                        .nameAr = row.nameAr,
                        .symbol = row.currencySymbol,
                        .exchangeRate = row.exchangeRate,
                        .isBase = row.isBase,
                        .decimalPlaces = int(row.decimalPlaces),
                        .isActive = row.active,
                        .createdAt = row.createdAt,
                        .history = {{row.exchangeRate, row.createdAt}}};
}

// Gives the item a fresh local id, so an id held from before a server list finds nothing
// afterwards. Base here means flaggedBase or defaultTrue, while the pull stores flaggedBase alone
// in the table, so the same currency can be base in a list from the server and not in one read
// from the table.
CurrencyItem fromServer(const nlohmann::ordered_json &item, const QDateTime &now)
{
    if (!item.is_object())
        throw std::invalid_argument("a currency item is not a JSON object");
    const ServerCurrency read = ServerCurrency::read(item);
    return CurrencyItem{.id = newId(),
                        .serverId = read.serverId.value_or(QString()),
                        .code = read.code,
                        .name = read.name,
                        .nameAr = read.nameAr,
                        .symbol = read.symbol,
                        .exchangeRate = read.exchangeRate,
                        .isBase = read.flaggedBase || read.defaultTrue,
                        .decimalPlaces = int(read.decimalPlaces),
                        .isActive = read.active,
                        .createdAt = now,
                        .history = {{read.exchangeRate, now}}};
}

// The currency as stored, in the server's key order; the Arabic name only when it has one.
PayloadWriter &writeCurrency(PayloadWriter &payload, const Currency &row)
{
    payload.text("currency_code", row.currencyCode)
        .text("currency_symbol", row.currencySymbol)
        .number("exchange_rate", row.exchangeRate)
        .text("name", row.name);
    if (row.nameAr)
        payload.text("name_ar", row.nameAr);
    return payload.integer("decimal_places", row.decimalPlaces);
}

std::optional<Currency> rowById(db::Connection &connection, const QString &id)
{
    return connection.select(currencyTable()).where(currencyTable().id.equals(id)).getSingleOrNull();
}

// The row of a listed currency: by its id when the list came from the table or the item was
// added here; a list the pull handed over has ids of its own, so then by the server's id.
std::optional<Currency> listedRow(db::Connection &connection, const QString &id, const QString &serverId)
{
    if (std::optional<Currency> row = rowById(connection, id))
        return row;
    // A currency the server has not numbered yet has no second key to look by.
    if (serverId.isEmpty())
        return std::nullopt;
    const QList<Currency> rows =
        connection.select(currencyTable()).where(currencyTable().serverId.equals(serverId)).limit(1).get();
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

} // namespace

CurrencyRepository::CurrencyRepository(AppDatabase *database, SyncQueueDao *queue, Preferences &preferences,
                                       std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_queue(queue),
    m_preferences(preferences),
    m_clock(std::move(clock))
{
    // The task is not awaited: the load runs up to its first suspension here and finishes on its
    // own later. Without a database nothing suspends, so the kept copy is already in the list when
    // the constructor returns.
    loadInitial();
}

// The order of the list decides between several base currencies. The pointer goes into
// m_currencies and must not be kept across a publish.
const CurrencyItem *CurrencyRepository::firstBase() const
{
    for (const CurrencyItem &item : m_currencies) {
        if (item.isBase)
            return &item;
    }
    return nullptr;
}

QString CurrencyRepository::baseSymbol() const
{
    const CurrencyItem *base = firstBase();
    return base ? base->symbol : QString();
}

QString CurrencyRepository::baseCode() const
{
    const CurrencyItem *base = firstBase();
    return base ? base->code : QString();
}

// The pointer goes into m_currencies, so copy what is needed from it before calling anything that
// publishes, such as update or updateRate.
const CurrencyItem *CurrencyRepository::find(const QString &id) const
{
    for (const CurrencyItem &item : m_currencies) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

// Reads the table once and yields to any server list that arrived while the read was waiting. A
// failed read leaves rows empty and so takes the same way as an empty table, to the kept copy.
QCoro::Task<> CurrencyRepository::loadInitial()
{
    // The repository may be destroyed while the read is suspended, so after the co_await no member
    // may be touched before this pointer has been checked.
    const QPointer<CurrencyRepository> self(this);
    QList<Currency> rows;
    if (m_database) {
        try {
            QCoro::Task<QList<Currency>> reading = m_database->select(currencyTable()).get();
            rows = co_await std::move(reading);
        } catch (const std::exception &error) {
            // The kept copy stands in for a table that cannot be read.
            qCWarning(lcCurrencyRepository).noquote()
                << "CurrencyRepository: reading the table failed:" << error.what();
        }
    }
    // A list the pull handed over meanwhile is newer than the table as read.
    if (!self || m_loadedFromServer)
        co_return;
    if (rows.isEmpty()) {
        loadFromCache();
        co_return;
    }
    QList<CurrencyItem> items;
    items.reserve(rows.size());
    for (const Currency &row : std::as_const(rows))
        items.append(fromRow(row));
    publish(std::move(items));
}

// Feeds the kept text through loadFromServer, so the items are read exactly as a fresh answer
// would be, with new ids, and the copy is written back. An empty preference, text that does not
// parse, a value that is no array or an element that is no object leaves the list as it was.
void CurrencyRepository::loadFromCache()
{
    const QString cached = m_preferences.text(cacheKey);
    if (cached.isEmpty())
        return;
    try {
        const nlohmann::ordered_json decoded = nlohmann::ordered_json::parse(cached.toStdString());
        if (!decoded.is_array())
            return;
        loadFromServer(QList<nlohmann::ordered_json>(decoded.begin(), decoded.end()));
    } catch (const std::exception &error) {
        qCWarning(lcCurrencyRepository).noquote() << "CurrencyRepository: the kept copy is unusable:" << error.what();
    }
}

void CurrencyRepository::loadFromServer(const QList<Json> &items)
{
    const QDateTime now = m_clock->now();
    QList<CurrencyItem> list;
    list.reserve(items.size());
    // The items are all converted into a local list before any member changes; an exception from
    // fromServer therefore leaves the list, the flag and the kept copy alone.
    for (const Json &item : items)
        list.append(fromServer(item, now));
    // Set before publish, so a slot that runs on the signal already finds the repository marked as
    // filled.
    m_loadedFromServer = true;
    publish(std::move(list));
    // The list is already published at this point, so a failure here must not reach the caller:
    // dump() throws, for one, on text that is not valid UTF-8.
    try {
        Json raw = Json::array();
        for (const Json &item : items)
            raw.push_back(item);
        m_preferences.setText(cacheKey, QString::fromStdString(raw.dump()));
    } catch (const std::exception &error) {
        // Only a copy for a later start without rows.
        qCWarning(lcCurrencyRepository).noquote() << "CurrencyRepository: keeping the copy failed:" << error.what();
    }
}

// The parameters are taken by value because the coroutine can outlive the caller's arguments once
// it suspends at the transaction.
QCoro::Task<QString> CurrencyRepository::add(QString code, QString name, std::optional<QString> nameAr, QString symbol,
                                             double exchangeRate, int decimalPlaces)
{
    const QDateTime now = m_clock->now();
    CurrencyItem item{.id = newId(),
                      .serverId = QString(),
                      .code = code.toUpper(),
                      .name = std::move(name),
                      .nameAr = std::move(nameAr),
                      .symbol = std::move(symbol),
                      .exchangeRate = exchangeRate,
                      .isBase = false,
                      .decimalPlaces = decimalPlaces,
                      .isActive = true,
                      .createdAt = now,
                      .history = {{exchangeRate, now}}};
    QList<CurrencyItem> list = m_currencies;
    list.append(item);
    publish(std::move(list));
    if (m_database) {
        CurrenciesCompanion row = CurrenciesCompanion::insert(
            {.id = item.id, .currencyCode = item.code, .currencySymbol = item.symbol, .createdAt = now});
        row.name = item.name;
        row.nameAr = item.nameAr;
        row.exchangeRate = item.exchangeRate;
        row.decimalPlaces = item.decimalPlaces;
        row.country = QString();
        row.isBase = false;
        row.active = true;
        row.synced = false;
        // Row and queue entry share the transaction, so a failure of either leaves neither: no
        // currency is stored without its creation being queued, and none is queued without a row.
        QCoro::Task<> writing =
            m_database->transaction([queue = m_queue, row = std::move(row), id = item.id](db::Connection &c) {
                c.into(currencyTable()).insert(row);
                if (!queue)
                    return;
                PayloadWriter payload;
                payload.text("country", QString());
                // Reads the row back so the payload carries what the table holds. The row was
                // inserted just above in the same transaction, which is why the result is
                // dereferenced directly.
                writeCurrency(payload, *rowById(c, id));
                queuedrecord::enqueue(*queue, c, entityType, id, createRoute, payload.toText());
            });
        co_await std::move(writing);
    }
    co_return item.id;
}

// Works on a copy of the list and publishes it once after the loop, so a change that sets several
// fields raises a single signal, and an unknown id raises none. The change has run by the time
// this returns, which lets updateRate carry values out of its lambda.
template <typename Change> void CurrencyRepository::changeItem(const QString &id, Change change)
{
    QList<CurrencyItem> list = m_currencies;
    bool found = false;
    for (CurrencyItem &item : list) {
        if (item.id == id) {
            change(item);
            found = true;
        }
    }
    if (found)
        publish(std::move(list));
}

void CurrencyRepository::update(const QString &id, const QString &name, const std::optional<QString> &nameAr,
                                const QString &symbol, int decimalPlaces)
{
    // Neither the code nor the rate is touched here; the rate has its own path through updateRate,
    // which also stores and queues it.
    changeItem(id, [&](CurrencyItem &item) {
        item.name = name;
        if (nameAr)
            item.nameAr = nameAr;
        item.symbol = symbol;
        item.decimalPlaces = decimalPlaces;
    });
}

QCoro::Task<> CurrencyRepository::updateRate(QString id, double rate)
{
    const QDateTime now = m_clock->now();
    QString serverId;
    bool listed = false;
    // Besides changing the item, the lambda brings out its server id and the fact that it was
    // found; the transaction below needs the first to find the row, and an unlisted id ends the
    // method before any write.
    changeItem(id, [&](CurrencyItem &item) {
        item.exchangeRate = rate;
        item.history.append({rate, now});
        serverId = item.serverId;
        listed = true;
    });
    if (!listed || !m_database)
        co_return;
    QCoro::Task<> writing = m_database->transaction(
        [queue = m_queue, id = std::move(id), serverId = std::move(serverId), rate](db::Connection &c) {
            // The list's id and the row's id differ after a server list, so from here on the
            // update, the payload and the queue entry all use row->id.
            const std::optional<Currency> row = listedRow(c, id, serverId);
            if (!row)
                return;
            CurrenciesCompanion change;
            change.exchangeRate = rate;
            change.synced = false;
            c.updateRowById(currencyTable(), row->id, change);
            if (!queue)
                return;
            // The own id resolves to the server's once the creation has been answered.
            PayloadWriter payload;
            payload.text("id", row->id);
            // Read again after the update, so the payload has the new rate; the row fetched above
            // still holds the old one.
            writeCurrency(payload, *rowById(c, row->id));
            queuedrecord::enqueue(*queue, c, entityType, row->id, updateRoute, payload.toText());
        });
    co_await std::move(writing);
}

void CurrencyRepository::remove(const QString &id)
{
    // An unknown id and a base currency both return before publish, so nothing is signalled for
    // them.
    const CurrencyItem *item = find(id);
    if (!item || item->isBase)
        return;
    QList<CurrencyItem> list = m_currencies;
    list.removeIf([&id](const CurrencyItem &each) { return each.id == id; });
    publish(std::move(list));
}

// Goes into the base currency by multiplying and out of it by dividing. For example, 100 of a
// currency at 3.75 is 375 in the base, and turned into one at 0.5 it is 375 / 0.5 = 750.
double CurrencyRepository::convert(const QString &fromId, const QString &toId, double amount) const
{
    if (fromId == toId)
        return amount;
    const CurrencyItem *from = find(fromId);
    const CurrencyItem *to = find(toId);
    if (!from || !to)
        return 0.0;
    double result = amount;
    // A base item skips the step whatever rate it carries, so 375 of the base into a currency at
    // 3.75 is just 375 / 3.75 = 100.
    if (!from->isBase)
        result *= from->exchangeRate;
    if (!to->isBase)
        result /= to->exchangeRate;
    return result;
}

// The one place that replaces m_currencies. The new list is in position before the signal, so
// slots read the new state; pointers obtained from the list earlier may dangle from here on.
void CurrencyRepository::publish(QList<CurrencyItem> currencies)
{
    m_currencies = std::move(currencies);
    Q_EMIT currenciesChanged();
}
