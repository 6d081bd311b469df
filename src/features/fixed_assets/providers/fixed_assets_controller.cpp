/*
 * Stands between the fixed-assets screen and the repository. The first read of the list or the
 * summary starts a database watch; its updates refill the cached models and signal QML, which
 * reads the getters again. A changed search or filter replaces the list watch once there is one.
 * The form's checks and its save look up the asset being edited in that cached list, to compare
 * typed text with stored figures. Saves, disposals and deletions all go through runSave(), and
 * saving() keeps a second one from starting meanwhile.
 */
#include "features/fixed_assets/providers/fixed_assets_controller.h"

#include "core/db/query_watch.h"
#include "core/db/tables/fixed_assets_table.h"
#include "core/utils/clock.h"
#include "core/utils/formatters.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

#include <cmath>

namespace {

// Rounds to no decimals, for display only. The text must not be taken for the stored figure.
QString whole(double amount)
{
    return Formatters::amount(amount, 0);
}

// A whole number typed by the user, none otherwise ("1.5" and letters included).
std::optional<qint64> wholeNumber(const QString &text)
{
    // The checks come first because the parsed number is dereferenced below without another look.
    if (text.trimmed().isEmpty() || NumberCheck::wholeNumber(text) != NumberCheck::NoProblem)
        return std::nullopt;
    return qint64(*parseNumber(text));
}

// The salvage text as the edit form shows it. rowOf() fills the field with it and saveTask()
// compares against it, so both must go on using this one function or untouched fields would look
// edited.
QString salvageFieldText(double salvage)
{
    return whole(salvage);
}

// Whole years, rounded down: 30 months give "2". saveTask() relies on the same text to see whether
// the field was edited.
QString usefulLifeFieldText(int months)
{
    return QString::number(months / 12);
}

} // namespace

// The repository is held by reference and must outlive the controller.
FixedAssetsController::FixedAssetsController(FixedAssetRepository &repository, std::shared_ptr<Clock> clock,
                                             QObject *parent) :
    FormController(parent),
    m_repository(repository),
    m_clock(std::move(clock))
{
}

FixedAssetsController::~FixedAssetsController() = default;

void FixedAssetsController::setSearchText(const QString &text)
{
    // An unchanged text must not restart the query. Before the list is first read there is no
    // watch either; the text is just kept, and the first watch picks it up.
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT searchChanged();
    if (m_listWatch)
        watchList();
}

void FixedAssetsController::setStatusFilter(const QString &status)
{
    if (status == m_status)
        return;
    // An empty text means every status; watchList() turns it into no condition.
    m_status = status;
    Q_EMIT statusFilterChanged();
    if (m_listWatch)
        watchList();
}

void FixedAssetsController::watchList()
{
    const std::optional<AssetStatus> status = m_status.isEmpty() ? std::nullopt : std::optional(statusOf(m_status));
    // Assigning destroys the previous watch and its connections with it, so a late answer to an
    // old search cannot replace the newer list. The old rows stay on show until the new watch
    // delivers.
    m_listWatch = m_repository.watchAll(m_search.isEmpty() ? std::nullopt : std::optional(m_search), status);
    db::Watch<QList<FixedAsset>> *watch = m_listWatch.get();
    // Capturing the plain pointer is sound because the connection ends when the watch is
    // destroyed.
    connect(watch, &db::QueryWatch::updated, this, [this, watch] {
        m_assets.clear();
        for (const FixedAsset &row : watch->value())
            m_assets.append(FixedAssetModel::fromDbRow(row));
        m_loaded = true;
        m_failed = false;
        Q_EMIT assetsChanged();
    });
    // A failure counts as loaded, so the screen stops waiting. The rows of the last good answer
    // are kept, and the next update clears the flag.
    connect(watch, &db::QueryWatch::failed, this, [this] {
        m_loaded = true;
        m_failed = true;
        Q_EMIT assetsChanged();
    });
}

