#pragma once

#include "core/providers/qml_scope.h"
#include "features/vouchers/providers/voucher_list_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The purchase invoices or the supplier payments of the device, newest created first, a page
// at a time: both are booked as "PV" vouchers, told apart as purchasevouchers says (a
// reversal is neither). The invoice list narrows it by status; the list follows the vouchers
// table row by row.
class PaymentVoucherList : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // "" for every status.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    // The invoices; false (the default) the payments.
    Q_PROPERTY(bool invoices READ invoices WRITE setInvoices NOTIFY invoicesChanged)
    Q_PROPERTY(VoucherListModel *vouchers READ vouchers CONSTANT)

public:
    explicit PaymentVoucherList(QObject *parent = nullptr);

    const QString &status() const { return m_status; }
    void setStatus(const QString &status);
    bool invoices() const { return m_invoices; }
    void setInvoices(bool invoices);
    VoucherListModel *vouchers() const { return m_vouchers; }

Q_SIGNALS:
    void statusChanged();
    void invoicesChanged();

private:
    void begin() override;
    void query();

    QString m_status;
    bool m_invoices = false;
    VoucherListModel *m_vouchers = nullptr;
};
