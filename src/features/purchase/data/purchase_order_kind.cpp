/*
 * Describes the purchase order to the document code as one value: its tables, statuses and
 * requests, and a list of transitions that each pair a starting status and an action with a local
 * change (`moves`) and a request body (`payload`). Those functions work on the connection and row
 * they are handed and open no transaction themselves. The invoicing rule is kept twice, in
 * invoiceable() and in the invoice transitions, so a status added to one has to be weighed for the
 * other. refuse() only words a refusal; it does not decide whether one is due.
 */
#include "features/purchase/data/purchase_order_kind.h"

#include "core/db/database.h"
#include "core/db/number_sequence.h"
#include "core/db/sql_builder.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/purchase_orders_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_number.h"
#include "core/documents/status_texts.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/purchase/data/purchase_order_pulls.h"
#include "features/purchase/data/purchase_order_validation_exception.h"

#include <nlohmann/json.hpp>

namespace {

// The server's id as the server wrote it: a number when it reads as one.
nlohmann::ordered_json idJson(const QString &id)
{
    // The whole text has to parse: "42" gives the JSON number 42, while an id with letters or
    // dashes fails and stays a string.
    bool isNumber = false;
    const qint64 number = id.toLongLong(&isNumber);
    return isNumber ? nlohmann::ordered_json(number) : nlohmann::ordered_json(id.toStdString());
}

// {"id": the order}: its server id, or its local id, which the push replaces once the
// creation has been answered.
QString statusRequest(db::Connection &, const DocumentRow &row)
{
    // The inner pair of braces is a key and its value, so the library builds an object here, not
    // an array.
    return QString::fromStdString(nlohmann::ordered_json{{"id", idJson(row.pathId())}}.dump());
}

// Unlike statusRequest, the id goes as text even when it is numeric: order 42 gives
// {"server_id":"42"}.
QString deletionRequest(db::Connection &, const DocumentRow &row)
{
    return QString::fromStdString(nlohmann::ordered_json{{"server_id", row.pathId().toStdString()}}.dump());
}

// Takes the time from the row, not from a clock, so the order and the products changed by
// receive() in the same step carry the same time. The status is not set here.
void touch(db::Connection &connection, const DocumentRow &row)
{
    PurchaseOrdersCompanion changed;
    changed.updatedAt = row.at;
    connection.updateRowById(PurchaseOrdersTable::instance(), row.id, changed);
}

// Every line counts as received in full, and its stock arrives in base units: the line's
// unit quantity when it has one (2 boxes of 12 are 24), else its quantity times its
// conversion factor (none: 1).
void receive(db::Connection &connection, const DocumentRow &row)
{
    // Each run adds the whole order to the stock again, so it must run once per order; the
    // transitions that use it start from statuses before received and end there.
    touch(connection, row);
    // SUM joins several lines of one product: stock 5, a line with unit quantity 24 and a line of
    // 3 with no factor give 5 + 27 = 32. The WHERE limits the update to products on the order;
    // without it the sum for every other product would be NULL and so would its new quantity.
    // `synced = 0` marks the changed products as not yet synced.
    connection.rawUpdate(
        QStringLiteral("UPDATE products SET quantity = quantity + (SELECT SUM(COALESCE(i.unit_quantity, "
                       "i.quantity * COALESCE(i.conversion_factor, 1))) "
                       "FROM purchase_order_items i WHERE i.purchase_order_id = ?1 AND i.product_id = products.id), "
                       "synced = 0, updated_at = ?2 "
                       "WHERE id IN (SELECT product_id FROM purchase_order_items WHERE purchase_order_id = ?1)"),
        db::sqlValues(row.id, row.at), {QString::fromLatin1(ProductsSchema::name.data())});
    // Set, not added, and in the line's own quantity: 2 boxes of 12 are recorded as 2 received,
    // though the stock rose by 24.
    connection.rawUpdate(QStringLiteral("UPDATE purchase_order_items SET received_quantity = quantity, synced = 0 "
                                        "WHERE purchase_order_id = ?"),
                         db::sqlValues(row.id), {QString::fromLatin1(PurchaseOrderItemsSchema::name.data())});
}

} // namespace

