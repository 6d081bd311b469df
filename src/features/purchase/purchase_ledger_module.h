#pragma once

#include <memory>

class AppScope;
class PurchaseInvoiceService;
class SupplierDuesRepository;
class SupplierPaymentRepository;

// Purchasing's side of the ledger in the container: purchase invoices, supplier dues and
// supplier payments, each made at first use. All book through the voucher engine's writer.
class PurchaseLedgerModule
{
public:
    explicit PurchaseLedgerModule(AppScope &scope);
    ~PurchaseLedgerModule();

    PurchaseInvoiceService &invoices();
    SupplierDuesRepository &dues();
    SupplierPaymentRepository &payments();

private:
    AppScope &m_scope;
    std::unique_ptr<PurchaseInvoiceService> m_invoices;
    std::unique_ptr<SupplierDuesRepository> m_dues;
    std::unique_ptr<SupplierPaymentRepository> m_payments;
};
