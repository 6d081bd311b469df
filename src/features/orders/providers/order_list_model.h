#pragma once

#include "core/db/paged_list_model.h"
#include "core/db/tables/orders_table.h"

#include <QtQml/qqmlregistration.h>

class LocaleNotifier;
class OrderRepository;
struct OrderFilter;

// The order list's rows, a page at a time under the list's filter, newest first, following
// the orders table while it lives: a status change moves its row alone, a pulled page
// re-reads the loaded window only.
class OrderListModel : public PagedTableModel<OrdersTable>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("OrderListState.orders")

public:
    static constexpr qint64 pageSize = 30;

    enum Role {
        OrderIdRole = Qt::UserRole + 1,
        NumberRole,
        StatusRole,
        AmountRole,
        CreatedAtRole,
        SyncedRole,
        SourceRole,
        PaymentMethodRole,
    };

    // `locale`: the screen's, in which a failed read is told.
    OrderListModel(AppDatabase &database, OrderRepository &repository, const LocaleNotifier &locale,
                   QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // From the first page under `filter`.
    void query(const OrderFilter &filter);

protected:
    QString failureText(const std::exception &error) const override;

private:
    OrderRepository &m_repository;
    const LocaleNotifier &m_locale;
};
