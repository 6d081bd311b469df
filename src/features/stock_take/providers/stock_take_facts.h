#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppLocalizations;
Q_MOC_INCLUDE("core/l10n/app_localizations.h")

// What the stock take screens show for a take and its items: status and scope badges,
// variance texts and colours, and the count field's text. Pure functions, so the screens
// only bind to their results.
namespace stock_take_facts {

// Green at 0, orange up to 2 either way, red beyond.
enum class VarianceTone { Matched, Small, Large };
VarianceTone varianceTone(double variance);

// "+" before a variance of 0 or more, then the plain number text: "+0.0", "+3.0", "-2.5".
QString varianceText(double variance);
// The count field's text: a whole number without a point ("7"), else two decimals ("2.50").
QString countText(double count);
// A typed count: none for text that is not a number or is below 0.
std::optional<double> parseCount(const QString &text);

// The figures of a take's items, from their variances.
struct VarianceSums
{
    qsizetype total = 0;
    // Variance exactly 0.
    qsizetype matched = 0;
    qsizetype withVariance = 0;
    // The sum of the magnitudes.
    double totalVariance = 0;
    // The sum of the positive variances, and the magnitude of the sum of the negative ones.
    double surplus = 0;
    double shortage = 0;
};
VarianceSums varianceSums(const QList<double> &variances);

// The route a tap on a take opens: the report of a completed take, the count of one in
// progress, none for any other status.
QString openedRoute(const QString &status);

} // namespace stock_take_facts

// The same facts for QML, as ready-made maps.
class StockTakeFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {text, color (text colour), background, border (transparent at 0), matched}.
    Q_INVOKABLE static QVariantMap variance(double variance);
    Q_INVOKABLE static QString countText(double count);
    // The list card's scope chip: {shown (not for "full"), label, foreground, background, icon};
    // "category" is by category, any other scope by product.
    Q_INVOKABLE static QVariantMap scopeChip(const QString &scopeType, AppLocalizations *l10n);
    // The report's scope badge: "category", "product", anything else a full count.
    Q_INVOKABLE static QVariantMap scopeBadge(const QString &scopeType, AppLocalizations *l10n);
    // The colours the summaries use: "green", "orange", "red", "blue", "amber"; `shade`
    // 600 or 700, 0 for the base colour.
    Q_INVOKABLE static QColor hue(const QString &name, int shade = 600);
};