void FixedAssetsController::watchSummary()
{
    m_summaryWatch = m_repository.watchSummary();
    // Success and failure raise the same signal; hasSummary() tells them apart when QML reads
    // again.
    connect(m_summaryWatch.get(), &db::QueryWatch::updated, this, &FixedAssetsController::summaryChanged);
    connect(m_summaryWatch.get(), &db::QueryWatch::failed, this, &FixedAssetsController::summaryChanged);
}

QVariantList FixedAssetsController::assets()
{
    // Reading starts the watch, so the first call may return an empty list, and assetsChanged
    // brings QML back for the rows. assetsLoaded() tells an empty register from one not read yet.
    if (!m_listWatch)
        watchList();
    QVariantList rows;
    rows.reserve(m_assets.size());
    for (const FixedAssetModel &asset : std::as_const(m_assets))
        rows.append(rowOf(asset));
    return rows;
}

bool FixedAssetsController::assetsLoaded()
{
    if (!m_listWatch)
        watchList();
    return m_loaded;
}

bool FixedAssetsController::assetsFailed()
{
    // Asks through assetsLoaded(), so this getter also starts the watch when it is read first.
    return assetsLoaded() && m_failed;
}

bool FixedAssetsController::hasSummary()
{
    if (!m_summaryWatch)
        watchSummary();
    // The order matters: the value is read only once there is a result and no error. A register
    // with no assets counts as having no summary.
    return m_summaryWatch->hasResult() && !m_summaryWatch->error() && m_summaryWatch->value().assets != 0;
}

QVariantMap FixedAssetsController::summary()
{
    // hasSummary() also creates the watch, so it must come before m_summaryWatch is used.
    if (!hasSummary())
        return {};
    const FixedAssetSummary &summary = m_summaryWatch->value();
    return QVariantMap{{QStringLiteral("assets"), summary.assets},
                       {QStringLiteral("active"), summary.active},
                       {QStringLiteral("bookValueText"), whole(summary.bookValue)},
                       {QStringLiteral("depreciationText"), whole(summary.accumulatedDepreciation)}};
}

QVariantMap FixedAssetsController::rowOf(const FixedAssetModel &asset) const
{
    const double percent = asset.depreciationPercentage();
    // Progress is a fraction beside a percentage text: 37.5 percent gives 0.375. The years shown
    // are rounded up while the form field is rounded down, so 30 months appear as 3 years and fill
    // the field with 2. Keys ending in "Field" are the texts the form starts from.
    return QVariantMap{
        {QStringLiteral("id"), asset.id},
        {QStringLiteral("name"), asset.name},
        {QStringLiteral("nameAr"), asset.nameAr.value_or(QString())},
        {QStringLiteral("location"), asset.location.value_or(QString())},
        {QStringLiteral("notes"), asset.notes.value_or(QString())},
        {QStringLiteral("status"), statusText(asset.status)},
        {QStringLiteral("method"), methodText(asset.depreciationMethod)},
        {QStringLiteral("purchaseDate"), asset.purchaseDate},
        {QStringLiteral("purchaseDateText"), Formatters::date(asset.purchaseDate)},
        {QStringLiteral("purchasePrice"), asset.purchasePrice},
        {QStringLiteral("bookValue"), asset.bookValue()},
        {QStringLiteral("accumulatedDepreciation"), asset.accumulatedDepreciation},
        {QStringLiteral("purchasePriceText"), whole(asset.purchasePrice)},
        {QStringLiteral("bookValueText"), whole(asset.bookValue())},
        {QStringLiteral("accumulatedText"), whole(asset.accumulatedDepreciation)},
        {QStringLiteral("salvageText"), whole(asset.salvageValue)},
        {QStringLiteral("annualText"), whole(asset.annualDepreciation())},
        {QStringLiteral("progress"), percent / 100.0},
        {QStringLiteral("percentText"), Formatters::amount(percent, 1) + u'%'},
        {QStringLiteral("rateText"), whole(asset.annualRatePercent()) + u'%'},
        {QStringLiteral("usefulLifeYears"), int(std::ceil(asset.usefulLifeMonths / 12.0))},
        {QStringLiteral("remainingYears"), asset.remainingUsefulLifeYears(m_clock->now())},
        {QStringLiteral("priceField"), whole(asset.purchasePrice)},
        {QStringLiteral("usefulLifeField"), usefulLifeFieldText(asset.usefulLifeMonths)},
        {QStringLiteral("salvageField"), salvageFieldText(asset.salvageValue)},
    };
}

