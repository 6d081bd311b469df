#pragma once

#include "features/currency/data/currency_item.h"

#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <memory>
#include <nlohmann/json_fwd.hpp>

class AppDatabase;
class Clock;
class Preferences;
class SyncQueueDao;

// The shop's currencies as the screens see them: a list in memory, filled at creation from
// the `currencies` table, else from the copy of the last server answer kept in the
// preferences, and replaced whole by every whole list the currency pull receives (an
// answer to "updated since" is stored in the table only).
// Adding a currency and changing its rate are stored and queued for the server; edits and
// removals last until the next pull or restart, and so does the history of the rates (a
// list read from the table starts with the stored rate alone).
class CurrencyRepository : public QObject
{
    Q_OBJECT

public:
    using Json = nlohmann::ordered_json;

    // The preference holding the last raw list handed to loadFromServer, as JSON text.
    static inline const QString cacheKey = QStringLiteral("cached_currencies");

    // The database and the queue may be absent (then nothing is read from the table, and
    // add() stores and queues nothing). Starts the first load without waiting for it.
    CurrencyRepository(AppDatabase *database, SyncQueueDao *queue, Preferences &preferences,
                       std::shared_ptr<Clock> clock, QObject *parent = nullptr);

    // In display order.
    const QList<CurrencyItem> &currencies() const { return m_currencies; }
    // The symbol and the code of the first base currency, active or not; empty when there
    // is none.
    QString baseSymbol() const;
    QString baseCode() const;
    // The first item of that id; none when there is none.
    const CurrencyItem *find(const QString &id) const;

    // Replaces the whole list with the server's items, in their order (new ids, one-entry
    // histories), then keeps the raw list in the preferences. Throws when an item is no
    // JSON object; the list and the kept copy then stay as they were.
    void loadFromServer(const QList<Json> &items);

    // Appends a new currency (code upper-cased, never base) at once, then stores its row
    // and its queued creation (with the Arabic name when given) in one transaction; gives
    // its id. When the write fails the
    // item stays in the list and the error reaches the caller.
    QCoro::Task<QString> add(QString code, QString name, std::optional<QString> nameAr, QString symbol,
                             double exchangeRate, int decimalPlaces);
    // Memory only. A missing Arabic name keeps the one the currency has.
    void update(const QString &id, const QString &name, const std::optional<QString> &nameAr, const QString &symbol,
                int decimalPlaces);
    // The new rate joins the history, newest last, at once; then the currency's row takes it
    // and its change is queued, in one transaction (named by the local id, which the push
    // resolves once the creation has its server id). A currency without a row changes in
    // memory only; a failed write reaches the caller.
    QCoro::Task<> updateRate(QString id, double rate);
    // Memory only; a base currency stays.
    void remove(const QString &id);
    // The amount through the base currency (a base currency counts as rate 1), unrounded.
    // The same id gives the amount itself; an id not in the list gives 0.
    double convert(const QString &fromId, const QString &toId, double amount) const;

Q_SIGNALS:
    void currenciesChanged();

private:
    const CurrencyItem *firstBase() const;
    QCoro::Task<> loadInitial();
    void loadFromCache();
    void publish(QList<CurrencyItem> currencies);
    // The item of `id` changed by `change`; an unknown id changes nothing.
    template <typename Change> void changeItem(const QString &id, Change change);

    QPointer<AppDatabase> m_database;
    SyncQueueDao *m_queue;
    Preferences &m_preferences;
    std::shared_ptr<Clock> m_clock;
    QList<CurrencyItem> m_currencies;
    // Set by the first loadFromServer: a table read finishing later does not overwrite it.
    bool m_loadedFromServer = false;
};
