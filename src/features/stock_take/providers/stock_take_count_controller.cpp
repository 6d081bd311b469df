/*
 * Runs the counting of one take and the state of a single count card. Items pass from the watched
 * list through NamedItemsModel to NameFilterModel, which the view shows, while the figures are
 * taken from the watched list itself and so ignore the search. A count goes from a card to
 * writeCount() and the repository, and returns to the card as a changed stored count, which the
 * card compares with what it has written. The coroutines hold a QPointer to the controller and
 * check it after waiting, because the screen may close first.
 */
#include "features/stock_take/providers/stock_take_count_controller.h"

#include "core/db/watched_list_model.h"
#include "core/documents/document_writer.h"
#include "core/providers/app_scope.h"
#include "core/utils/formatters.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/name_filter_model.h"
#include "features/stock_take/providers/named_items_model.h"
#include "features/stock_take/providers/stock_take_facts.h"
#include "features/stock_take/providers/stock_take_failure_text.h"
#include "features/stock_take/stock_take_module.h"
#include "shared/widgets/confirm_dialog.h"

#include <QLoggingCategory>
#include <QQuickItem>

#include <utility>

Q_LOGGING_CATEGORY(lcStockTakeCount, "ledrova.stocktake.count")

namespace {

// The names of the take's lines in the screen's language, once read.
QCoro::Task<> readNames(AppDatabase &database, QPointer<NamedItemsModel> model, QString takeId)
{
    // The id is captured by value, so the query does not depend on this coroutine's own
    // parameters.
    QCoro::Task<ItemNames> reading =
        database.run([takeId](db::Connection &connection) { return ItemNames::read(connection, takeId); });
    try {
        ItemNames names = co_await std::move(reading);
        // The controller owns the model and may have gone while the names were read.
        if (model)
            model->setNames(std::move(names));
    } catch (const std::exception &error) {
        // A failure is only logged: the model keeps the names it had and counting goes on.
        qCWarning(lcStockTakeCount, "StockTakeCount: the products' names were not read: %s", error.what());
    }
}

} // namespace

StockTakeCountController::StockTakeCountController(QObject *parent) : QmlScoped(parent) { }

StockTakeCountController::StockTakeCountController(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    // The scope is already at hand, so the models are made now. With the other constructor they do
    // not exist until begin() runs, and setStockTakeId() needs them.
    begin();
}

void StockTakeCountController::begin()
{
    m_named = new NamedItemsModel(scope().locale(), this);
    m_shown = new NameFilterModel("productName", this);
    connect(m_shown, &NameFilterModel::countChanged, this, &StockTakeCountController::figuresChanged);
}

StockTakeModule &StockTakeCountController::takes() const
{
    return scope().module<StockTakeModule>();
}

StockTakeCountController::~StockTakeCountController() = default;

void StockTakeCountController::setStockTakeId(const QString &id)
{
    // The first non-empty id wins; later ones are ignored, so the models and connections below are
    // set up once.
    if (m_items || id.isEmpty())
        return;
    m_stockTakeId = id;
    m_items = takes().makeItemList(id, this);
    // The order matters: NameFilterModel looks up its role number when it gets its source, so
    // m_named must already offer the items' roles. The other way round it would find no
    // "productName" and a search would match nothing.
    m_named->setSourceModel(m_items);
    m_shown->setSourceModel(m_named);
    readNames(scope().appDatabase(), QPointer<NamedItemsModel>(m_named), id);
    connect(m_items, &WatchedListModel::loadedChanged, this, &StockTakeCountController::itemsChanged);
    connect(m_items, &QAbstractItemModel::modelReset, this, &StockTakeCountController::recount);
    connect(m_items, &QAbstractItemModel::dataChanged, this, &StockTakeCountController::recountRows);
    Q_EMIT stockTakeIdChanged();
    Q_EMIT itemsChanged();
    // Takes the figures of whatever the list already holds, since a reset before the connections
    // above would have gone unheard.
    recount();
}

bool StockTakeCountController::loaded() const
{
    return m_items && m_items->isLoaded();
}

QAbstractItemModel *StockTakeCountController::shownItems() const
{
    return m_items ? m_shown : nullptr;
}

int StockTakeCountController::shownCount() const
{
    return m_shown->count();
}

void StockTakeCountController::recount()
{
    // The proxies pass the items' role names on, so a role number found through m_shown also holds
    // for m_items, which is read directly to include the rows a search hides.
    const int varianceRole = m_shown->roleOf("variance");
    m_variances.clear();
    m_variances.reserve(m_items->rowCount());
    for (int row = 0; row < m_items->rowCount(); ++row)
        m_variances.append(m_items->index(row).data(varianceRole).toDouble());
    const stock_take_facts::VarianceSums sums = stock_take_facts::varianceSums(m_variances);
    m_totalItems = int(sums.total);
    m_matchedItems = int(sums.matched);
    Q_EMIT figuresChanged();
}

