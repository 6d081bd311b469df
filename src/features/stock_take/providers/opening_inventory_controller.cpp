/*
 * Joins a watched product list, a set of typed but unsaved quantities and the repository that
 * stores them. Products flow from the watched list through OpeningInventoryRows to the view, while
 * typed text is parsed into m_pending, which the rows read by reference. Saving sends a copy of
 * the pending entries and afterwards drops those the user has not changed meanwhile. follow() must
 * have run before the other methods are used, since it makes both models.
 */
#include "features/stock_take/providers/opening_inventory_controller.h"

#include "core/db/watched_list_model.h"
#include "core/providers/app_scope.h"
#include "core/providers/form_controller.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/stock_take/data/opening_inventory_repository.h"
#include "features/stock_take/providers/opening_inventory_rows.h"
#include "features/stock_take/stock_take_module.h"

#include <QPointer>

OpeningInventoryController::OpeningInventoryController(QObject *parent) : QmlScoped(parent) { }

OpeningInventoryController::OpeningInventoryController(AppDatabase &database, OpeningInventoryRepository &inventory,
                                                       QObject *parent) :
    QmlScoped(parent)
{
    follow(database, inventory);
}

void OpeningInventoryController::begin()
{
    follow(scope().appDatabase(), scope().module<StockTakeModule>().openingInventoryRepository());
}

void OpeningInventoryController::follow(AppDatabase &database, OpeningInventoryRepository &inventory)
{
    m_inventory = &inventory;
    m_source = new WatchedListModel(database, inventory.selectProductsForInventory(), this);
    m_rows = new OpeningInventoryRows(*m_source, m_pending, this);
    connect(m_source, &WatchedListModel::loadedChanged, this, &OpeningInventoryController::loadedChanged);
}

// The rows read the pending quantities: they go before them.
OpeningInventoryController::~OpeningInventoryController()
{
    // As a child object it would otherwise be deleted by ~QObject, which runs after the member
    // m_pending is gone.
    delete m_rows;
}

QAbstractItemModel *OpeningInventoryController::products() const
{
    return m_rows;
}

bool OpeningInventoryController::loaded() const
{
    return m_source->isLoaded();
}

void OpeningInventoryController::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    m_rows->setSearch(search);
    Q_EMIT searchChanged();
}

void OpeningInventoryController::quantityTyped(const QString &productId, const QString &text)
{
    const std::optional<double> quantity =
        NumberCheck::amount(text) == NumberCheck::NoProblem ? parseNumber(text) : std::nullopt;
    // Looked up in the whole list, so a product the search hides still has its stored quantity.
    // Typing 12 and then clearing the field leaves 12 pending.
    const std::optional<double> stored = m_rows->storedQuantity(productId);
    if (!quantity || !stored)
        return;
    m_pending.set(productId, *quantity, *stored);
    notifyPending();
}

void OpeningInventoryController::saveAll()
{
    saveAllTask();
}

QCoro::Task<> OpeningInventoryController::saveAllTask()
{
    if (m_pending.isEmpty() || m_saving)
        co_return;
    // The screen may close while the write runs, so members are touched after the await only once
    // this pointer is checked.
    const QPointer<OpeningInventoryController> self(this);
    setSaving(true);
    const QList<PendingQuantities::Entry> saving = m_pending.entries();
    QString failure;
    try {
        QCoro::Task<> writing = m_inventory->updateQuantities(saving);
        co_await std::move(writing);
    } catch (const std::exception &error) {
        failure = self ? self->scopeOf().errorText(error) : QString();
    }
    if (!self)
        co_return;
    // Lowered before the signals below, so that a handler of failed() can start another save.
    setSaving(false);
    if (!failure.isNull()) {
        Q_EMIT failed(failure);
        co_return;
    }
    // A quantity typed again while the save ran stays pending against the new stock.
    for (const auto &[productId, quantity] : saving) {
        // With 12 saved and still pending, set(id, 12, 12) finds it equal to the stock and drops
        // it. If 15 was typed meanwhile, 15 differs from 12 and the entry stays.
        if (m_pending.contains(productId) && m_pending.quantity(productId) == quantity)
            m_pending.set(productId, quantity, quantity);
    }
    notifyPending();
    Q_EMIT saved();
}

void OpeningInventoryController::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

void OpeningInventoryController::notifyPending()
{
    // The rows are told first, so their cards are already up to date when pendingCount is
    // announced.
    m_rows->pendingChanged();
    Q_EMIT pendingChanged();
}
