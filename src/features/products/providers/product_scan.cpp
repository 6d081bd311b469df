/*
 * Routes each barcode, whether a scanner typed it, QML passed it or the scanner page handed it
 * back, into takeTask(), which asks the products' lookup and emits found() or notFound(). The work
 * runs in coroutines whose tasks the callers drop. Scanner codes arrive only after begin() has
 * asked for them.
 */
#include "features/products/providers/product_scan.h"

#include "core/providers/app_scope.h"
#include "core/router/router.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/products_module.h"

#include <QPointer>

// Made by QML: takes scans once QML begins it.
ProductScan::ProductScan(QObject *parent) : QmlScoped(parent) { }

ProductScan::ProductScan(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    // Inside a constructor the virtual call runs this class's own begin().
    begin();
}

void ProductScan::begin()
{
    scope().module<ProductsModule>().takeScans(this, [this](const QString &code) { take(code); });
}

void ProductScan::openScanner()
{
    scanTask();
}

void ProductScan::take(const QString &code)
{
    takeTask(code);
}

QCoro::Task<> ProductScan::takeTask(QString code)
{
    // The object may be destroyed while the lookup waits, so after the await only this guarded
    // pointer is used.
    const QPointer<ProductScan> self(this);
    auto finding = scope().module<ProductsModule>().codeLookup().scanned(code);
    const ScannedCode scanned = co_await std::move(finding);
    if (!self)
        co_return;
    // With neither a product nor a message nothing is emitted.
    if (scanned.product)
        Q_EMIT self->found(scanned.product->id, code.trimmed(), scanned.quantity.value_or(1.0));
    else if (!scanned.message.isEmpty())
        Q_EMIT self->notFound(scanned.message, code.trimmed());
}

QCoro::Task<QString> ProductScan::scannerCode(Router &router, QString mode)
{
    auto scanning =
        router.pushNamedForResult(QStringLiteral("scanner"), {}, {{QStringLiteral("mode"), std::move(mode)}});
    const QVariant code = co_await std::move(scanning);
    co_return code.isValid() && !code.isNull() ? code.toString() : QString();
}

QCoro::Task<> ProductScan::scanTask()
{
    const QPointer<ProductScan> self(this);
    auto scanning = scannerCode(scope().router(), m_mode);
    const QString code = co_await std::move(scanning);
    if (self)
        co_await self->takeTask(code);
}
