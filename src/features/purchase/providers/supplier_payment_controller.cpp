/*
 * Saves a supplier payment from the quick voucher form's fields through the purchase ledger. The
 * repository comes either from the module or from the constructor's argument, and payments() picks
 * between them. saveTask() wraps the booking in a task for runSave() and, when that succeeds,
 * announces the new voucher's id.
 */
#include "features/purchase/providers/supplier_payment_controller.h"

#include "core/utils/money.h"
#include "features/purchase/data/supplier_payment_repository.h"
#include "features/purchase/purchase_ledger_module.h"
#include "features/vouchers/providers/voucher_entry_facts.h"

#include <QPointer>

// Made by QML, which sets the voucher type once the base has its services; the payments are
// the module's.
SupplierPaymentController::SupplierPaymentController(QObject *parent) :
    QuickVoucherController(parent),
    m_ledger(ModuleOf<PurchaseLedgerModule>(), this)
{
}

SupplierPaymentController::SupplierPaymentController(SupplierPaymentRepository &payments, VoucherRepository &vouchers,
                                                     DefaultAccounts &defaults, QDateTime now, QObject *parent) :
    QuickVoucherController(vouchers, defaults, std::move(now), parent),
    m_payments(&payments)
{
    setVoucherType(QStringLiteral("PV"));
}

SupplierPaymentRepository &SupplierPaymentController::payments() const
{
    // A repository passed to the constructor wins; m_ledger is reached only when there is none.
    return m_payments ? *m_payments : m_ledger->payments();
}

// The amount is tested after conversion to Money, so one that comes to zero cents cannot be saved.
// The cash account is required because saveTask() reads its id and name.
bool SupplierPaymentController::canSave() const
{
    return cashAccount() && !contactId().isEmpty()
        && Money::fromDouble(VoucherEntryFacts::amountOf(amountText())).isPositive();
}

QCoro::Task<> SupplierPaymentController::saveTask()
{
    // The controller may be destroyed while the save is awaited; the pointer is then null and the
    // signal is skipped.
    const QPointer<SupplierPaymentController> self(this);
    // The narration goes as typed; an empty one is none.
    auto write = [](SupplierPaymentRepository &payments, QString supplierId, double amount, QString accountId,
                    QString accountName, QDateTime date, std::optional<QString> narration, bool approve,
                    QString &bookedId) -> QCoro::Task<> {
        // The lambda captures nothing: its values arrive as parameters, which the coroutine's
        // frame keeps across the wait.
        auto book = payments.createPayment(std::move(supplierId), amount, std::move(accountId), std::move(accountName),
                                           std::move(date), std::move(narration), approve);
        bookedId = co_await std::move(book);
    };
    // Filled by reference from write(), so it must live in this frame until the save has been
    // awaited.
    QString id;
    auto saved =
        runSave(write(payments(), contactId(), VoucherEntryFacts::amountOf(amountText()), cashAccount()->id,
                      shownName(*cashAccount()), voucherDate(),
                      description().isEmpty() ? std::nullopt : std::optional(description()), approveAtOnce(), id));
    const bool succeeded = co_await std::move(saved);
    if (self && succeeded)
        Q_EMIT self->savedVoucher(id);
}
