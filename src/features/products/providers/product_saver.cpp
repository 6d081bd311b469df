/*
 * Turns the texts of the product forms into records and saves them through the products
 * repository. The quick forms check their texts first, then convert them and go on to create() or
 * update(), which run the write under the base form's runSave(). Only one save runs at a time.
 */
#include "features/products/providers/product_saver.h"

#include "core/providers/app_scope.h"
#include "core/sync/record_gone.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"

namespace {
// Drops the new product's id so that a create has the same result type as an update and fits
// runSave(). An exception from the create still passes through.
QCoro::Task<> discardId(QCoro::Task<QString> creating)
{
    co_await std::move(creating);
}
} // namespace

// Made by QML: the products of its engine's container.
ProductSaver::ProductSaver(QObject *parent) : FormController(parent), m_module(ModuleOf<ProductsModule>(), this) { }

ProductSaver::ProductSaver(AppScope &scope, QObject *parent) :
    FormController(parent, &scope),
    m_module(scope.module<ProductsModule>(), this)
{
}

bool ProductSaver::isFilled(const QString &text)
{
    return !text.trimmed().isEmpty();
}

bool ProductSaver::isSellingPrice(const QString &text)
{
    return isFilled(text) && NumberCheck::amount(text) == NumberCheck::NoProblem;
}

bool ProductSaver::keepLimits(const QString &sellingPrice, const QString &purchasePrice, const QString &quantity,
                              const QString &tax)
{
    return isSellingPrice(sellingPrice) && NumberCheck::amount(purchasePrice) == NumberCheck::NoProblem
        && NumberCheck::quantity(quantity) == NumberCheck::NoProblem
        && NumberCheck::percent(tax) == NumberCheck::NoProblem;
}

double ProductSaver::numberOr0(const QString &text)
{
    // Text that is no number becomes 0, so the callers check the limits before converting;
    // otherwise a typing slip would be stored as a price of 0.
    return parseNumber(text.trimmed()).value_or(0);
}

void ProductSaver::quickAdd(const QString &name, const QString &nameAr, const QString &sellingPrice,
                            const QString &code)
{
    // Nothing is saved or reported for a bad price; the form is expected to check with the same
    // isSellingPrice().
    if (!isSellingPrice(sellingPrice))
        return;
    NewProduct product;
    product.name = name.trimmed();
    product.nameAr = trimmedOrNone(nameAr);
    product.sellingPrice = numberOr0(sellingPrice);
    product.code = trimmedOrNone(code);
    create(std::move(product));
}

void ProductSaver::quickEdit(const QString &productId, const QString &sellingPrice, const QString &purchasePrice,
                             const QString &quantity, const QString &tax)
{
    if (!keepLimits(sellingPrice, purchasePrice, quantity, tax))
        return;
    // Only these four fields are set here; the form has no others to pass on.
    ProductUpdate changes;
    changes.sellingPrice = numberOr0(sellingPrice);
    changes.purchasePrice = numberOr0(purchasePrice);
    changes.quantity = numberOr0(quantity);
    changes.tax = numberOr0(tax);
    update(productId, std::move(changes));
}

QCoro::Task<bool> ProductSaver::create(NewProduct product)
{
    // Must come before the repository call: a QCoro task starts when it is called, so a second tap
    // would already be writing by the time runSave() saw it.
    if (saving())
        co_return false;
    co_return co_await runSave(discardId(m_module->repository().create(std::move(product))));
}

QCoro::Task<bool> ProductSaver::update(QString productId, ProductUpdate changes)
{
    if (saving())
        co_return false;
    // A product that left the device while its form was open is written no more.
    if (gone()) {
        fail(activeLanguageText(RecordGoneException()));
        co_return false;
    }
    co_return co_await runSave(m_module->repository().update(productId, std::move(changes)));
}

QCoro::Task<std::optional<Product>> ProductSaver::readForEdit(QCoro::Task<std::optional<Product>> read,
                                                              QString notFound)
{
    return readRecord(std::move(read), std::move(notFound));
}