// With 12 as the highest stored number this gives PO-0013. No counter is kept, so the number is
// taken only once its order is stored: two calls before that give the same one.
QString purchaseorders::nextNumber(db::Connection &connection)
{
    return documentnumber::next(numbers().prefix, numbersequence::highest(connection, numbers()), 4);
}

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// search for the highest number, nextNumber() and the kind's prefix all read it, which keeps them
// in step.
const numbersequence::Column &purchaseorders::numbers()
{
    static const numbersequence::Column numbers{.table = PurchaseOrdersTable::instance().tableName(),
                                                .column = PurchaseOrdersTable::instance().poNumber.name(),
                                                .prefix = QStringLiteral("PO-"),
                                                .form = numbersequence::Form::AfterPrefix};
    return numbers;
}

void purchaseorders::refuse(const QString &action, const std::optional<QString> &status)
{
    // Has to come first: a missing order is reported as such whatever the action, and the invoice
    // message below reads *status.
    if (!status)
        throw PurchaseOrderValidationException(QStringLiteral("Purchase order not found"));
    if (action == approveAction)
        throw PurchaseOrderValidationException(QStringLiteral("Only draft purchase orders can be approved"));
    if (action == receiveAction)
        throw PurchaseOrderValidationException(
            QStringLiteral("Only approved purchase orders can be marked as received"));
    // The one refusal of another type, as invoicing reports its refusals by
    // PurchaseInvoiceException; a cancelled order ends the message with "cancelled".
    if (action == invoiceAction)
        throw PurchaseInvoiceException(
            QStringLiteral("Only approved/sent Purchase Orders can be invoiced. Current status: ") + *status);
    if (action == cancelAction)
        throw PurchaseOrderValidationException(
            QStringLiteral("Only draft or approved purchase orders can be cancelled"));
    if (action == updateAction)
        throw PurchaseOrderValidationException(QStringLiteral("Only draft purchase orders can be updated"));
    // Reached by deleteAction and by any action not named above, so a new action needs its own
    // branch before this one to get its own message.
    throw PurchaseOrderValidationException(QStringLiteral("Only draft purchase orders can be deleted"));
}

bool purchaseorders::invoiceable(const QString &status, const QString &invoiceStatus)
{
    // Checked before the status, because a received order passes the test below: received with
    // "no" can be invoiced, received with "invoiced" cannot. Draft and cancelled orders fail
    // either way.
    if (invoiceStatus == invoiced)
        return false;
    return status == approved || status == received || status == QLatin1StringView("sent")
        || status == QLatin1StringView("partial");
}

