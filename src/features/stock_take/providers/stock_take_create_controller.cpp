/*
 * Holds the choices of the create screen and hands them to the stock take repository in a single
 * call. begin() sets the date, the category list and the product picker, builds the first product
 * list and sets the reference reading going. Changes to the scope, the category, the picks and the
 * saving state feed canStart(), which startTask() tests again before it creates the take through
 * runSave(). Both coroutines here outlive their caller, so they hold a QPointer to the controller
 * and test it before touching members after a wait.
 */
#include "features/stock_take/providers/stock_take_create_controller.h"

#include "core/db/watched_list_model.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/providers/searched_list.h"
#include "core/utils/clock.h"
#include "core/utils/formatters.h"
#include "core/utils/local_days.h"
#include "features/categories/categories_module.h"
#include "features/categories/providers/category_lists.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/stock_take_failure_text.h"
#include "features/stock_take/providers/stock_take_product_picker.h"
#include "features/stock_take/stock_take_module.h"

#include <QLoggingCategory>
#include <QPointer>

#include <memory>

Q_LOGGING_CATEGORY(lcStockTakeCreate, "ledrova.stocktake.create")

StockTakeCreateController::StockTakeCreateController(QObject *parent) : FormController(parent) { }

StockTakeCreateController::StockTakeCreateController(AppScope &scope, QObject *parent) : FormController(parent, &scope)
{
    // A virtual call inside a constructor runs this class's own begin(). The other constructor has
    // no scope yet and does not call it, so m_picker and m_categories stay null until begin() has
    // run.
    begin();
}

void StockTakeCreateController::begin()
{
    AppScope &scope = this->scope();
    m_date = scope.clock().now().toLocalTime();
    m_categories = scope.module<CategoriesModule>().lists().searched();
    m_picker = new StockTakeProductPicker(this);
    // The date's text follows the screen's language.
    connect(&scope.locale(), &LocaleNotifier::activeLanguageChanged, this, &StockTakeCreateController::dateChanged);
    // The picked count is read through scopeChanged, and the first or last tick also decides
    // whether a by-product take can start, so one change of the picks needs both signals.
    connect(m_picker, &StockTakeProductPicker::chosenChanged, this, [this] {
        Q_EMIT scopeChanged();
        Q_EMIT canStartChanged();
    });
    // canStart() is false while saving, so its bindings must be read again when a save begins or
    // ends.
    connect(this, &FormController::savingChanged, this, &StockTakeCreateController::canStartChanged);
    connect(m_categories, &SearchedList::listChanged, this, &StockTakeCreateController::categoriesChanged);
    // The picker has to exist by now, as listProducts() reads its source model and then replaces
    // it.
    listProducts();
    loadReference();
}

StockTakeCreateController::~StockTakeCreateController() = default;

QCoro::Task<> StockTakeCreateController::loadReference()
{
    // The screen can close while the reference is being read. The QPointer turns null when the
    // controller is destroyed, whereas `this` would dangle.
    const QPointer<StockTakeCreateController> self(this);
    QString reference;
    try {
        QCoro::Task<QString> reading = scope().module<StockTakeModule>().repository().getNextReference();
        reference = co_await std::move(reading);
    } catch (const std::exception &error) {
        // The screen stays on its progress indicator.
        qCWarning(lcStockTakeCreate, "StockTakeCreate: the next reference could not be read: %s", error.what());
        co_return;
    }
    // Must come before the first member is touched after the wait. The failure path above uses no
    // member, so it needs no such test.
    if (!self)
        co_return;
    // Both members are set before the one signal, since `reference` and `referenceLoading` share
    // it and a listener reads them together.
    m_reference = reference;
    m_referenceLoading = false;
    Q_EMIT referenceChanged();
}

// Builds a new watched model for the current search and swaps it in under the picker, so the
// `products` property keeps the same object while its rows change. An empty search is passed as
// none.
void StockTakeCreateController::listProducts()
{
    // The search is the products' own (name, code or Arabic name, by the trigram index), and
    // the list reads only what a row shows.
    auto select = scope().module<ProductsModule>().repository().selectAll(
        m_productSearch.isEmpty() ? std::nullopt : std::optional(m_productSearch));
    const ProductsTable &p = scope().appDatabase().products();
    auto *list = new WatchedListModel(scope().appDatabase(), select, {p.id, p.name, p.nameAr, p.code}, this);
    // The old model is remembered first and deleted after the swap, so the picker is never left
    // pointing at a deleted source. On the first call there is none, and deleting null does
    // nothing.
    QAbstractItemModel *before = m_picker->sourceModel();
    m_picker->setSourceModel(list);
    delete before;
    connect(list, &WatchedListModel::loadedChanged, this, &StockTakeCreateController::productsLoadedChanged);
    // The connection above reports later changes of the new list. The swap itself can change
    // productsLoaded() too, from a loaded list to one still reading, so it is announced here.
    Q_EMIT productsLoadedChanged();
}

QString StockTakeCreateController::dateText() const
{
    return Formatters::date(m_date);
}

QDate StockTakeCreateController::pickerLastDate() const
{
    return scope().clock().now().toLocalTime().addSecs(86400).date();
}