// Looks only through the rows of the current search and filter. The pointer leads into m_assets,
// which the next update clears, so use it at once and do not hold it across a co_await.
const FixedAssetModel *FixedAssetsController::find(const QString &id) const
{
    for (const FixedAssetModel &asset : m_assets) {
        if (asset.id == id)
            return &asset;
    }
    return nullptr;
}

void FixedAssetsController::showAsset(const QString &assetId)
{
    // A new asset has no id and no row to follow, hence the null.
    follow(assetId.isEmpty() ? nullptr : m_repository.presence(assetId));
}

QVariantMap FixedAssetsController::asset(const QString &assetId) const
{
    const FixedAssetModel *found = find(assetId);
    return found ? rowOf(*found) : QVariantMap();
}

FixedAssetsController::FieldProblem FixedAssetsController::checkRequired(const QString &text)
{
    return text.trimmed().isEmpty() ? Missing : NoProblem;
}

FixedAssetsController::FieldProblem FixedAssetsController::checkPrice(const QString &text)
{
    // Blank text is reported as Missing before the number is looked at, so an untouched field is
    // not called Invalid.
    if (checkRequired(text) != NoProblem)
        return Missing;
    return NumberCheck::count(text) == NumberCheck::NoProblem ? NoProblem : Invalid;
}

FixedAssetsController::FieldProblem FixedAssetsController::checkUsefulLife(const QString &text)
{
    if (checkRequired(text) != NoProblem)
        return Missing;
    // Text that is no whole number gives BelowOne too, as does a count over 1000. The largest life
    // accepted is 1000 * 12 = 12000 months, which fits an int.
    const std::optional<qint64> years = wholeNumber(text);
    // A year count beyond any real asset would overflow the months.
    return years && *years >= 1 && *years <= 1000 ? NoProblem : BelowOne;
}

FixedAssetsController::FieldProblem
FixedAssetsController::checkSalvage(const QString &assetId, const QString &salvageText, const QString &priceText) const
{
    if (NumberCheck::amount(salvageText) != NumberCheck::NoProblem)
        return Invalid;
    const std::optional<double> salvage = parseNumber(salvageText);
    // An edit cannot change the price, so a known asset is measured against its stored price and
    // priceText is ignored. For a new one the typed price counts; if that cannot be parsed,
    // nothing is reported here and checkPrice() deals with it. A salvage value equal to the price
    // passes.
    const FixedAssetModel *stored = assetId.isEmpty() ? nullptr : find(assetId);
    const std::optional<double> price = stored ? std::optional(stored->purchasePrice) : parseNumber(priceText);
    return salvage && price && *salvage > *price ? AbovePrice : NoProblem;
}

void FixedAssetsController::save(const QString &assetId, const QString &name, const QString &nameAr,
                                 const QDateTime &purchaseDate, const QString &priceText, const QString &method,
                                 const QString &usefulLifeText, const QString &salvageText, const QString &location,
                                 const QString &notes)
{
    // Starts the coroutine and returns without waiting for it.
    saveTask(assetId, name, nameAr, purchaseDate, priceText, method, usefulLifeText, salvageText, location, notes);
}

