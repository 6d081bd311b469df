/*
 * Presents orders as rows for a QML list. A filter is turned into a query by the repository, the
 * paged base class loads the rows, and data() hands out their fields by role. The repository and
 * the locale are held by reference, so both must outlive the model.
 */
#include "features/orders/providers/order_list_model.h"

#include "core/l10n/locale_notifier.h"
#include "core/utils/error_message.h"
#include "features/orders/data/order_number.h"
#include "features/orders/data/order_repository.h"

OrderListModel::OrderListModel(AppDatabase &database, OrderRepository &repository, const LocaleNotifier &locale,
                               QObject *parent) :
    PagedTableModel(database, pageSize, parent),
    m_repository(repository),
    m_locale(locale)
{
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid and out-of-range indexes before rowAt() is given the row number.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Order &order = rowAt(index.row());
    switch (role) {
    case OrderIdRole:
        return order.id;
    case NumberRole:
        return orderNumberOf(order.id);
    case StatusRole:
        return order.orderStatus;
    case AmountRole:
        return order.orderAmount;
    case CreatedAtRole:
        return order.createdAt;
    case SyncedRole:
        return order.synced;
    case SourceRole:
        return order.source;
    case PaymentMethodRole:
        return order.paymentMethod;
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderListModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here means changing the delegates too. A
    // new role also needs its case in data().
    return {{OrderIdRole, "orderId"},     {NumberRole, "number"},
            {StatusRole, "status"},       {AmountRole, "amount"},
            {CreatedAtRole, "createdAt"}, {SyncedRole, "synced"},
            {SourceRole, "source"},       {PaymentMethodRole, "paymentMethod"}};
}

void OrderListModel::query(const OrderFilter &filter)
{
    setQuery(m_repository.selectAll(filter));
}

QString OrderListModel::failureText(const std::exception &error) const
{
    // The language is read when the failure is told, so the text follows a switch made after the
    // model was created.
    return errorMessage(error, m_locale.activeLanguage());
}
