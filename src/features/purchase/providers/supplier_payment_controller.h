#pragma once

#include "core/providers/module_of.h"
#include "features/vouchers/providers/quick_voucher_controller.h"

class PurchaseLedgerModule;
class SupplierPaymentRepository;

// The supplier payment form: a quick payment whose counter side is always accounts payable
// and whose supplier (the voucher's contact) is required. The main cash account is chosen
// once found; Save is possible with a supplier, a payment account and an amount above 0;
// the payment is booked by SupplierPaymentRepository (approved at once only when asked)
// and told by savedVoucher(id). A failed save keeps every input.
class SupplierPaymentController : public QuickVoucherController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SupplierPaymentController(QObject *parent = nullptr);
    SupplierPaymentController(SupplierPaymentRepository &payments, VoucherRepository &vouchers,
                              DefaultAccounts &defaults, QDateTime now, QObject *parent);

    bool canSave() const override;

protected:
    QCoro::Task<> saveTask() override;

private:
    SupplierPaymentRepository &payments() const;

    // The payments given; else those of the module, known once QML has begun making the form.
    SupplierPaymentRepository *m_payments = nullptr;
    ModuleOf<PurchaseLedgerModule> m_ledger;
};