void StockTakeCountController::recountRows(const QModelIndex &first, const QModelIndex &last)
{
    // A count changes one row: its variance replaces the one it had, the rest are kept.
    const int varianceRole = m_shown->roleOf("variance");
    for (int row = first.row(); row <= last.row(); ++row) {
        // m_variances is indexed by the row in m_items, so recount() must have filled it for these
        // rows first. With 5 matched items, a row that goes from matched to unmatched gives 5 + 0
        // - 1 = 4; the total stays as it is.
        const double variance = m_items->index(row).data(varianceRole).toDouble();
        m_matchedItems += int(stock_take_facts::varianceSums({variance}).matched)
            - int(stock_take_facts::varianceSums({m_variances.at(row)}).matched);
        m_variances[row] = variance;
    }
    Q_EMIT figuresChanged();
}

void StockTakeCountController::setSearching(bool searching)
{
    if (searching == m_searching)
        return;
    m_searching = searching;
    // Only turning the search off touches the text; turning it on keeps what is there.
    if (!searching)
        m_shown->setSearch(QString());
    Q_EMIT searchChanged();
}

QString StockTakeCountController::search() const
{
    return m_shown->search();
}

void StockTakeCountController::setSearch(const QString &search)
{
    m_shown->setSearch(search);
    Q_EMIT searchChanged();
}

void StockTakeCountController::writeCount(const QString &itemId, double count)
{
    storeCount(itemId, count);
}

QCoro::Task<> StockTakeCountController::storeCount(QString itemId, double count)
{
    // The id is taken by value and the controller watched, because writeCount() does not wait and
    // both the caller's string and this object may be gone when the write ends.
    const QPointer<StockTakeCountController> self(this);
    QCoro::Task<std::optional<QString>> storing =
        stockTakeFailureOf(takes().repository().updateItemCount(std::move(itemId), count), scopeOf().find());
    const std::optional<QString> failure = co_await std::move(storing);
    if (failure && self)
        Q_EMIT failed(*failure);
}

void StockTakeCountController::applyScannedCode(const QString &code)
{
    if (code.isEmpty())
        return;
    // Set directly rather than through setSearching(), so that one searchChanged announces both
    // the mode and the text, before scanned() is sent.
    m_searching = true;
    m_shown->setSearch(code);
    Q_EMIT searchChanged();
    Q_EMIT scanned(code);
}

void StockTakeCountController::countScanned(const QString &productId, const QString &code, double quantity)
{
    const int productRole = m_shown->roleOf("productId");
    // Goes over the whole take, so a scan counts an item even while a search hides it. Before a
    // take is set the loop is skipped and the code is searched for.
    for (int row = 0; m_items && row < m_items->rowCount(); ++row) {
        const QModelIndex item = m_items->index(row);
        if (item.data(productRole).toString() != productId)
            continue;
        // A stored count of 3 and a label weighing 0.5 give 3.5, which is written as the new
        // total, not as a difference.
        const double count = item.data(m_shown->roleOf("countedQuantity")).toDouble() + quantity;
        writeCount(item.data(m_shown->roleOf("id")).toString(), count);
        Q_EMIT counted(item.data(m_shown->roleOf("productName")).toString() + QStringLiteral(": ")
                       + Formatters::count(count));
        return;
    }
    applyScannedCode(code);
}

void StockTakeCountController::complete(QQuickItem *screen)
{
    completeTask(screen);
}

QCoro::Task<> StockTakeCountController::completeTask(QPointer<QQuickItem> screen)
{
    if (!screen || m_completing)
        co_return;
    const QPointer<StockTakeCountController> self(this);
    QCoro::Task<bool> asking = ConfirmDialog::ask(
        screen, tr("Complete Stock Take"),
        tr("Are you sure you want to complete this stock take? Product quantities will be updated to match "
           "counted quantities."));
    // The answer is awaited first and the pointers are tested after it, since the dialog may stay
    // open while the controller or the screen goes away.
    if (!co_await std::move(asking) || !self || !screen)
        co_return;
    co_await completeConfirmed();
}

QCoro::Task<> StockTakeCountController::completeConfirmed()
{
    const QPointer<StockTakeCountController> self(this);
    setCompleting(true);
    // The refusal comes back as a text, and none means success, so a single test chooses the
    // signal to send.
    QCoro::Task<std::optional<QString>> completing =
        stockTakeFailureOf(takes().writer().apply(m_stockTakeId, stocktakekind::completeAction), scopeOf().find());
    const std::optional<QString> failure = co_await std::move(completing);
    if (!self)
        co_return;
    if (failure)
        Q_EMIT failed(*failure);
    else
        Q_EMIT completed();
    // Checked again because a handler of completed() or failed() may close the screen and delete
    // this controller.
    if (self)
        setCompleting(false);
}

void StockTakeCountController::cancel(QQuickItem *screen)
{
    cancelTask(screen);
}

