/*
 * Feeds one VoucherListModel from two filters, the status and the choice between invoices and
 * payments. begin creates the model and runs the first query; after that each setter that changes
 * its value stores it, emits its signal and queries again.
 */
#include "features/purchase/providers/payment_voucher_list.h"

#include "core/providers/app_scope.h"
#include "features/purchase/data/purchase_vouchers.h"
#include "features/vouchers/vouchers_module.h"

PaymentVoucherList::PaymentVoucherList(QObject *parent) : QmlScoped(parent) { }

void PaymentVoucherList::begin()
{
    m_vouchers = new VoucherListModel(scope().appDatabase(), scope().module<VouchersModule>().repository(),
                                      scope().locale(), this);
    query();
}

void PaymentVoucherList::setStatus(const QString &status)
{
    // Setting the same value again returns here, so the list is not queried anew for nothing.
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
    query();
}

void PaymentVoucherList::setInvoices(bool invoices)
{
    if (invoices == m_invoices)
        return;
    m_invoices = invoices;
    Q_EMIT invoicesChanged();
    query();
}

void PaymentVoucherList::query()
{
    using purchasevouchers::Kind;
    m_vouchers->query(m_status, purchasevouchers::type, QString(),
                      purchasevouchers::of(m_invoices ? Kind::invoices : Kind::payments));
}
