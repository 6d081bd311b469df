/*
 * Holds the state of the form that adds or edits a product. The choices (category, brand, unit,
 * discount type, multi-unit, expiry date) live here, while the typed texts live in the screen:
 * loaded() sends them out once and save() takes them back as a map. begin() must have run before
 * other use, as it makes the saver and the three watched lists that the other methods use
 * unchecked. Setting a record id loads that row into m_loaded, and save() then updates it; without
 * a row, save() creates a product.
 */
#include "features/products/providers/product_form_controller.h"

#include "core/db/query_watch.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "core/utils/date_text.h"
#include "core/utils/local_days.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_saver.h"

#include <QPointer>

namespace {
constexpr qint64 pickerOpensDaysAhead = 30;
constexpr qint64 pickerLastDayAhead = 3650;

QVariantMap option(const QString &value, const QString &text)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("text"), text}};
}

template <typename Row> QString shownName(const Row &row, bool rightToLeft)
{
    return DisplayName::of(row.name, row.nameAr, rightToLeft);
}

// The picker's own entries after its first one; empty while the list has not come.
template <typename Row, typename Text>
QVariantList options(const db::Watch<QList<Row>> &watch, const QString &first, Text text)
{
    QVariantList list;
    if (!watch.hasResult())
        return list;
    // The first entry has an empty value, the same empty string the form holds for no choice, so
    // indexOf() finds it at 0 and idOrNone() turns it into an absent id on saving.
    list.append(option(QString(), first));
    for (const Row &row : watch.value())
        list.append(option(row.id, text(row)));
    return list;
}

