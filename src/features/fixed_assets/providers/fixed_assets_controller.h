#pragma once

#include "core/providers/form_controller.h"
#include "features/fixed_assets/data/fixed_asset.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class Clock;
class FixedAssetRepository;
class QQuickItem;
struct FixedAsset;

namespace db {
class QueryWatch;
template <typename T> class Watch;
} // namespace db

// The fixed-assets screen's state and actions: the search text and status filter (kept for
// the run), the watched list and summary, the sheet's field rules and its save, dispose and
// delete after confirmation.
//
// Assets reach QML as maps: id, name, nameAr, location (empty when none), status
// ("active", "fully_depreciated", "disposed"), method ("straight_line" or
// "declining_balance"), purchaseDate, purchasePrice, bookValue, accumulatedDepreciation and
// their texts with 0 decimals (purchasePriceText, bookValueText, accumulatedText,
// salvageText, annualText), progress (0 to 1) and percentText ("12.5%"), rateText ("20%"),
// usefulLifeYears (rounded up), remainingYears, and the sheet's starting texts priceField,
// usefulLifeField (whole years) and salvageField.
class FixedAssetsController : public FormController
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    // "" for every status.
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)
    Q_PROPERTY(QVariantList assets READ assets NOTIFY assetsChanged)
    Q_PROPERTY(bool assetsLoaded READ assetsLoaded NOTIFY assetsChanged)
    Q_PROPERTY(bool assetsFailed READ assetsFailed NOTIFY assetsChanged)
    // Shown only with a summary read and at least one asset.
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY summaryChanged)
    // assets, active (counts), bookValueText, depreciationText.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY summaryChanged)

public:
    enum FieldProblem { NoProblem, Missing, Invalid, BelowOne, AbovePrice };
    Q_ENUM(FieldProblem)

    FixedAssetsController(FixedAssetRepository &repository, std::shared_ptr<Clock> clock, QObject *parent = nullptr);
    ~FixedAssetsController() override;

    const QString &searchText() const { return m_search; }
    void setSearchText(const QString &text);
    const QString &statusFilter() const { return m_status; }
    void setStatusFilter(const QString &status);
    QVariantList assets();
    bool assetsLoaded();
    bool assetsFailed();
    bool hasSummary();
    QVariantMap summary();

    Q_INVOKABLE static FieldProblem checkRequired(const QString &text);
    // Missing, or Invalid unless a number above 0.
    Q_INVOKABLE static FieldProblem checkPrice(const QString &text);
    // Missing, or BelowOne unless a whole number of at least 1.
    Q_INVOKABLE static FieldProblem checkUsefulLife(const QString &text);
    // AbovePrice when the salvage value reads above the price: the price text when adding,
    // the stored price of `assetId` when editing.
    Q_INVOKABLE FieldProblem checkSalvage(const QString &assetId, const QString &salvageText,
                                          const QString &priceText) const;

    // The sheet's save on fields that passed their rules; adds when `assetId` is "". An edit
    // writes the useful life and the salvage value only when their text differs from the
    // text the field started with, so figures shown rounded are kept whole.
    Q_INVOKABLE void save(const QString &assetId, const QString &name, const QString &nameAr,
                          const QDateTime &purchaseDate, const QString &priceText, const QString &method,
                          const QString &usefulLifeText, const QString &salvageText, const QString &location,
                          const QString &notes);
    QCoro::Task<> saveTask(QString assetId, QString name, QString nameAr, QDateTime purchaseDate, QString priceText,
                           QString method, QString usefulLifeText, QString salvageText, QString location,
                           QString notes);
    // Asks over `context`, then disposes or deletes; emits done() once confirmed.
    Q_INVOKABLE void dispose(QQuickItem *context, const QString &assetId);
    Q_INVOKABLE void deleteAsset(QQuickItem *context, const QString &assetId);
    QCoro::Task<> confirmTask(QPointer<QQuickItem> context, QString assetId, bool disposing);
    // The sheet shows `assetId` ("" when it closes): follows whether the asset stays on the
    // device (`gone`).
    Q_INVOKABLE void showAsset(const QString &assetId);
    // The map of one listed asset; empty when it is not listed.
    Q_INVOKABLE QVariantMap asset(const QString &assetId) const;

    QVariantMap rowOf(const FixedAssetModel &asset) const;

Q_SIGNALS:
    void searchChanged();
    void statusFilterChanged();
    void assetsChanged();
    void summaryChanged();
    void confirmed();

private:
    void watchList();
    void watchSummary();
    const FixedAssetModel *find(const QString &id) const;

    FixedAssetRepository &m_repository;
    std::shared_ptr<Clock> m_clock;
    QString m_search;
    QString m_status;
    std::unique_ptr<db::Watch<QList<FixedAsset>>> m_listWatch;
    std::unique_ptr<db::Watch<FixedAssetSummary>> m_summaryWatch;
    QList<FixedAssetModel> m_assets;
    bool m_loaded = false;
    bool m_failed = false;
};
