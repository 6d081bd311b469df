/*
 * Describes the stock take to the shared document code: how it is numbered, shown, completed,
 * cancelled, removed and synced. kind() gathers table names, statuses and transitions and plugs in
 * the callbacks defined before it. Completing uses requireCounted as its check and completion as
 * its body, and both read the stored lines through itemsOf; cancelling and removing send only an
 * id and a status. refuse turns a step the take's status does not allow into an exception with a
 * reason.
 */
#include "features/stock_take/data/stock_take_kind.h"

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/stock_takes_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_number.h"
#include "core/documents/status_texts.h"
#include "core/sync/payload_id_resolver.h"
#include "core/sync/sync_write_back.h"
#include "core/theme/material_hues.h"
#include "core/utils/payload_writer.h"
#include "features/stock_take/data/stock_take_pull.h"
#include "features/stock_take/data/stock_take_validation_exception.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using Reason = StockTakeValidationException::Reason;

namespace {

const StockTakeItemsTable &items()
{
    return StockTakeItemsTable::instance();
}

const QString statusPath = QStringLiteral("/stock-take/complete");

// The server ids of the take's products that have one, by local product id.
QHash<QString, QString> productServerIds(db::Connection &connection, const QString &takeId)
{
    QHash<QString, QString> ids;
    // The inner join drops lines whose product is not on the device, and the filter drops products
    // without a server id, so both values dereferenced below are present. completion falls back to
    // the line's own product id for the ones left out.
    const auto rows = connection.selectOnly(items())
                          .addColumns(items().productId, ProductsTable::instance().serverId)
                          .joinWithoutColumns(db::innerJoin(ProductsTable::instance(),
                                                            ProductsTable::instance().id.equals(items().productId)))
                          .where(items().stockTakeId.equals(takeId) && ProductsTable::instance().serverId.isNotNull())
                          .get();
    for (const db::TypedResult &row : rows)
        ids.insert(*row.read(items().productId), *row.read(ProductsTable::instance().serverId));
    return ids;
}

// Completions, cancellations and removals share the endpoint: the status tells them apart
// (the server is told a removed take is cancelled).
QString statusRequest(const DocumentRow &row, const QString &status)
{
    // Without a server id the take goes by its local id, so a step queued before the creation is
    // answered still names its take.
    return PayloadWriter()
        .json("id", PayloadIdResolver::wireValueOr(row.serverId, row.id))
        .text("status", status)
        .toText();
}

// Never returns: it picks the reason from the attempted action and the take's current status,
// where no status means the take was not found. The reasons mirror the `from` and `except` values
// of the transitions in kind(), so a change there needs a matching change here.
[[noreturn]] void refuse(const QString &action, const std::optional<QString> &status)
{
    if (!status)
        throw StockTakeValidationException(Reason::NotFound);
    if (action == stocktakekind::completeAction)
        throw StockTakeValidationException(Reason::CompleteNotInProgress);
    // Cancelling is ruled out only from completed and cancelled, so a status other than completed
    // is reported as already cancelled.
    if (action == stocktakekind::cancelAction)
        throw StockTakeValidationException(*status == stocktakekind::completed ? Reason::CancelCompleted
                                                                               : Reason::CancelCancelled);
    // What is left is removal, which only a completed take rules out.
    throw StockTakeValidationException(Reason::DeleteCompleted);
}

// Completing changes no product quantity here: the server applies the counts and the
// product pull brings the new quantities. Every item must be counted first.
void requireCounted(db::Connection &connection, const DocumentRow &row)
{
    const QList<StockTakeItem> takeItems = stocktakekind::itemsOf(connection, row.id);
    // Checked on its own because a take without lines has nothing uncounted and would pass the
    // test below.
    if (takeItems.isEmpty())
        throw StockTakeValidationException(Reason::CompleteWithoutItems);
    // An item holds completion back only when the system expects stock and the count is still zero
    // or less. With system and counted quantities of 5 and 0, 0 and 0, and 4 and 4, only the first
    // is uncounted, so the exception carries 1.
    const qint64 uncounted = std::count_if(takeItems.begin(), takeItems.end(), [](const StockTakeItem &item) {
        return item.countedQuantity <= 0 && item.systemQuantity > 0;
    });
    if (uncounted > 0)
        throw StockTakeValidationException(Reason::CompleteWithUncounted, uncounted);
}

// Every count, each product by its server id once it has one, else by its local id (the
// push resolves it).
QString completion(db::Connection &connection, const DocumentRow &row)
{
    // Read once before the loop, so the lines need no product query each.
    const QHash<QString, QString> serverIds = productServerIds(connection, row.id);
    ordered_json itemList = ordered_json::array();
    for (const StockTakeItem &item : stocktakekind::itemsOf(connection, row.id)) {
        // The variance goes out as stored, not worked out again, so whatever writes a count must
        // write its variance with it, as updateItemCount does.
        itemList.push_back(PayloadWriter()
                               .text("product_id", serverIds.value(item.productId, item.productId))
                               .number("system_quantity", item.systemQuantity)
                               .number("counted_quantity", item.countedQuantity)
                               .number("variance", item.variance)
                               .toJson());
    }
    return PayloadWriter()
        .json("id", PayloadIdResolver::wireValueOr(row.serverId, row.id))
        .text("status", stocktakekind::completed)
        .json("items", std::move(itemList))
        .toText();
}

} // namespace

