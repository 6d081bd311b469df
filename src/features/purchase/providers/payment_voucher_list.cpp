#include "features/purchase/providers/payment_voucher_list.h"

#include "core/providers/app_scope.h"
#include "features/vouchers/vouchers_module.h"

namespace {
const QString paymentType = QStringLiteral("PV");
}

PaymentVoucherList::PaymentVoucherList(QObject *parent) :
    QObject(parent),
    m_vouchers(new VoucherListModel(AppScope::instance().appDatabase(),
                                    AppScope::instance().module<VouchersModule>().repository(), this))
{
    m_vouchers->query(m_status, paymentType, QString());
}

void PaymentVoucherList::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
    m_vouchers->query(m_status, paymentType, QString());
}
