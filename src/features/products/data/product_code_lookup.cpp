#include "features/products/data/product_code_lookup.h"

#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/providers/form_controller.h"
#include "core/utils/number_text.h"

ProductCodeLookup::ProductCodeLookup(AppDatabase &database) : m_database(database) { }

QCoro::Task<std::optional<Product>> ProductCodeLookup::findByCode(QString code)
{
    const ProductsTable &products = ProductsTable::instance();
    auto select = m_database.select(products);
    select.where(products.code.equals(code));
    select.limit(1);
    return select.getSingleOrNull();
}

QString ProductCodeLookup::unknownCodeText(const QString &code)
{
    return tr("No product with code %1").arg(code);
}

QString ProductCodeLookup::inactiveText(const Product &product)
{
    return DisplayName::of(product.name, product.nameAr, AppScope::instance().locale().isRtl()) + QStringLiteral(": ")
        + tr("Inactive");
}

QCoro::Task<ScannedCode> ProductCodeLookup::scanned(QString code)
{
    code = westernDigits(code.trimmed());
    if (code.isEmpty())
        co_return ScannedCode{};
    ScannedCode result;
    try {
        result.product = co_await findByCode(code);
    } catch (const std::exception &error) {
        result.message = FormController::activeLanguageText(error);
        co_return result;
    }
    if (!result.product)
        result.message = unknownCodeText(code);
    co_return result;
}
