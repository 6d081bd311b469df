#pragma once

#include "core/db/database.h"
#include "core/db/tables/stock_takes_table.h"
#include "features/stock_take/data/stock_take_kind.h"
#include "features/stock_take/data/stock_take_validation_exception.h"

#include <memory>
#include <optional>

class DocumentWriter;
class SyncQueueDao;

// Stock takes: a header and one item per product in scope, counted and then completed or
// cancelled (the kind's steps, run by its document writer: StockTakeModule::writer()). Completing changes no product
// quantity here: the server applies the counts and the product pull brings the new quantities. Every change is queued
// for the server.
class StockTakeRepository
{
public:
    static inline const QString countEntityType = QStringLiteral("stock_take_count");

    // Scope types: every active product, one category's, or listed products'.
    static inline const QString fullScope = QStringLiteral("full");
    static inline const QString categoryScope = QStringLiteral("category");
    static inline const QString productScope = QStringLiteral("product");

    StockTakeRepository(AppDatabase &database, SyncQueueDao &queue, DocumentWriter &writer);

    // The ids of a product scope value: split at ",", trimmed, empty parts dropped.
    static QStringList productScopeIds(const QString &scopeValue);

    // "ST-" and the highest number of any stored reference plus one, at least four digits
    // ("ST-0013" after "ST-0012", "ST-10000" after "ST-9999"): the kind's next number.
    QCoro::Task<QString> getNextReference();
    // A take in progress with one item per active product in scope, by name, and its
    // creation queued; gives the take's local id. `scopeValue` is the category id for the
    // category scope and product ids joined with "," for the product scope; any other
    // scope type counts every active product.
    QCoro::Task<QString> create(QDateTime date, std::optional<QString> notes, QString reference, QString scopeType,
                                std::optional<QString> scopeValue);
    // Stores the count and its variance; queued only once the take has a server id. An
    // unknown item is ignored; a take with a refused change is refused
    // (DocumentChangeRefusedException), storing nothing.
    QCoro::Task<> updateItemCount(QString itemId, double countedQuantity);
    QCoro::Task<std::optional<StockTake>> getById(QString id);
    // The take's items by product name.
    QCoro::Task<QList<StockTakeItem>> getItems(QString id);

    // The take's items by product name.
    db::SelectStatement<StockTakeItemsTable, AppDatabase> selectItems(const QString &id);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    DocumentWriter &m_writer;
};
