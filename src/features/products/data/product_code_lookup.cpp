/*
 * Turns a scanned or typed code into a product, or into the message to show instead. scanned looks
 * the text up as a product's own code and, when no product has it, reads it as a scale label;
 * labelled then finds the product by the label's item number, with its unit, and works out the
 * quantity sold. Both catch a failed database read and return its text as the message, while
 * findByCode catches nothing itself.
 */
#include "features/products/data/product_code_lookup.h"

#include "core/db/tables/units_table.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/utils/error_message.h"
#include "core/utils/number_text.h"

ProductCodeLookup::ProductCodeLookup(AppDatabase &database, const LocaleNotifier &locale,
                                     std::function<ScaleLabelLayout()> scaleLayout) :
    m_database(database),
    m_locale(locale),
    m_scaleLayout(std::move(scaleLayout))
{
}

QCoro::Task<std::optional<Product>> ProductCodeLookup::findByCode(QString code)
{
    const ProductsTable &products = ProductsTable::instance();
    auto select = m_database.select(products);
    // With limit(1) a code that several products share still gives one row; no order is set, so
    // which one it is depends on the database.
    select.where(products.code.equals(code));
    select.limit(1);
    return select.getSingleOrNull();
}

QString ProductCodeLookup::unknownCodeText(const QString &code)
{
    return tr("No product with code %1").arg(code);
}

QString ProductCodeLookup::inactiveText(const Product &product) const
{
    return DisplayName::of(product.name, product.nameAr, m_locale.isRtl()) + QStringLiteral(": ") + tr("Inactive");
}

QCoro::Task<ScannedCode> ProductCodeLookup::scanned(QString code)
{
    // Cleaned before the empty check, so text of spaces alone also gives the empty result: no
    // product, no message, and unknown false. The messages below quote this cleaned code too.
    code = westernDigits(code.trimmed());
    if (code.isEmpty())
        co_return ScannedCode{};
    ScannedCode result;
    try {
        result.product = co_await findByCode(code);
    } catch (const std::exception &error) {
        result.message = errorMessage(error, m_locale.activeLanguage());
        co_return result;
    }
    // A product's own code wins over a label reading: a code that would also read as a scale label
    // stops here, with no quantity.
    if (result.product)
        co_return result;
    const scalelabels::Reading reading = scalelabels::read(code, m_scaleLayout());
    if (reading.kind == scalelabels::Reading::WrongCheckDigit)
        result.message = tr("The check digit of %1 is wrong").arg(code);
    else if (reading.kind == scalelabels::Reading::Label) {
        auto labelling = labelled(reading.label);
        co_return co_await std::move(labelling);
    } else {
        result.message = unknownCodeText(code);
        // Set in this branch alone; a wrong check digit or a label with an unmatched item leaves
        // it false.
        result.unknown = true;
    }
    co_return result;
}

QCoro::Task<ScannedCode> ProductCodeLookup::labelled(ScaleLabel label)
{
    struct Found
    {
        std::optional<Product> product;
        std::optional<Unit> unit;
    };
    // Product and unit are read in one run on the connection, with the item copied into the
    // lambda.
    auto finding = m_database.run([item = label.item](db::Connection &connection) {
        const ProductsTable &products = ProductsTable::instance();
        Found found;
        QString number = item;
        // Item "00042" gives "42"; the size check keeps the last digit, so "000" gives "0" and not
        // an empty code.
        while (number.size() > 1 && number.startsWith(u'0'))
            number.remove(0, 1);
        // The number as printed comes first: for "00042" a product coded "00042" wins over one
        // coded "42".
        for (const QString &code : {item, number}) {
            found.product = connection.select(products).where(products.code.equals(code)).limit(1).getSingleOrNull();
            if (found.product)
                break;
        }
        // A unit id whose row is missing leaves unit empty, which the code below treats like a
        // product with no unit.
        if (found.product && found.product->unitId) {
            const UnitsTable &units = UnitsTable::instance();
            found.unit = connection.select(units).where(units.id.equals(*found.product->unitId)).getSingleOrNull();
        }
        return found;
    });
    ScannedCode result;
    Found found;
    try {
        found = co_await std::move(finding);
    } catch (const std::exception &error) {
        result.message = errorMessage(error, m_locale.activeLanguage());
        co_return result;
    }
    if (!found.product) {
        result.message = tr("No product with item number %1").arg(label.item);
        co_return result;
    }
    const std::optional<Unit> &unit = found.unit;
    const QStringList unitNames = unit
        ? QStringList{unit->name, unit->shortName.value_or(QString()), unit->nameAr.value_or(QString())}
        : QStringList();
    const scalelabels::Quantity bought = scalelabels::quantityOf(label, scalelabels::kilogramsPerUnit(unitNames),
                                                                 found.product->sellingPrice, m_scaleLayout());
    const QString name = DisplayName::of(found.product->name, found.product->nameAr, m_locale.isRtl());
    // The product was found, but it goes into the result only under None; each refusal leaves it
    // empty and names it in the message, so callers must not expect a product with every label
    // that matched.
    switch (bought.refusal) {
    case scalelabels::Quantity::None:
        result.product = found.product;
        result.quantity = bought.quantity;
        if (unit) {
            result.unitName = unit->name;
            result.unitNameAr = unit->nameAr;
        }
        break;
    case scalelabels::Quantity::SoldByThePiece:
        result.message = tr("%1 is sold by the piece, not by weight").arg(name);
        break;
    case scalelabels::Quantity::NoWholePieces:
        result.message = tr("%1 is sold by the piece: the label's price buys no whole number of it").arg(name);
        break;
    case scalelabels::Quantity::NoPrice:
        result.message = tr("%1 has no price").arg(name);
        break;
    case scalelabels::Quantity::BuysNothing:
        result.message = tr("%1: the label's price buys none of it").arg(name);
        break;
    }
    co_return result;
}
