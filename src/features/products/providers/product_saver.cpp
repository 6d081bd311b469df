#include "features/products/providers/product_saver.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/app_error.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"

namespace {
std::optional<QString> textOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

QCoro::Task<> discardId(QCoro::Task<QString> creating)
{
    co_await std::move(creating);
}
} // namespace

ProductSaver::ProductSaver(QObject *parent) : QObject(parent) { }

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
    return parseNumber(text.trimmed()).value_or(0);
}

void ProductSaver::quickAdd(const QString &name, const QString &nameAr, const QString &sellingPrice,
                            const QString &code)
{
    if (!isSellingPrice(sellingPrice))
        return;
    NewProduct product;
    product.name = name.trimmed();
    product.nameAr = textOrNone(nameAr);
    product.sellingPrice = numberOr0(sellingPrice);
    product.code = textOrNone(code);
    create(std::move(product));
}

void ProductSaver::quickEdit(const QString &productId, const QString &sellingPrice, const QString &purchasePrice,
                             const QString &quantity, const QString &tax)
{
    if (!keepLimits(sellingPrice, purchasePrice, quantity, tax))
        return;
    ProductUpdate changes;
    changes.sellingPrice = numberOr0(sellingPrice);
    changes.purchasePrice = numberOr0(purchasePrice);
    changes.quantity = numberOr0(quantity);
    changes.tax = numberOr0(tax);
    update(productId, std::move(changes));
}

QCoro::Task<bool> ProductSaver::create(NewProduct product)
{
    if (m_saving)
        co_return false;
    co_return co_await runSave(
        discardId(AppScope::instance().module<ProductsModule>().repository().create(std::move(product))));
}

QCoro::Task<bool> ProductSaver::update(QString productId, ProductUpdate changes)
{
    if (m_saving)
        co_return false;
    co_return co_await runSave(
        AppScope::instance().module<ProductsModule>().repository().update(productId, std::move(changes)));
}

QCoro::Task<bool> ProductSaver::runSave(QCoro::Task<> write)
{
    const QPointer<ProductSaver> self(this);
    setSaving(true);
    QString failure;
    try {
        co_await std::move(write);
    } catch (const AppError &error) {
        failure = error.message(AppScope::instance().locale().activeLanguage());
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return failure.isEmpty();
    self->setSaving(false);
    if (failure.isEmpty())
        Q_EMIT self->saved();
    else
        Q_EMIT self->failed(failure);
    co_return failure.isEmpty();
}

void ProductSaver::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}
