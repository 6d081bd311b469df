#pragma once

#include "core/providers/future_state.h"
#include "features/vouchers/data/voucher_inputs.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

class VouchersModule;

// The voucher detail screen's voucher with its lines and totals, by local id, and the
// actions its status allows: approve or delete a draft, reverse an approved voucher. Each
// action asks first over the screen, runs under the busy flag and reports its outcome as
// told(): its message, the snack bar's kind and, where the voucher area gives one, its tint.
// After an approval or reversal the voucher is read again, so the actions follow the status;
// a deletion reports deleted() instead, for the screen to leave.
class VoucherDetail : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString voucherId READ voucherId WRITE setVoucherId NOTIFY voucherIdChanged)
    // False while loading, when it failed and when no voucher has that id.
    Q_PROPERTY(bool found READ found NOTIFY voucherChanged)
    // The voucher's columns by member name (`voucherNumber`, `totalAmount`), empty when not found.
    Q_PROPERTY(QVariantMap voucher READ voucherMap NOTIFY voucherChanged)
    // In stored order: {"accountName", "debitText", "creditText", "description"}; an amount
    // not above 0 reads "-".
    Q_PROPERTY(QVariantList lines READ lines NOTIFY voucherChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY voucherChanged)
    Q_PROPERTY(QString totalDebitText READ totalDebitText NOTIFY voucherChanged)
    Q_PROPERTY(QString totalCreditText READ totalCreditText NOTIFY voucherChanged)
    // Green while the two totals agree (VoucherFacts::totalsAgree), red else.
    Q_PROPERTY(QColor totalsColour READ totalsColour NOTIFY voucherChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The actions the voucher kind allows from the voucher's status, in its table's order
    // ("approve", "delete" for a draft; "reverse" once approved); none while not found.
    Q_PROPERTY(QStringList actions READ actions NOTIFY voucherChanged)

public:
    // LSnackBar's kinds, in its order.
    enum SnackKind { Info, Success, Warning, Error };
    Q_ENUM(SnackKind)

    explicit VoucherDetail(QObject *parent = nullptr);
    VoucherDetail(VouchersModule &module, QObject *parent);
    ~VoucherDetail() override;

    const QString &voucherId() const { return m_voucherId; }
    void setVoucherId(const QString &voucherId);
    bool found() const { return m_voucher.has_value(); }
    QVariantMap voucherMap() const;
    QVariantList lines() const;
    int lineCount() const { return m_voucher ? int(m_voucher->items.size()) : 0; }
    QString totalDebitText() const;
    QString totalCreditText() const;
    QColor totalsColour() const;
    bool busy() const { return m_busy; }
    QStringList actions() const;

    Q_INVOKABLE void reload();
    // Each asks over `context` first; a cancelled question does nothing.
    Q_INVOKABLE void approve(QQuickItem *context);
    Q_INVOKABLE void reverse(QQuickItem *context);
    Q_INVOKABLE void remove(QQuickItem *context);

    enum class Action { Approve, Reverse, Delete };
    QCoro::Task<> act(QPointer<QQuickItem> context, Action action);

Q_SIGNALS:
    void voucherIdChanged();
    void voucherChanged();
    void busyChanged();
    // A transparent tint leaves the kind's own colour.
    void told(const QString &message, int kind, const QColor &tint);
    void deleted(const QString &message);

private:
    void setBusy(bool busy);
    QCoro::Task<> run(Action action);
    // The sums of the lines' debits and credits, each line rounded to the cent.
    std::pair<double, double> totals() const;

    VouchersModule &m_module;
    QString m_voucherId;
    std::optional<VoucherWithItems> m_voucher;
    bool m_busy = false;
};
