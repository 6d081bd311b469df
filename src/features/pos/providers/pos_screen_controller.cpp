#include "features/pos/providers/pos_screen_controller.h"

#include "core/providers/app_scope.h"
#include "core/utils/number_text.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/pos_catalogue.h"

PosScreenController::PosScreenController(QObject *parent) :
    PosScreenController(AppScope::instance().module<PosModule>(), parent)
{
}

PosScreenController::PosScreenController(PosModule &module, QObject *parent) : QObject(parent), m_module(module)
{
    connect(&m_module.cart(), &CartNotifier::stateChanged, this, &PosScreenController::cartChanged);
    // The screen opens with an empty search bar: the grid shows what that says, not the
    // search of the last visit that the run-long catalogue still holds.
    m_module.catalogue().setSearchQuery(QString());
}

int PosScreenController::columnsFor(double width)
{
    if (width >= 900)
        return 4;
    return width >= 600 ? 3 : 2;
}

QString PosScreenController::cartBadgeText(double itemCount)
{
    if (!(itemCount > 0))
        return {};
    if (itemCount >= 100)
        return QStringLiteral("99+");
    return QString::number(qint64(itemCount));
}

QString PosScreenController::cartBadge() const
{
    return cartBadgeText(m_module.cart().itemCount());
}

QStringList PosScreenController::cartLines() const
{
    QStringList lines;
    for (const CartItem &item : m_module.cart().state().items)
        lines.append(QStringLiteral("%1 × %2").arg(item.name, plainNumberText(item.quantity)));
    return lines;
}

void PosScreenController::search(const QString &text)
{
    PosCatalogue &catalogue = m_module.catalogue();
    catalogue.setSearchQuery(text);
    if (!text.isEmpty()) {
        catalogue.setSelectedCategory({});
        catalogue.setSelectedSubcategory({});
    }
}

void PosScreenController::addProduct(const QString &productId)
{
    PosProductList *shown = m_module.catalogue().products();
    const int row = shown->indexOfId(productId);
    if (row < 0)
        return;
    const Product product = shown->rowAt(row);
    const QString outOfStock = product.name + QStringLiteral(": ") + tr("Out of Stock");
    switch (m_module.cart().addProduct(product)) {
    case CartAddResult::Added:
        Q_EMIT added(tr("Added to cart") + QStringLiteral(": ") + product.name);
        break;
    case CartAddResult::OutOfStock:
        Q_EMIT refused(outOfStock);
        break;
    case CartAddResult::MaxStockReached:
        Q_EMIT refused(outOfStock + QStringLiteral(" (") + plainNumberText(product.quantity) + u')');
        break;
    }
}
