/*
 * Connects the sales screen to the cart, the catalogue and the product code lookup. Typed codes,
 * codes from takeScans() and codes from the scanner page all end in takeCode(), which looks the
 * code up and passes a sellable product to put(), the same step a tapped product takes. put()
 * signals a success itself and returns a refusal as text, so a tap can report it by signal and a
 * code by the message under the search field. The code paths are coroutines that may outlast the
 * screen.
 */
#include "features/pos/providers/pos_screen_controller.h"

#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/number_text.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_scan.h"
#include "features/scanner/providers/scan_mode.h"

#include <QPointer>

PosScreenController::PosScreenController(QObject *parent) : QmlScoped(parent) { }

PosScreenController::PosScreenController(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    // Here the scope is known at construction, so the connections are made at once; the call
    // reaches this class's own begin().
    begin();
}

void PosScreenController::begin()
{
    connect(&pos().cart(), &CartNotifier::stateChanged, this, &PosScreenController::cartChanged);
    // The screen opens with an empty search bar: the grid shows what that says, not the
    // search of the last visit that the run-long catalogue still holds.
    pos().catalogue().setSearchQuery(QString());
    scope().module<ProductsModule>().takeScans(this, [this](const QString &code) { takeCode(code); });
}

PosModule &PosScreenController::pos() const
{
    return scope().module<PosModule>();
}

int PosScreenController::columnsFor(double width)
{
    if (width >= 900)
        return 4;
    return width >= 600 ? 3 : 2;
}

QString PosScreenController::cartBadgeText(double itemCount)
{
    // Written as a negation so that a NaN count, for which every comparison is false, also gives
    // no badge.
    if (!(itemCount > 0))
        return {};
    if (itemCount >= 100)
        return QStringLiteral("99+");
    // The checks above leave a value over 0 and below 100, which the cast can hold; it drops the
    // fraction, so 2.75 shows as 2.
    return QString::number(qint64(itemCount));
}

QString PosScreenController::cartBadge() const
{
    return cartBadgeText(pos().cart().itemCount());
}

QStringList PosScreenController::cartLines() const
{
    QStringList lines;
    // arg() with both values fills the places in one pass, so a name that itself contains "%2" is
    // kept as it is.
    for (const CartItem &item : pos().cart().state().items)
        lines.append(QStringLiteral("%1 × %2").arg(item.name, plainNumberText(item.quantity)));
    return lines;
}

void PosScreenController::search(const QString &text)
{
    PosCatalogue &catalogue = pos().catalogue();
    catalogue.setSearchQuery(text);
    // The text was set first, so clearing the category and subcategory leaves the wanted query the
    // same and starts no other. An empty text keeps both, and the grid falls back to them.
    if (!text.isEmpty()) {
        catalogue.setSelectedCategory({});
        catalogue.setSelectedSubcategory({});
    }
}

void PosScreenController::addProduct(const QString &productId)
{
    PosProductList *shown = pos().catalogue().products();
    const int row = shown->indexOfId(productId);
    if (row < 0)
        return;
    const QString refusal = put(shown->rowAt(row));
    if (!refusal.isEmpty())
        Q_EMIT refused(refusal);
}

void PosScreenController::enterCode(const QString &text)
{
    // The task is dropped, not awaited: a QCoro task starts at the call and runs on by itself.
    takeCode(text);
}

void PosScreenController::clearCodeMessage()
{
    setCodeMessage({});
}

void PosScreenController::scan()
{
    scanTask();
}

QString PosScreenController::put(const Product &product, const ScannedCode *weighed)
{
    const QString name = DisplayName::of(product.name, product.nameAr, scope().locale().isRtl());
    const QString outOfStock = name + QStringLiteral(": ") + tr("Out of Stock");
    CartNotifier &cart = pos().cart();
    // An ordinary product code also arrives with a ScannedCode, but without a quantity, and then
    // adds the product as a tap does.
    switch (weighed && weighed->quantity
                ? cart.addWeighed(product, *weighed->quantity, weighed->unitName, weighed->unitNameAr)
                : cart.addProduct(product)) {
    case CartAddResult::Added:
        // The empty return is what tells the callers that nothing was refused.
        Q_EMIT added(tr("Added to cart") + QStringLiteral(": ") + name);
        return {};
    case CartAddResult::OutOfStock:
        return outOfStock;
    // This refusal also names the product's stock, in brackets after the out-of-stock text.
    case CartAddResult::MaxStockReached:
        return outOfStock + QStringLiteral(" (") + plainNumberText(product.quantity) + u')';
    }
    return {};
}

QCoro::Task<> PosScreenController::takeCode(QString code)
{
    // Lets the code after the wait see whether the controller still exists.
    const QPointer<PosScreenController> self(this);
    auto finding = scope().module<ProductsModule>().codeLookup().scanned(std::move(code));
    const ScannedCode scanned = co_await std::move(finding);
    // self is tested first, since no member may be touched once the controller is gone. A result
    // with neither product nor message ends here and leaves the shown message as it was.
    if (!self || (!scanned.product && scanned.message.isEmpty()))
        co_return;
    // Without a product the lookup's own message stands. An inactive product is refused before it
    // reaches the cart, and one that was added gives an empty text, which clears the message of an
    // earlier code.
    QString refusal = scanned.message;
    if (scanned.product && !scanned.product->active)
        refusal = scope().module<ProductsModule>().codeLookup().inactiveText(*scanned.product);
    else if (scanned.product)
        refusal = put(*scanned.product, &scanned);
    setCodeMessage(refusal);
}

QCoro::Task<> PosScreenController::scanTask()
{
    const QPointer<PosScreenController> self(this);
    auto scanning = ProductScan::scannerCode(scope().router(), scanModeName(ScanMode::pos));
    const QString code = co_await std::move(scanning);
    // The screen may have closed while the scanner page was open; the code is then dropped.
    if (self)
        co_await self->takeCode(code);
}

void PosScreenController::setCodeMessage(const QString &message)
{
    if (message == m_codeMessage)
        return;
    m_codeMessage = message;
    Q_EMIT codeMessageChanged();
}