DocumentKind purchaseorders::kind()
{
    // Receives the goods as part of invoicing, with the same `moves`, path and request as a plain
    // receipt. There is no such transition from received, since that order's stock was raised
    // already and a second run would double it. It has no label or question of its own.
    const auto invoiceFrom = [](const QString &from) {
        return DocumentTransition{.from = from,
                                  .action = invoiceAction,
                                  .to = received,
                                  .path = approvePath,
                                  .moves = receive,
                                  .payload = statusRequest};
    };
    // Shared by draft and approved. Neither status has raised any stock, so there is nothing to
    // take back and touch() is enough.
    const auto cancelFrom = [](const QString &from) {
        return DocumentTransition{
            .from = from,
            .action = cancelAction,
            .to = cancelled,
            .path = cancelPath,
            .label = {QStringLiteral("Cancel"), QStringLiteral("إلغاء")},
            .confirmTitle = {QStringLiteral("Cancel Purchase Order"), QStringLiteral("إلغاء أمر الشراء")},
            .confirmText = {QStringLiteral("Are you sure you want to cancel this purchase order?"),
                            QStringLiteral("هل أنت متأكد من إلغاء أمر الشراء هذا؟")},
            .done = {QStringLiteral("Purchase order cancelled"), QStringLiteral("تم إلغاء أمر الشراء")},
            .destructive = true,
            .moves = touch,
            .payload = statusRequest};
    };
    // An action can appear several times, once per starting status; a pair that is not listed,
    // such as cancelling a received order, has no transition. Approving and receiving send the
    // same request to the same path and differ on the device only in `moves`: touch() for the
    // first, receive() for the second. Deletion names no target status and no `moves`, and is the
    // only transition with its own operation and method.
    return DocumentKind{
        .name = kindName,
        .label = {QStringLiteral("Purchase Order"), QStringLiteral("أمر شراء")},
        .icon = QStringLiteral("longReceipt"),
        .tables = {.header = PurchaseOrdersSchema::name,
                   .lines = PurchaseOrderItemsSchema::name,
                   .linesParent = "purchase_order_id",
                   .number = "po_number",
                   .newest = "date"},
        .initialStatus = draft,
        .numberPrefix = numbers().prefix,
        .nextNumber = [](db::Connection &connection, const QString &) { return nextNumber(connection); },
        .endpoint = storePath,
        .sendsAtOnce = true,
        .statuses = {{draft, statustext::draft, statushue::amber},
                     {approved, statustext::approved, statushue::blue},
                     {received, statustext::delivered, statushue::green},
                     {cancelled, statustext::cancelled, statushue::red}},
        .statusPalette = StatusPalette::Solid,
        .transitions =
            {{.from = draft,
              .action = approveAction,
              .to = approved,
              .path = approvePath,
              .label = {QStringLiteral("Approve"), QStringLiteral("اعتماد")},
              .confirmTitle = {QStringLiteral("Approve Purchase Order"), QStringLiteral("اعتماد أمر الشراء")},
              .confirmText = {QStringLiteral("Are you sure you want to approve this purchase order?"),
                              QStringLiteral("هل أنت متأكد من اعتماد أمر الشراء هذا؟")},
              .confirmLabel = {QStringLiteral("Approve"), QStringLiteral("اعتماد")},
              .done = {QStringLiteral("Purchase order approved successfully"),
                       QStringLiteral("تم اعتماد أمر الشراء بنجاح")},
              .confirmColour = approvalColour,
              .moves = touch,
              .payload = statusRequest},
             {.from = approved,
              .action = receiveAction,
              .to = received,
              .path = approvePath,
              .label = {QStringLiteral("Mark as Received"), QStringLiteral("تأكيد الاستلام")},
              .confirmTitle = {QStringLiteral("Mark as Received"), QStringLiteral("تأكيد الاستلام")},
              .confirmText = {QStringLiteral("Are you sure you want to mark this purchase order as received? "
                                             "Stock will be updated accordingly."),
                              QStringLiteral("هل أنت متأكد من تأكيد استلام أمر الشراء هذا؟ سيتم تحديث "
                                             "المخزون وفقاً لذلك.")},
              .confirmLabel = {QStringLiteral("Confirm"), QStringLiteral("تأكيد")},
              .done = {QStringLiteral("Purchase order marked as received"),
                       QStringLiteral("تم تأكيد استلام أمر الشراء")},
              .moves = receive,
              .payload = statusRequest},
             invoiceFrom(approved),
             invoiceFrom(QStringLiteral("sent")),
             invoiceFrom(QStringLiteral("partial")),
             cancelFrom(draft),
             cancelFrom(approved),
             {.from = draft,
              .action = deleteAction,
              .operation = QStringLiteral("delete"),
              .method = QStringLiteral("DELETE"),
              .path = orderPath,
              .label = {QStringLiteral("Delete"), QStringLiteral("حذف")},
              .confirmTitle = {QStringLiteral("Delete Purchase Order"), QStringLiteral("حذف أمر الشراء")},
              .confirmText = {QStringLiteral("Are you sure you want to delete this purchase order? This "
                                             "action cannot be undone."),
                              QStringLiteral("هل أنت متأكد من حذف أمر الشراء هذا؟ لا يمكن التراجع عن هذا "
                                             "الإجراء.")},
              .done = {QStringLiteral("Purchase order deleted"), QStringLiteral("تم حذف أمر الشراء")},
              .destructive = true,
              .payload = deletionRequest}},
        .refuse = refuse,
        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::Orders,
                                            .order = 20,
                                            .changeKey = QStringLiteral("purchase_orders"),
                                            .run = &pullPurchaseOrders},
                 .deletionType = QStringLiteral("purchase_orders"),
                 // A settled creation also marks its lines synced.
                 .writeBack = {.linesTable = PurchaseOrderItemsSchema::name, .linesParentColumn = "purchase_order_id"},
                 // The invoice names its order, by its local id until the order has been created.
                 .referenceKeys = {"purchase_order_id"},
                 // Its approve and cancel requests name it as {"id": 3} (statusRequest).
                 .ownIdAsNumber = true,
                 .answerIds = {{"purchase_order", "id"}, {"id"}, {"purchase_order_id"}}}};
}
