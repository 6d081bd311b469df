#pragma once

#include "features/vouchers/providers/voucher_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The "PV" vouchers of the device, newest created first, a page at a time: purchase
// invoices and supplier payments alike, since both are booked as payment vouchers. The
// invoice list narrows it by status; the list follows the vouchers table row by row.
class PaymentVoucherList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "" for every status.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(VoucherListModel *vouchers READ vouchers CONSTANT)

public:
    explicit PaymentVoucherList(QObject *parent = nullptr);

    const QString &status() const { return m_status; }
    void setStatus(const QString &status);
    VoucherListModel *vouchers() const { return m_vouchers; }

Q_SIGNALS:
    void statusChanged();

private:
    QString m_status;
    VoucherListModel *m_vouchers;
};
