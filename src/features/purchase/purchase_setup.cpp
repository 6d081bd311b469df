// What the purchase feature registers with the container (see app/feature_setups.h):
// purchase orders, purchase invoices and supplier payments as document kinds, the goods
// received notes' pull, and the fetches of the server's purchase invoices and supplier
// payments. Purchase orders are numbered and booked by the server one by one: never batched.

#include "core/db/tables/purchase_orders_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "core/sync/synced_entity.h"
#include "features/purchase/data/purchase_document_fetches.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/purchase/data/purchase_ledger_kinds.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_pulls.h"
#include "features/vouchers/data/voucher_kind.h"

void setUpPurchase(AppScope &scope)
{
    scope.documents().add(purchaseorders::kind());
    scope.documents().add(purchaseledgerkinds::invoice());
    scope.documents().add(purchaseledgerkinds::payment());
    SyncedEntityRegistry &entities = scope.syncedEntities();
    entities.add({.name = QStringLiteral("grn"),
                  .labelEn = QStringLiteral("Goods Received Note"),
                  .labelAr = QStringLiteral("إشعار استلام بضاعة"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::Grn,
                                             .order = 10,
                                             .changeKey = QStringLiteral("goods_received_notes"),
                                             .run = &pullGoodsReceivedNotes}});
    // Invoices are booked by the server one by one: never batched.
    entities.add({.name = PurchaseInvoiceService::entityType,
                  .labelEn = QStringLiteral("Purchase Invoice"),
                  .labelAr = QStringLiteral("فاتورة مشتريات"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns,
                                             .order = 40,
                                             .changeKey = QStringLiteral("purchase_invoices"),
                                             .run = &purchasefetches::fetchPurchaseInvoices},
                  .batchable = false,
                  // Refused for good and withdrawn, what follows the invoice goes with it.
                  .takesBack =
                      [&documents = scope.documents()](db::Connection &connection, const QString &invoiceId,
                                                       const QString &payload) {
                          PurchaseInvoiceService::takeBackRefused(connection, *documents.find(voucherkind::entityType),
                                                                  invoiceId, payload);
                      },
                  .takesBackIn = {PurchaseOrdersSchema::name}});
    entities.add({.name = purchaseledgerkinds::paymentName,
                  .labelEn = QStringLiteral("Supplier Payment"),
                  .labelAr = QStringLiteral("دفعة مورد"),
                  .pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns,
                                             .order = 50,
                                             .changeKey = QStringLiteral("supplier_payments"),
                                             .run = &purchasefetches::fetchSupplierPayments}});
}