QList<StockTakeItem> stocktakekind::itemsOf(db::Connection &connection, const QString &takeId)
{
    return connection.select(items())
        .where(items().stockTakeId.equals(takeId))
        .orderBy({items().productName.asc()})
        .get();
}

QString stocktakekind::nextReference(const QStringList &references)
{
    // Not anchored, so a prefix before "ST-" does no harm: "A-ST-0042" gives 42. Static, so the
    // pattern is built once.
    static const QRegularExpression number(QStringLiteral("ST-([0-9]+)"));
    qint64 highest = 0;
    for (const QString &reference : references) {
        const QRegularExpressionMatch match = number.match(reference);
        if (!match.hasMatch())
            continue;
        bool fits = false;
        // Digits too long for 64 bits clear `fits`, and the reference is passed over rather than
        // spoiling the maximum.
        const qint64 value = match.capturedView(1).toLongLong(&fits);
        if (fits)
            highest = std::max(highest, value);
    }
    // "ST-0007", "ST-0012" and "other" leave 12 as the highest and give "ST-0013"; with no usable
    // reference the highest stays 0 and the result is "ST-0001".
    return documentnumber::next(QStringLiteral("ST-"), highest, 4);
}

DocumentKind stocktakekind::kind()
{
    // Where a creation's answer names the take besides "id".
    const std::vector<SyncedEntity::AnswerId> answerIds{{"stock_take_id"}, {"stock_take", "id"}};
    // In the transitions below an empty `from` stands for any status, narrowed by `except`.
    // Removal names an operation instead of a `to` status, and its body still reports the take as
    // cancelled. `answerIds` is used twice, for reading a creation's answer and for its
    // write-back, so both look for the id in the same places.
    return DocumentKind{
        .name = name,
        .label = {QStringLiteral("Stock Take"), QStringLiteral("جرد")},
        .icon = QStringLiteral("factCheck"),
        .tables = {.header = StockTakesSchema::name,
                   .lines = StockTakeItemsSchema::name,
                   .linesParent = StockTakeItemsSchema::columns[StockTakeItemsSchema::Index::stockTakeId].name,
                   .number = StockTakesSchema::columns[StockTakesSchema::Index::reference].name,
                   .newest = StockTakesSchema::columns[StockTakesSchema::Index::date].name},
        .initialStatus = inProgress,
        .numberPrefix = QStringLiteral("ST-"),
        .nextNumber =
            [](db::Connection &connection, const QString &) {
                // All references are read and compared as numbers, because as text "ST-9999" sorts
                // after "ST-10000". A row without a reference adds an empty string, which matches
                // nothing.
                QStringList references;
                const StockTakesTable &takes = StockTakesTable::instance();
                for (const db::TypedResult &row : connection.selectOnly(takes).addColumns(takes.reference).get())
                    references.append(row.read(takes.reference).value_or(QString()));
                return nextReference(references);
            },
        .endpoint = QStringLiteral("/stock-take/store"),
        // The list filters on the three a take reaches once started.
        .statuses = {{QStringLiteral("draft"), statustext::draft, materialHue(u"grey").base, QStringLiteral("noteEdit"),
                      false},
                     {inProgress,
                      {QStringLiteral("In Progress"), QStringLiteral("قيد التنفيذ")},
                      materialHue(u"blue").base,
                      QStringLiteral("pendingActions")},
                     {completed, statustext::completed, materialHue(u"green").base, QStringLiteral("checkCircle")},
                     {cancelled, statustext::cancelled, materialHue(u"red").base, QStringLiteral("cancel")}},
        .otherStatus = {.colour = materialHue(u"grey").base, .icon = QStringLiteral("inventory")},
        .statusPalette = StatusPalette::MaterialTint,
        // A take may be cancelled from any status but completed and cancelled (a pulled one
        // included), and removed from any but completed.
        .transitions =
            {{.from = inProgress,
              .action = completeAction,
              .to = completed,
              .path = statusPath,
              .label = {QStringLiteral("Complete"), QStringLiteral("إكمال")},
              .moves = requireCounted,
              .payload = completion},
             {.from = QString(),
              .except = {completed, cancelled},
              .action = cancelAction,
              .to = cancelled,
              .path = statusPath,
              .label = {QStringLiteral("Cancel"), QStringLiteral("إلغاء")},
              .destructive = true,
              .payload = [](db::Connection &, const DocumentRow &row) { return statusRequest(row, cancelled); }},
             {.from = QString(),
              .except = {completed},
              .action = deleteAction,
              .operation = QStringLiteral("delete"),
              .path = statusPath,
              .label = {QStringLiteral("Delete"), QStringLiteral("حذف")},
              .destructive = true,
              .payload = [](db::Connection &, const DocumentRow &row) { return statusRequest(row, cancelled); }}},
        .refuse = refuse,
        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders,
                                            .order = 30,
                                            .changeKey = QStringLiteral("stock_takes"),
                                            .run = &pullStockTakes},
                 .deletionType = QStringLiteral("stock_takes"),
                 .answerIds = answerIds,
                 // One deleted while its creation was being sent queued its cancellation under the local id.
                 .answerWrite = SyncWriteBack::renamingWhenGone(StockTakesSchema::name, name, answerIds)}};
}