std::optional<QString> textOrNone(const QVariantMap &texts, const QString &key)
{
    // Trimmed before the test, so a field holding only spaces counts as absent and is not stored
    // as blank text.
    const QString text = texts.value(key).toString().trimmed();
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

std::optional<QString> idOrNone(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

std::optional<qint64> integerOrNone(const QVariantMap &texts, const QString &key)
{
    return NumberCheck::wholeOf(texts.value(key).toString());
}
} // namespace

// Made by QML: set up once QML begins it.
ProductFormController::ProductFormController(QObject *parent) : QmlScoped(parent) { }

ProductFormController::ProductFormController(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    begin();
}

void ProductFormController::begin()
{
    m_saver = new ProductSaver(scope(), this);
    // The repository supplies live lists, not one-time reads: a category, brand or unit that
    // changes while the form is open reaches the pickers through updated().
    ProductRepository &repository = scope().module<ProductsModule>().repository();
    m_categories = repository.watchCategories();
    m_brands = repository.watchBrands();
    m_units = repository.watchUnits();
    for (db::QueryWatch *watch :
         std::initializer_list<db::QueryWatch *>{m_categories.get(), m_brands.get(), m_units.get()})
        connect(watch, &db::QueryWatch::updated, this, &ProductFormController::optionsChanged);
    // Option texts are built in the current language at each read, so a language change is
    // announced like a change of the lists.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &ProductFormController::optionsChanged);
    // The saver's progress is part of this form's state, so its signal is passed on for bindings
    // that depend on saving.
    connect(m_saver, &ProductSaver::savingChanged, this, &ProductFormController::stateChanged);
}

ProductFormController::~ProductFormController() = default;

bool ProductFormController::canSave() const
{
    // In edit mode, saving waits for the row. This also matters when the load fails or finds
    // nothing: save() takes an empty m_loaded for a new product, so without this test an edit
    // could create a second one.
    return !editMode() || m_loaded.has_value();
}

void ProductFormController::setRecordId(const QString &recordId)
{
    // An empty id equals what a fresh form holds and returns here too, so the form stays one for a
    // new product. Once an id is set, a different one is ignored.
    if (recordId == m_recordId || !m_recordId.isEmpty())
        return; // the load starts once
    m_recordId = recordId;
    Q_EMIT recordIdChanged();
    Q_EMIT stateChanged();
    finishLoad(this, scope().module<ProductsModule>().repository().getForEdit(recordId));
}

// The QPointer is checked after the wait because the form may be closed while the row is read; the
// result is then dropped.
QCoro::Task<> ProductFormController::finishLoad(QPointer<ProductFormController> self,
                                                QCoro::Task<std::optional<Product>> read)
{
    QCoro::Task<std::optional<Product>> reading = self->m_saver->readForEdit(std::move(read), tr("Product not found"));
    const std::optional<Product> loaded = co_await std::move(reading);
    if (self)
        self->apply(loaded);
}

void ProductFormController::apply(const std::optional<Product> &product)
{
    // Stored even when empty: canSave() then stays false in edit mode, and the choices keep the
    // values they had. stateChanged goes out either way, so the screen learns that the load has
    // ended.
    m_loaded = product;
    if (product) {
        m_saver->follow(scope().module<ProductsModule>().repository().presence(product->id));
        m_discountType = product->discountType;
        m_categoryId = product->categoryId.value_or(QString());
        m_brandId = product->brandId.value_or(QString());
        m_unitId = product->unitId.value_or(QString());
        m_multiUnit = product->multiUnitEnabled;
        // The stored moment becomes a local calendar day. At UTC+3, 21:00 UTC on the 9th is
        // midnight on the 10th, so the form shows the 10th; taking the date without converting
        // would show a day too early.
        m_expiryDate = product->expiryDate ? product->expiryDate->toLocalTime().date() : QDate();
        Q_EMIT choicesChanged();
        // Numbers go out as plain text because the fields hold text, and save() parses them back
        // from there. Absent optional values become empty strings, which textOrNone() turns back
        // into absent ones.
        Q_EMIT loaded({{QStringLiteral("name"), product->name},
                       {QStringLiteral("nameAr"), product->nameAr.value_or(QString())},
                       {QStringLiteral("code"), product->code.value_or(QString())},
                       {QStringLiteral("sellingPrice"), plainNumberText(product->sellingPrice)},
                       {QStringLiteral("purchasePrice"), plainNumberText(product->purchasePrice)},
                       {QStringLiteral("quantity"), plainNumberText(product->quantity)},
                       {QStringLiteral("tax"), plainNumberText(product->tax)},
                       {QStringLiteral("discount"), plainNumberText(product->discount)},
                       {QStringLiteral("reorderLevel"), QString::number(product->reorderLevel)},
                       {QStringLiteral("expiryAlertDays"),
                        product->expiryAlertDays ? QString::number(*product->expiryAlertDays) : QString()}});
    }
    Q_EMIT stateChanged();
}

void ProductFormController::setDiscountType(const QString &type)
{
    // A change to no value is ignored.
    if (type.isEmpty() || type == m_discountType)
        return;
    m_discountType = type;
    Q_EMIT choicesChanged();
}

void ProductFormController::setCategoryId(const QString &id)
{
    m_categoryId = id;
    Q_EMIT choicesChanged();
}

void ProductFormController::setBrandId(const QString &id)
{
    m_brandId = id;
    Q_EMIT choicesChanged();
}

void ProductFormController::setUnitId(const QString &id)
{
    m_unitId = id;
    Q_EMIT choicesChanged();
}

void ProductFormController::setMultiUnit(bool on)
{
    m_multiUnit = on;
    Q_EMIT choicesChanged();
}

QString ProductFormController::expiryText() const
{
    return m_expiryDate.isValid() ? m_expiryDate.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate ProductFormController::today() const
{
    // The day comes from the container's clock in local time, so the picker's limits follow the
    // user's calendar day and not the UTC one.
    return scope().clock().now().toLocalTime().date();
}

QDate ProductFormController::pickerInitialDate() const
{
    // A stored date before today opens the picker on today, its first selectable day.
    const QDate initial = m_expiryDate.isValid() ? m_expiryDate : today().addDays(pickerOpensDaysAhead);
    // With no date set the picker opens 30 days ahead; a stored date 4000 days ahead is pulled
    // back to day 3650. std::clamp needs the first limit not above the last, which holds because
    // the last is counted forward from today. It returns a reference to a temporary, which is
    // copied out before the temporary goes.
    return std::clamp(initial, pickerFirstDate(), pickerLastDate());
}

QDate ProductFormController::pickerFirstDate() const
{
    return today();
}

QDate ProductFormController::pickerLastDate() const
{
    return today().addDays(pickerLastDayAhead);
}

void ProductFormController::setExpiryDate(const QDate &date)
{
    // An invalid date leaves the current one in place; removing it takes clearExpiryDate().
    if (!date.isValid())
        return;
    m_expiryDate = date;
    Q_EMIT choicesChanged();
}

void ProductFormController::clearExpiryDate()
{
    m_expiryDate = QDate();
    Q_EMIT choicesChanged();
}

QVariantList ProductFormController::discountTypeOptions() const
{
    // The first string of each pair is what gets stored and must stay untranslated:
    // ProductDetail::figures() compares the discount type with "percent". Only the second is
    // shown.
    return {option(QStringLiteral("flat"), tr("Flat")), option(QStringLiteral("percent"), tr("Percentage"))};
}

QVariantList ProductFormController::categoryOptions() const
{
    const bool rightToLeft = scope().locale().isRtl();
    // The entry with no id is shown as "All" here. The second argument of tr() only tells
    // translators which "All" is meant and is not displayed.
    return options(*m_categories, tr("All", "no category"),
                   [rightToLeft](const Category &row) { return shownName(row, rightToLeft); });
}

QVariantList ProductFormController::brandOptions() const
{
    const bool rightToLeft = scope().locale().isRtl();
    return options(*m_brands, QStringLiteral("-- %1 --").arg(tr("Brand")),
                   [rightToLeft](const Brand &row) { return shownName(row, rightToLeft); });
}

QVariantList ProductFormController::unitOptions() const
{
    const bool rightToLeft = scope().locale().isRtl();
    return options(*m_units, QStringLiteral("-- %1 --").arg(tr("Unit")), [rightToLeft](const Unit &row) {
        const QString shortName = row.shortName.value_or(QString());
        const QString name = shownName(row, rightToLeft);
        // A unit named Kilogram with the short name kg reads "Kilogram (kg)"; without a short name
        // it is just "Kilogram". Both values go into one arg() call, so a "%2" inside a name is
        // not taken for a placeholder.
        return shortName.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, shortName);
    });
}

bool ProductFormController::categoriesLoading() const
{
    // A failed first read also ends the loading state; the picker's list is then empty, as
    // options() gives no entries without a result.
    return !m_categories->hasResult() && !m_categories->error();
}

bool ProductFormController::brandsLoading() const
{
    return !m_brands->hasResult() && !m_brands->error();
}

bool ProductFormController::unitsLoading() const
{
    return !m_units->hasResult() && !m_units->error();
}

int ProductFormController::indexOf(const QVariantList &options, const QString &value)
{
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options.at(i).toMap().value(QStringLiteral("value")).toString() == value)
            return int(i);
    }
    // No match gives -1, as happens while the list has not come yet or when the chosen row is not
    // in it.
    return -1;
}