void StockTakeCreateController::setScopeType(const QString &scopeType)
{
    // Taken before anything changes, to compare at the end. Going from "full" to "category" with
    // no category chosen turns true into false and signals; going from "full" to "product" and
    // back signals both ways.
    const bool canStartBefore = canStart();
    // Set before the picks are cleared, so that whatever reacts to chosenChanged already reads the
    // new scope.
    m_scopeType = scopeType;
    if (scopeType != StockTakeRepository::categoryScope)
        m_categoryId.clear();
    if (scopeType != StockTakeRepository::productScope)
        m_picker->clearChosen();
    Q_EMIT scopeChanged();
    if (canStart() != canStartBefore)
        Q_EMIT canStartChanged();
}

void StockTakeCreateController::setCategoryId(const QString &categoryId)
{
    // Choosing the same category again emits nothing, which also keeps a two-way binding from
    // looping.
    if (categoryId == m_categoryId)
        return;
    m_categoryId = categoryId;
    Q_EMIT scopeChanged();
    Q_EMIT canStartChanged();
}

int StockTakeCreateController::chosenCount() const
{
    return int(m_picker->chosenIds().size());
}

QStringList StockTakeCreateController::chosenProductIds() const
{
    return m_picker->chosenIds();
}

// A running save blocks the start whatever the scope. A scope that is neither by category nor by
// product needs no further choice and counts as complete.
bool StockTakeCreateController::canStart() const
{
    if (saving())
        return false;
    if (m_scopeType == StockTakeRepository::categoryScope)
        return !m_categoryId.isEmpty();
    if (m_scopeType == StockTakeRepository::productScope)
        return !m_picker->chosenIds().isEmpty();
    return true;
}

QAbstractItemModel *StockTakeCreateController::categories() const
{
    return m_categories->list();
}

QAbstractItemModel *StockTakeCreateController::products() const
{
    return m_picker;
}

bool StockTakeCreateController::productsLoaded() const
{
    // The cast gives null when the picker has no source yet, which reads as not loaded.
    const auto *list = qobject_cast<const WatchedListModel *>(m_picker->sourceModel());
    return list && list->isLoaded();
}

QString StockTakeCreateController::productSearch() const
{
    return m_productSearch;
}

void StockTakeCreateController::setProductSearch(const QString &search)
{
    if (search == m_productSearch)
        return;
    // Stored before listProducts(), which takes the search text from this member and not from an
    // argument.
    m_productSearch = search;
    listProducts();
    Q_EMIT productSearchChanged();
}

void StockTakeCreateController::pickDate(const QDate &day)
{
    // An invalid day leaves the earlier date as it was.
    if (!day.isValid())
        return;
    // Until a day is picked, m_date carries the time of day at which begin() ran; a picked day
    // replaces that with the start of the day.
    m_date = localdays::start(day);
    Q_EMIT dateChanged();
}

void StockTakeCreateController::setProductChosen(const QString &productId, bool chosen)
{
    m_picker->setChosen(productId, chosen);
}

void StockTakeCreateController::start(const QString &notes)
{
    // The returned task is dropped and the coroutine runs on by itself. startTask() takes its
    // notes by value, so they stay alive after the caller's string is gone.
    startTask(notes);
}

namespace {
// Adapts a task that yields an id to the plain task given to runSave(), leaving the id in shared
// memory. The shared pointer is held by value in the coroutine, so the string lives as long as
// either side needs it.
QCoro::Task<> keepId(QCoro::Task<QString> creating, std::shared_ptr<QString> id)
{
    *id = co_await std::move(creating);
}
} // namespace

QCoro::Task<> StockTakeCreateController::startTask(QString notes)
{
    // Tested here as well as by the button, so a second tap during a save creates no second take.
    if (!canStart())
        co_return;
    const QPointer<StockTakeCreateController> self(this);
    // Stays none for a full count. By category it is the category id; by product it is the ids
    // joined with commas, so picks "a" and "b" give "a,b".
    std::optional<QString> scopeValue;
    if (m_scopeType == StockTakeRepository::categoryScope)
        scopeValue = m_categoryId;
    else if (m_scopeType == StockTakeRepository::productScope)
        scopeValue = m_picker->chosenIds().join(QLatin1Char(','));
    // Notes of "  shelf 3 " are passed as "shelf 3", and notes of blanks alone as none.
    std::optional<QString> trimmedNotes;
    if (const QString trimmed = notes.trimmed(); !trimmed.isEmpty())
        trimmedNotes = trimmed;
    const auto createdId = std::make_shared<QString>();
    const bool done =
        co_await runSave(keepId(scope().module<StockTakeModule>().repository().create(
                                    m_date, std::move(trimmedNotes), m_reference, m_scopeType, std::move(scopeValue)),
                                createdId));
    // `self` is tested first because the controller may have gone during the save. The id is read
    // only after a save that succeeded, when keepId() has filled it.
    if (self && done)
        Q_EMIT self->created(*createdId);
}

// Uses the same wording function as stockTakeFailureOf(), so a failed start reads like a failed
// delete.
QString StockTakeCreateController::failureText(const std::exception &error) const
{
    return stockTakeFailureText(error, scopeOf());
}