// Parameters are taken by value because the coroutine may outlast the call, and the references
// given to save() with it.
QCoro::Task<> FixedAssetsController::saveTask(QString assetId, QString name, QString nameAr, QDateTime purchaseDate,
                                              QString priceText, QString method, QString usefulLifeText,
                                              QString salvageText, QString location, QString notes)
{
    // The form's checks are run again here, and a failed one ends the save without a message. The
    // price is checked only for a new asset. saving() turns away a second press while the first is
    // still being written.
    if (saving() || checkRequired(name) != NoProblem || checkUsefulLife(usefulLifeText) != NoProblem
        || (assetId.isEmpty() && checkPrice(priceText) != NoProblem)
        || checkSalvage(assetId, salvageText, priceText) != NoProblem)
        co_return;
    // Safe to dereference, as checkUsefulLife() has passed: "3" becomes 36 months.
    const int months = int(*wholeNumber(usefulLifeText) * 12);
    const double salvage = parseNumber(salvageText).value_or(0.0);
    if (assetId.isEmpty()) {
        FixedAssetRepository::NewAsset asset{.name = name.trimmed(),
                                             .nameAr = trimmedOrNone(nameAr),
                                             .purchaseDate = purchaseDate,
                                             .purchasePrice = parseNumber(priceText).value_or(0.0),
                                             .salvageValue = salvage,
                                             .usefulLifeMonths = months,
                                             .method = methodOf(method),
                                             .location = trimmedOrNone(location),
                                             .notes = trimmedOrNone(notes)};
        co_await runSave(m_repository.create(std::move(asset)));
        co_return;
    }
    FixedAssetRepository::Changes changes{.name = name.trimmed(),
                                          .nameAr = trimmedOrNone(nameAr),
                                          .method = methodOf(method),
                                          .location = trimmedOrNone(location),
                                          .notes = trimmedOrNone(notes)};
    // A figure whose text the user left as shown keeps its stored value in full.
    const FixedAssetModel *stored = find(assetId);
    // Example: a stored life of 30 months is shown as "2". Left at "2" it stays 30; converting it
    // would have written 24. Typing "3" writes 36. An asset not found in the list has nothing to
    // compare with, so both figures are written as typed.
    if (!stored || usefulLifeText.trimmed() != usefulLifeFieldText(stored->usefulLifeMonths))
        changes.usefulLifeMonths = months;
    if (!stored || salvageText.trimmed() != salvageFieldText(stored->salvageValue))
        changes.salvageValue = salvage;
    co_await runSave(m_repository.update(assetId, std::move(changes)));
}

void FixedAssetsController::dispose(QQuickItem *context, const QString &assetId)
{
    confirmTask(context, assetId, true);
}

void FixedAssetsController::deleteAsset(QQuickItem *context, const QString &assetId)
{
    confirmTask(context, assetId, false);
}

// Shared by disposal and deletion, which differ only in the question asked and the write that
// follows. The item is held through a QPointer because it can be destroyed independently of this
// task.
QCoro::Task<> FixedAssetsController::confirmTask(QPointer<QQuickItem> context, QString assetId, bool disposing)
{
    if (!context)
        co_return;
    // The controller may be destroyed while the dialog is open, so this pointer is tested after
    // the wait, before any member is touched.
    const QPointer<FixedAssetsController> self(this);
    QCoro::Task<bool> asking = disposing
        ? ConfirmDialog::ask(context, tr("Dispose Asset"), tr("Are you sure you want to dispose this asset?"), {}, true)
        : ConfirmDialog::ask(context, tr("Delete"), tr("Permanently delete this asset?"), {}, true);
    if (!co_await std::move(asking) || !self)
        co_return;
    Q_EMIT confirmed();
    // Asked after the dialog and not before it, since another save may have begun while the
    // question was open.
    if (saving())
        co_return;
    // Through the one failure path: the screen tells it (an asset no longer on the device).
    QCoro::Task<> write = disposing ? m_repository.disposeAsset(assetId) : m_repository.deleteAsset(assetId);
    co_await runSave(std::move(write));
}
