/*
 * Makes purchasing's ledger services on demand from what the app scope supplies. Each accessor
 * checks its own pointer, creates the object on the first call and returns the same one
 * afterwards. Callers get references while the module keeps ownership, so a reference is good only
 * while the module lives.
 */
#include "features/purchase/purchase_ledger_module.h"

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/supplier_dues_repository.h"
#include "features/purchase/data/supplier_payment_repository.h"
#include "features/vouchers/data/voucher_kind.h"

PurchaseLedgerModule::PurchaseLedgerModule(AppScope &scope) : m_scope(scope) { }

// Defaulted here, where the service types are complete: the header only declares them, and
// unique_ptr needs the whole type to delete its object.
PurchaseLedgerModule::~PurchaseLedgerModule() = default;

PurchaseInvoiceService &PurchaseLedgerModule::invoices()
{
    // Both document writers, for vouchers and for purchase orders, are fetched at this first call,
    // not when the module is built.
    if (!m_invoices)
        m_invoices = std::make_unique<PurchaseInvoiceService>(
            m_scope.appDatabase(), m_scope.syncQueueDao(), m_scope.documents().writer(voucherkind::entityType),
            m_scope.documents().writer(purchaseorders::kindName), m_scope.sharedClock());
    return *m_invoices;
}

SupplierDuesRepository &PurchaseLedgerModule::dues()
{
    if (!m_dues)
        m_dues = std::make_unique<SupplierDuesRepository>(m_scope.appDatabase());
    return *m_dues;
}

SupplierPaymentRepository &PurchaseLedgerModule::payments()
{
    if (!m_payments)
        m_payments = std::make_unique<SupplierPaymentRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(),
                                                                 m_scope.documents().writer(voucherkind::entityType),
                                                                 m_scope.sharedClock());
    return *m_payments;
}
