#pragma once

#include "features/vouchers/providers/quick_voucher_controller.h"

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
    SupplierPaymentRepository &m_payments;
};
