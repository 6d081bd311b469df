/*
 * Builds one purchase order line from a chosen product, four text fields and an optional unit.
 * selectProduct resets the units, price and tax, then loadUnits fills the unit options in the
 * background when the product has several units. The text fields are the state: edits to them
 * update the piece price and the tax through textChanged, and flags tell the draft's own writes
 * from typed ones. problem holds the field rules that both check and line apply. m_generation ties
 * a running unit load to the product it was started for.
 */
#include "features/purchase/providers/po_line_draft.h"

#include "core/db/watched_list_model.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/line_tax.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/purchase/providers/purchase_facts.h"
#include "features/units/data/unit_conversion_repository.h"
#include "features/units/data/unit_repository.h"
#include "features/units/units_module.h"
#include "shared/documents/record_names.h"
#include "shared/widgets/text_controller.h"

#include <array>
#include <cmath>

namespace {

// A typed number; an empty text counts 0.
double numberOf(const TextController *text)
{
    // Text that does not parse counts 0 too, so the tax can be worked out while a number is still
    // half typed.
    return parseNumber(text->text()).value_or(0.0);
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// What keeps `text` from making the line, "" when nothing: empty where a value is needed,
// refused by the number rule, or below `least`.
QString numberProblem(const TextController *text, bool required, NumberCheck::Problem (*rule)(const QString &),
                      std::optional<double> least = std::nullopt, const QString &belowLeast = {})
{
    const QString typed = text->text();
    if (typed.trimmed().isEmpty())
        return required ? PoLineDraft::tr("This field is required") : QString();
    if (const NumberCheck::Problem problem = rule(typed); problem != NumberCheck::NoProblem)
        return NumberCheck::message(problem);
    // The dereference relies on the rule above having accepted the text, so the lower bound has to
    // be tested last.
    return least && *parseNumber(typed) < *least ? belowLeast : QString();
}

} // namespace

QList<PoUnitOption> polines::unitOptions(const Unit &base, const QList<UnitConversion> &conversions,
                                         const QHash<QString, QString> &unitNames, bool rightToLeft)
{
    QList<PoUnitOption> options{
        {.unitId = base.id, .name = DisplayName::of(base.name, base.nameAr, rightToLeft), .factor = 1, .base = true}};
    for (const UnitConversion &conversion : conversions) {
        const bool fromBase = conversion.fromUnitId == base.id;
        const QString other = fromBase ? conversion.toUnitId : conversion.fromUnitId;
        // With the base on the from-side, a factor of 24 is taken as 24; with the base on the
        // to-side, a factor of 4 gives 1 / 4 = 0.25. The test for a factor above 0 avoids dividing
        // by zero. A from-side factor is passed on unchecked, and factorAt later reads one not
        // above 0 as 1.
        const double factor = fromBase        ? conversion.conversionFactor
            : conversion.conversionFactor > 0 ? 1.0 / conversion.conversionFactor
                                              : 1.0;
        const auto name = unitNames.constFind(other);
        if (name != unitNames.constEnd())
            options.append({.unitId = other, .name = *name, .factor = factor, .base = false});
    }
    return options;
}

QString polines::factorText(double factor)
{
    // Only the label is rounded: a factor of 1 / 24 shows as "x0.04" while the option keeps the
    // full value for pricing.
    return QStringLiteral("x")
        + (factor == std::floor(factor) ? QString::number(factor, 'f', 0) : QString::number(factor, 'f', 2));
}

PoProductSearch::PoProductSearch(QObject *parent) : PoProductSearch(ScopeOf(), parent) { }

// The lambda reads m_scope, which is constructed after the SearchedList base, so it must not run
// while the base is still being constructed.
PoProductSearch::PoProductSearch(ScopeOf scope, QObject *parent) :
    SearchedList(
        [this](const QString &search, QObject *owner) {
            AppScope &scope = m_scope.get();
            auto select = scope.module<ProductsModule>().repository().selectAll(
                search.isEmpty() ? std::nullopt : std::optional(search));
            select.limit(shown);
            // What a row of the sheet shows: a keystroke reads no more.
            const ProductsTable &p = scope.appDatabase().products();
            return new WatchedListModel(scope.appDatabase(), select,
                                        {p.id, p.name, p.nameAr, p.purchasePrice, p.quantity}, owner);
        },
        parent),
    m_scope(scope, this)
{
}

PoLineDraft::PoLineDraft(QObject *parent) : PoLineDraft(nullptr, parent) { }

PoLineDraft::PoLineDraft(AppScope &scope, QObject *parent) : PoLineDraft(&scope, parent) { }

PoLineDraft::PoLineDraft(AppScope *scope, QObject *parent) :
    QmlScoped(parent, scope),
    m_quantity(new TextController(this)),
    m_price(new TextController(this)),
    m_tax(new TextController(this)),
    m_discount(new TextController(this))
{
    // The starting texts are set before the signals are connected; otherwise the "0" for the tax
    // could count as typed and stop it from following the price.
    m_quantity->setText(QStringLiteral("1"));
    m_tax->setText(QStringLiteral("0"));
    m_discount->setText(QStringLiteral("0"));
    connect(m_quantity, &TextController::textChanged, this, &PoLineDraft::followTax);
    connect(m_price, &TextController::textChanged, this, [this] {
        // A typed price is for one chosen unit, so it is divided back to a piece: 48 typed for a
        // unit of factor 24 keeps 2. Prices written by setUnitIndex skip this, since their text is
        // already rounded.
        if (!m_settingPrice)
            m_piecePrice = numberOf(m_price) / factorAt(m_unitIndex);
        followTax();
    });
    connect(m_tax, &TextController::textChanged, this, [this] {
        if (!m_settingTax)
            m_taxTyped = true;
    });
    // A message goes as soon as its field is edited.
    for (int field = 0; field < fieldCount; ++field) {
        connect(text(Field(field)), &TextController::textChanged, this, [this, field] {
            if (!m_errors[field].isEmpty()) {
                m_errors[field].clear();
                Q_EMIT errorsChanged();
            }
        });
    }
}

TextController *PoLineDraft::text(Field field) const
{
    // The order must match the Field enum, whose values index this array.
    const std::array texts{m_quantity, m_price, m_tax, m_discount};
    return texts[field];
}

QString PoLineDraft::problem(Field field) const
{
    switch (field) {
    case Quantity:
        return numberProblem(m_quantity, true, &NumberCheck::quantity, 1.0, tr("Quantity must be at least 1"));
    case Price:
        return numberProblem(m_price, true, &NumberCheck::amount);
    default:
        // Tax and discount may stay empty; numberOf then reads them as 0.
        return numberProblem(text(field), false, &NumberCheck::quantity);
    }
}

bool PoLineDraft::check()
{
    bool passes = true;
    for (int field = 0; field < fieldCount; ++field) {
        // Each field is evaluated even after one has failed, so all messages appear together. A
        // missing product also makes the result false, but sets no message.
        m_errors[field] = problem(Field(field));
        passes = passes && m_errors[field].isEmpty();
    }
    Q_EMIT errorsChanged();
    return passes && m_product;
}

PoLineDraft::~PoLineDraft() = default;

QVariantList PoLineDraft::unitOptionViews() const
{
    QVariantList views;
    for (const PoUnitOption &option : m_options) {
        views.append(
            QVariantMap{{QStringLiteral("unitId"), option.unitId},
                        {QStringLiteral("name"), option.name},
                        {QStringLiteral("factorText"), option.base ? QString() : polines::factorText(option.factor)}});
    }
    return views;
}

double PoLineDraft::factorAt(int index) const
{
    // An index outside the options, such as -1 when none are loaded, means the product's own unit.
    // The result is always above 0, which the division in the price handler depends on.
    const double factor = index >= 0 && index < m_options.size() ? m_options.at(index).factor : 1.0;
    return factor > 0 ? factor : 1.0;
}

void PoLineDraft::setUnitIndex(int index)
{
    if (index == m_unitIndex || index < 0 || index >= m_options.size())
        return;
    m_unitIndex = index;
    // The flag keeps m_piecePrice unrounded while the text changes. A piece price of 0.333 shows
    // as 7.99 for a unit of factor 24, and going back to the piece still starts from 0.333. The
    // tax is recomputed all the same, because the handler calls followTax either way.
    m_settingPrice = true;
    m_price->setText(twoDecimals(m_piecePrice * factorAt(index)));
    m_settingPrice = false;
    Q_EMIT unitsChanged();
}

void PoLineDraft::select(const QString &productId)
{
    selectTask(productId);
}

QCoro::Task<> PoLineDraft::selectTask(QString productId)
{
    // The draft can be destroyed while the product is being read, so it is touched again only
    // through this pointer. A failed read or an unknown id leaves the earlier choice as it was.
    const QPointer<PoLineDraft> self(this);
    auto reading = scope().module<ProductsModule>().repository().getById(productId);
    std::optional<Product> product;
    try {
        product = co_await std::move(reading);
    } catch (const std::exception &) {
        co_return;
    }
    if (self && product)
        self->selectProduct(*product);
}

void PoLineDraft::selectProduct(const Product &product)
{
    m_product = product;
    // The options go before the price is written, so that the price handler works with a factor of
    // 1 and not with the previous product's unit.
    m_options.clear();
    m_unitIndex = -1;
    m_price->setText(twoDecimals(product.purchasePrice));
    // Set after the text, because the handler has just derived the piece price from the rounded
    // text: a cost of 0.333 would otherwise stay as 0.33.
    m_piecePrice = product.purchasePrice;
    // A tax typed for the previous product made the handler's own followTax return early, so the
    // mark is cleared and the tax worked out again.
    m_taxTyped = false;
    followTax();
    m_unitsLoading = false;
    // Raising the generation makes a unit load still running for the previous product drop its
    // result.
    const quint64 generation = ++m_generation;
    Q_EMIT productChanged();
    Q_EMIT unitsChanged();
    if (product.multiUnitEnabled && product.unitId)
        loadUnits(product, generation);
}

void PoLineDraft::clearProduct()
{
    m_product.reset();
    // The running load will now be dropped and will not reset the loading mark itself, so that is
    // done here.
    ++m_generation;
    if (m_unitsLoading) {
        m_unitsLoading = false;
        Q_EMIT unitsChanged();
    }
    Q_EMIT productChanged();
}

QString PoLineDraft::productName() const
{
    return m_product ? DisplayName::of(m_product->name, m_product->nameAr, scope().locale().isRtl()) : QString();
}

// The product is taken by value because the coroutine goes on after its caller has returned. The
// scope is fetched before the first await, as the draft itself may be gone afterwards.
QCoro::Task<> PoLineDraft::loadUnits(Product product, quint64 generation)
{
    const QPointer<PoLineDraft> self(this);
    m_unitsLoading = true;
    Q_EMIT unitsChanged();
    AppScope &scope = this->scope();
    UnitsModule &units = scope.module<UnitsModule>();
    QList<PoUnitOption> options;
    try {
        const std::optional<Unit> base = co_await units.repository().getById(*product.unitId);
        if (base) {
            const QList<UnitConversion> conversions = co_await units.conversionRepository().getForUnit(base->id);
            QStringList others;
            for (const UnitConversion &conversion : conversions)
                others.append(conversion.fromUnitId == base->id ? conversion.toUnitId : conversion.fromUnitId);
            const bool rightToLeft = scope.locale().isRtl();
            const QHash<QString, QString> names =
                co_await recordnames::read(scope.appDatabase(), "units", others, rightToLeft);
            options = polines::unitOptions(*base, conversions, names, rightToLeft);
        }
    } catch (const std::exception &) {
        // No unit choice: the line is bought in the product's own unit.
        options.clear();
    }
    // A load for a product no longer chosen is dropped.
    if (!self || self->m_generation != generation)
        co_return;
    self->m_options = std::move(options);
    // Index 0 is the base unit, which unitOptions puts first. The price needs no change, as it is
    // already per base unit.
    self->m_unitIndex = self->m_options.isEmpty() ? -1 : 0;
    self->m_unitsLoading = false;
    Q_EMIT self->unitsChanged();
}

void PoLineDraft::followTax()
{
    if (m_taxTyped || !m_product)
        return;
    // Marks the write as the draft's own, so the tax handler does not take it for typing and end
    // the following. Price 10 and quantity 3 put the product's rate on 30.
    m_settingTax = true;
    m_tax->setText(twoDecimals(linetax::atRate(numberOf(m_price) * numberOf(m_quantity), m_product->tax).toDouble()));
    m_settingTax = false;
}

std::optional<PurchaseOrderItemInput> PoLineDraft::line() const
{
    if (!m_product)
        return std::nullopt;
    // The rules are applied afresh instead of reading m_errors, so the result does not depend on
    // check having been called.
    for (int field = 0; field < fieldCount; ++field) {
        if (!problem(Field(field)).isEmpty())
            return std::nullopt;
    }
    PurchaseOrderItemInput item{.productId = m_product->id,
                                .quantity = numberOf(m_quantity),
                                .unitPrice = numberOf(m_price),
                                .tax = numberOf(m_tax),
                                .discount = numberOf(m_discount)};
    if (m_unitIndex >= 0 && m_unitIndex < m_options.size()) {
        const PoUnitOption &unit = m_options.at(m_unitIndex);
        item.unitName = unit.name;
        // For the base unit only the name is filled in; unitId and conversionFactor keep the
        // defaults of PurchaseOrderItemInput. Quantity and price stay per chosen unit, with the
        // factor carried beside them.
        if (!unit.base) {
            item.unitId = unit.unitId;
            item.conversionFactor = unit.factor;
        }
    }
    return item;
}

QString PoLineDraft::stockText(double quantity)
{
    return PurchaseFacts::quantityText(quantity);
}
