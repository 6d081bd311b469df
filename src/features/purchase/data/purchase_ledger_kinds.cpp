/*
 * Gives the invoice list and the payment list their own colours for the same three voucher
 * statuses, as a fresh value on every call; the labels come from the shared status texts, so both
 * lists word a status alike.
 */
#include "features/purchase/data/purchase_ledger_kinds.h"

#include "core/documents/document_kind.h"
#include "core/documents/status_texts.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/vouchers/data/voucher_kind.h"

DocumentKind purchaseledgerkinds::invoice()
{
    // Reversed is written by member name because it also turns off `filters`, which the other two
    // entries leave at its default.
    return DocumentKind{.name = PurchaseInvoiceService::entityType,
                        .statuses = {{voucherkind::draft, statustext::draft, statushue::amber},
                                     {voucherkind::approved, statustext::approved, statushue::green},
                                     {.value = voucherkind::reversed,
                                      .label = statustext::reversed,
                                      .colour = statushue::red,
                                      .filters = false}},
                        .statusPalette = StatusPalette::ShadeTint,
                        .allStatuses = {QStringLiteral("All"), QStringLiteral("الكل")}};
}

DocumentKind purchaseledgerkinds::payment()
{
    // Sets no palette and no text for "all", so DocumentKind's defaults hold for both.
    return DocumentKind{.name = paymentName,
                        .statuses = {{voucherkind::draft, statustext::draft, statushue::slate},
                                     {voucherkind::approved, statustext::approved, statushue::blue},
                                     {voucherkind::reversed, statustext::reversed, statushue::red}},
                        .otherStatus = {.colour = statushue::amber}};
}
