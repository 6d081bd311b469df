#pragma once

#include "core/providers/future_state.h"
#include "features/orders/data/order_line_names.h"
#include "features/orders/data/order_repository.h"
#include "features/orders/data/refund_repository.h"

#include <QHash>
#include <QPointer>
#include <QVariantList>

class AppDatabase;
class AppScope;
class LocaleNotifier;
class QQuickItem;
class RefundState;

// The refund screen of one order: the order read once, what is left to give back of each
// product, by refund or return on any device (read once per screen), the lines ticked with their quantities, the note,
// the summary and the refund itself, asked first. The reason and the busy flag are the run's (RefundState). Nothing can
// be refunded until the quantities given back have been read, so a line is never offered more than is left; leaving the
// screen while a refund runs frees the busy flag, so the next refund is not blocked.
class RefundController : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    // "loading", "missing", "cancelled", "refunded" or "open" (lines to choose from), by the
    // order as read.
    Q_PROPERTY(QString view READ view NOTIFY orderChanged)
    Q_PROPERTY(QString numberText READ numberText NOTIFY orderChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY orderChanged)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY orderChanged)
    // One map per order line: productName, detailText ("Quantity: 2.0 x 10.00"), refundedText
    // ("" when nothing was given back), refundable, selected, quantity, available.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)
    Q_PROPERTY(bool refundedLoaded READ refundedLoaded NOTIFY linesChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY linesChanged)
    Q_PROPERTY(QString taxText READ taxText NOTIFY linesChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY linesChanged)
    Q_PROPERTY(bool canProcess READ canProcess NOTIFY canProcessChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY canProcessChanged)

public:
    // What the screen works with.
    struct Services
    {
        AppDatabase &database;
        OrderRepository &orders;
        RefundRepository &refunds;
        // The run's reason and busy flag, shared by every refund screen.
        RefundState &state;
        // The screen's, in which the lines are named.
        const LocaleNotifier &locale;
    };

    // `scope`: the container it works in; none: the one handed to the QML engine that made it.
    explicit RefundController(QObject *parent = nullptr, AppScope *scope = nullptr);
    // Works with `services` alone (a failure is told in English).
    RefundController(Services services, QObject *parent);
    ~RefundController() override;

    const QString &orderId() const { return m_orderId; }
    void setOrderId(const QString &id);
    QString view() const;
    QString numberText() const;
    QString dateText() const;
    QString grandTotalText() const;
    QVariantList lines() const;
    bool refundedLoaded() const { return m_refundedLoaded; }
    const QString &note() const { return m_note; }
    void setNote(const QString &note);
    int itemCount() const;
    QString taxText() const;
    QString amountText() const;
    bool canProcess() const;
    bool busy() const;

    // A line that cannot be refunded stays unticked; a first tick chooses 1.
    Q_INVOKABLE void setSelected(int index, bool selected);
    // Kept within 1 and what is left of the line.
    Q_INVOKABLE void setQuantity(int index, int quantity);

    // What would be refunded now: the ticked lines with something left, each quantity within
    // 1 and what is left, the tax of one unit.
    QList<RefundItem> selectedItems() const;
    // Asks over `context`, then refunds: done() on success, told() with the failure.
    Q_INVOKABLE void process(QQuickItem *context);
    QCoro::Task<> processTask(QPointer<QQuickItem> context);

Q_SIGNALS:
    void orderIdChanged();
    void orderChanged();
    void linesChanged();
    void noteChanged();
    void canProcessChanged();
    // The refund is stored: the screen closes and says `message` where the user lands.
    void done(const QString &message);
    // LSnackBar's kinds (3: error).
    void told(const QString &message, int kind);

private:
    void begin() override;
    void use(Services services);
    RefundState &state() const { return m_services->state; }
    // What is left of line `index` to give back, in whole units of the line.
    int available(int index) const;
    // What of the line's product was given back, in units of the line.
    double refunded(int index) const;
    QCoro::Task<> loadRefunded();
    // What refunding `items` pays out, as the refund will store it.
    refundamount::Amounts amountsOf(const QList<RefundItem> &items) const;

    // Those given, else the container's, known once QML has begun making the controller.
    std::optional<Services> m_services;
    QString m_orderId;
    std::optional<OrderWithItems> m_order;
    QHash<QString, orderlinenames::Names> m_productNames; // of the lines' products, by id
    bool m_read = false;
    QHash<QString, bool> m_selected;           // by line id
    QHash<QString, int> m_quantities;          // by line id
    QHash<QString, giveback::Counts> m_counts; // by product id
    QList<OrderItem> m_refundLines;            // of the order's refunds so far
    bool m_refundedRequested = false;
    bool m_refundedLoaded = false;
    QString m_note;
    // This screen set the run's busy flag and has not freed it yet.
    bool m_processing = false;
};