QCoro::Task<> StockTakeCountController::cancelTask(QPointer<QQuickItem> screen)
{
    if (!screen)
        co_return;
    const QPointer<StockTakeCountController> self(this);
    QCoro::Task<bool> asking = ConfirmDialog::ask(screen, tr("Cancel Stock Take"),
                                                  tr("Are you sure you want to cancel this stock take?"), {}, true);
    if (!co_await std::move(asking) || !self || !screen)
        co_return;
    co_await cancelConfirmed();
}

QCoro::Task<> StockTakeCountController::cancelConfirmed()
{
    const QPointer<StockTakeCountController> self(this);
    // Takes the same route as completing, with another action, and leaves the completing flag
    // alone.
    QCoro::Task<std::optional<QString>> cancelling =
        stockTakeFailureOf(takes().writer().apply(m_stockTakeId, stocktakekind::cancelAction), scopeOf().find());
    const std::optional<QString> failure = co_await std::move(cancelling);
    if (!self)
        co_return;
    if (failure)
        Q_EMIT failed(*failure);
    else
        Q_EMIT cancelled();
}

void StockTakeCountController::setCompleting(bool completing)
{
    if (m_completing == completing)
        return;
    m_completing = completing;
    Q_EMIT completingChanged();
}

CountCardState::CountCardState(QObject *parent) : QObject(parent) { }

void CountCardState::setController(StockTakeCountController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
}

void CountCardState::setStoredCount(double count)
{
    // The flag lets a first stored count of 0 through, although m_storedCount already starts at 0.
    if (m_hasStoredCount && count == m_storedCount)
        return;
    const bool first = !m_hasStoredCount;
    m_hasStoredCount = true;
    m_storedCount = count;
    Q_EMIT storedCountChanged();
    // A count this card wrote coming back: the ones written before it are spent. While a
    // later one is still on its way, the stored value is older than what the user typed
    // (a slow file, quick typing) and must not replace it.
    const qsizetype echo = m_written.indexOf(count);
    // With 1, 2 and 3 written, 2 coming back removes the first two and leaves 3, so the method
    // returns below and the card keeps 3. When 3 comes back the list empties and the count is
    // taken. A count found nowhere in the list came from elsewhere and clears it.
    if (echo >= 0)
        m_written.remove(0, echo + 1);
    else
        m_written.clear();
    if (echo >= 0 && !m_written.isEmpty())
        return;
    // For a count of 7 from elsewhere, a field whose text already parses to 7 is left as typed,
    // while one reading 5 is replaced. The first stored count always fills the field.
    setCurrentCount(count);
    // The last count this card wrote coming back leaves what the user typed since as it is:
    // a text refused meanwhile ("1e" on the way to "1e9") stays, with its reason under it,
    // never replaced by the count its first keys made.
    if (first || (echo < 0 && stock_take_facts::parseCount(m_text) != count))
        replaceText(stock_take_facts::countText(count));
}

void CountCardState::edited(const QString &text)
{
    // Key by key the text passes through what was never meant ("1" on the way to "1e9").
    m_text = text;
    // currentCount stays at its old value until finished(), which acts only when this flag is up.
    m_typed = true;
}

void CountCardState::finished()
{
    // Enter, then the focus leaving: one write.
    if (!std::exchange(m_typed, false))
        return;
    // The flag is already down here, so a text that is no count is not tried again until the next
    // edit.
    const std::optional<double> count = stock_take_facts::parseCount(m_text);
    if (!count)
        return;
    // The field's text is left as typed, unlike after plus and minus, which write their own.
    setCurrentCount(*count);
    write(*count);
}

void CountCardState::increase()
{
    // Steps from the last accepted count, not from the field's text, and keeps a fraction: 2.5
    // becomes 3.5.
    const double count = m_currentCount + 1;
    setCurrentCount(count);
    replaceText(stock_take_facts::countText(count));
    write(count);
}

void CountCardState::decrease()
{
    // At 0 there is nothing to take off, so nothing is written. From 0.4 the step would give -0.6,
    // which is raised to 0 below.
    if (!canDecrease())
        return;
    // A count below one goes to 0, never below it.
    const double count = std::max(0.0, m_currentCount - 1);
    setCurrentCount(count);
    replaceText(stock_take_facts::countText(count));
    write(count);
}

void CountCardState::setCurrentCount(double count)
{
    if (count == m_currentCount)
        return;
    m_currentCount = count;
    Q_EMIT currentCountChanged();
}

void CountCardState::replaceText(const QString &text)
{
    // m_typed is left alone, so a text the card sets does not by itself make finished() write.
    m_text = text;
    Q_EMIT textReplaced(text);
}

void CountCardState::write(double count)
{
    if (!m_controller)
        return;
    // Noted before it is sent, so that setStoredCount() recognises the count however soon it comes
    // back.
    m_written.append(count);
    m_controller->writeCount(m_itemId, count);
}