// Checks the typed texts, gathers them with the choices into one set of values, then hands that to
// the saver as a new product or as changes to the loaded row.
void ProductFormController::save(const QVariantMap &texts)
{
    // The saving test keeps a second tap from creating the same product twice while the first save
    // is still running.
    if (!canSave() || m_saver->saving())
        return;
    const auto text = [&texts](const char *key) { return texts.value(QLatin1String(key)).toString(); };
    // One field outside its limits stops the whole save before anything is handed over. The method
    // returns without a message or signal of its own.
    if (!ProductSaver::keepLimits(text("sellingPrice"), text("purchasePrice"), text("quantity"), text("tax"))
        || NumberCheck::amount(text("discount")) != NumberCheck::NoProblem
        || NumberCheck::wholeAtLeastZero(text("reorderLevel")) != NumberCheck::NoProblem
        || NumberCheck::wholeAtLeastZero(text("expiryAlertDays")) != NumberCheck::NoProblem)
        return;
    const auto number = [&texts](const QString &key) { return ProductSaver::numberOr0(texts.value(key).toString()); };
    // A picked day is stored as a moment, the one localdays::start() gives for it; apply() turns
    // the moment back into a local day.
    const std::optional<QDateTime> expiry =
        m_expiryDate.isValid() ? std::optional(localdays::start(m_expiryDate)) : std::nullopt;
    // The gathered values; an update writes the same ones, its optional members kept as
    // stored where they are absent.
    NewProduct values;
    values.name = texts.value(QStringLiteral("name")).toString().trimmed();
    values.nameAr = textOrNone(texts, QStringLiteral("nameAr"));
    values.code = textOrNone(texts, QStringLiteral("code"));
    values.sellingPrice = number(QStringLiteral("sellingPrice"));
    values.purchasePrice = number(QStringLiteral("purchasePrice"));
    values.quantity = number(QStringLiteral("quantity"));
    values.tax = number(QStringLiteral("tax"));
    values.discount = number(QStringLiteral("discount"));
    values.discountType = m_discountType;
    values.categoryId = idOrNone(m_categoryId);
    values.brandId = idOrNone(m_brandId);
    values.unitId = idOrNone(m_unitId);
    // Without a number the reorder level becomes 0, which the detail screen treats as not set,
    // using its default limit of 5. The alert days stay absent instead, so that 0 days remains a
    // value of its own.
    values.reorderLevel = integerOrNone(texts, QStringLiteral("reorderLevel")).value_or(0);
    values.expiryDate = expiry;
    values.expiryAlertDays = integerOrNone(texts, QStringLiteral("expiryAlertDays"));
    values.multiUnitEnabled = m_multiUnit;
    // An empty m_loaded can only mean a new product here, since canSave() has already turned away
    // an edit without its row.
    if (!m_loaded) {
        m_saver->create(std::move(values));
        return;
    }
    // The stock as the form showed it is no change: the stored one, moved meanwhile by a
    // sale or a pull, stays.
    ProductUpdate changes{.purchasePrice = values.purchasePrice,
                          .quantity =
                              values.quantity != m_loaded->quantity ? std::optional(values.quantity) : std::nullopt,
                          .sellingPrice = values.sellingPrice,
                          .tax = values.tax,
                          .name = values.name,
                          .nameAr = values.nameAr,
                          .code = values.code,
                          .discount = values.discount,
                          .discountType = values.discountType,
                          .categoryId = values.categoryId,
                          .brandId = values.brandId,
                          .unitId = values.unitId,
                          .reorderLevel = values.reorderLevel,
                          .expiryDate = values.expiryDate,
                          .expiryAlertDays = values.expiryAlertDays,
                          .multiUnitEnabled = values.multiUnitEnabled,
                          .clearExpiryDate = !expiry && m_loaded->expiryDate.has_value()};
    // A form loaded with a stock of 10 and saved at 10 sends no quantity, while 12 sends 12.
    // clearExpiryDate is set only when the row had a date and the form has none, because an absent
    // expiryDate alone means keeping the stored one.
    m_saver->update(m_loaded->id, std::move(changes));
}
