/*
 * Turns variances, counts, scopes and statuses into the texts, colours and routes that the screens
 * show. The free functions hold the rules and the class wraps results into maps for QML:
 * variance() builds on varianceTone() and varianceText(), and scopeChip() on scopeBadge(). No
 * state is kept, so the calls can come in any order.
 */
#include "features/stock_take/providers/stock_take_facts.h"

#include "core/l10n/app_localizations.h"
#include "core/theme/material_hues.h"
#include "core/theme/status_colors.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/stock_take/data/stock_take_repository.h"

#include <cmath>

namespace {

// `alpha` runs from 0 (transparent) to 1 (opaque), so 0.10 is a tint of a tenth.
QColor withAlpha(QRgb rgb, double alpha)
{
    QColor color = QColor::fromRgb(rgb);
    color.setAlphaF(float(alpha));
    return color;
}

// A badge: its text and icon in the 600 shade on a 12 % tint of the base.
QVariantMap badge(const QString &label, QStringView hueName, const QString &icon)
{
    // The brightness is fixed to light, so a badge keeps the same colours whatever theme is
    // active.
    const StatusColorPair colours =
        StatusColors::resolve(materialHue(hueName).base, Brightness::Light, StatusPalette::MaterialTint);
    return {{QStringLiteral("label"), label},
            {QStringLiteral("foreground"), colours.foreground},
            {QStringLiteral("background"), colours.background},
            {QStringLiteral("icon"), icon}};
}

QString named(AppLocalizations *l10n, const char *name)
{
    // Without localizations the label is empty, and the badge still has its colours and icon.
    return l10n ? l10n->text(QLatin1StringView(name)) : QString();
}

} // namespace

namespace stock_take_facts {

VarianceTone varianceTone(double variance)
{
    // The comparison is exact: a variance of 0.001 is already Small, not Matched.
    if (variance == 0)
        return VarianceTone::Matched;
    // The limit belongs to Small: 2 and -2 are Small, 2.01 and -2.01 are Large.
    return std::abs(variance) <= 2 ? VarianceTone::Small : VarianceTone::Large;
}

QString varianceText(double variance)
{
    // Negative zero equals 0 but can print with a minus sign, so it is replaced by plain 0.0
    // before the "+" is added.
    const QString plain = plainNumberText(variance == 0 ? 0.0 : variance);
    return variance >= 0 ? QLatin1Char('+') + plain : plain;
}

QString countText(double count)
{
    // Infinity equals its own truncation, so the finite test is needed to keep it out of the
    // whole-number branch. 7.0 gives "7" and 2.5 gives "2.50", while 2.999 rounds to "3.00".
    if (std::isfinite(count) && count == std::trunc(count))
        return QString::number(count, 'f', 0);
    return QString::number(count, 'f', 2);
}

std::optional<double> parseCount(const QString &text)
{
    if (NumberCheck::amount(text) != NumberCheck::NoProblem)
        return std::nullopt;
    const std::optional<double> value = parseNumber(text);
    return value;
}

// Variances of 0, 3, -2.5 and -1 give a total of 4 with 1 matched and 3 with variance, a total
// variance of 6.5, a surplus of 3 and a shortage of 3.5. An empty list leaves every figure at 0.
VarianceSums varianceSums(const QList<double> &variances)
{
    VarianceSums sums;
    sums.total = variances.size();
    for (const double variance : variances) {
        if (variance == 0) {
            ++sums.matched;
            continue;
        }
        sums.totalVariance += std::abs(variance);
        if (variance > 0)
            sums.surplus += variance;
        else
            sums.shortage -= variance;
    }
    // Derived rather than counted, so the matched items and those with a variance add up to the
    // total.
    sums.withVariance = sums.total - sums.matched;
    return sums;
}

QString openedRoute(const QString &status)
{
    if (status == stocktakekind::completed)
        return QStringLiteral("stock-take-report");
    if (status == stocktakekind::inProgress)
        return QStringLiteral("stock-take-count");
    // An empty route tells the caller that there is nothing to open.
    return {};
}

} // namespace stock_take_facts

QVariantMap StockTakeFacts::variance(double variance)
{
    using stock_take_facts::VarianceTone;
    const VarianceTone tone = stock_take_facts::varianceTone(variance);
    const MaterialHue &hue =
        materialHue(tone == VarianceTone::Matched ? u"green" : (tone == VarianceTone::Small ? u"orange" : u"red"));
    // The border and the row tint turn fully transparent for a match, but the background keeps its
    // light green.
    return {
        {QStringLiteral("text"), stock_take_facts::varianceText(variance)},
        {QStringLiteral("color"), QColor::fromRgb(hue.shade600)},
        {QStringLiteral("background"), withAlpha(hue.base, 0.10)},
        {QStringLiteral("border"), tone == VarianceTone::Matched ? QColor(Qt::transparent) : withAlpha(hue.base, 0.40)},
        {QStringLiteral("tint"), tone == VarianceTone::Matched ? QColor(Qt::transparent) : withAlpha(hue.base, 0.04)},
        {QStringLiteral("matched"), tone == VarianceTone::Matched}};
}

QString StockTakeFacts::countText(double count)
{
    return stock_take_facts::countText(count);
}

QVariantMap StockTakeFacts::scopeChip(const QString &scopeType, AppLocalizations *l10n)
{
    // Any scope but by category reads as by product here.
    QVariantMap chip = scopeBadge(
        scopeType == StockTakeRepository::categoryScope ? scopeType : StockTakeRepository::productScope, l10n);
    // For a full count the map still carries the by-product label and colours, so the caller must
    // look at `shown` before drawing the chip.
    chip.insert(QStringLiteral("shown"), scopeType != StockTakeRepository::fullScope);
    return chip;
}

QVariantMap StockTakeFacts::scopeBadge(const QString &scopeType, AppLocalizations *l10n)
{
    if (scopeType == StockTakeRepository::categoryScope)
        return badge(named(l10n, "countByCategory"), u"purple", QStringLiteral("category"));
    if (scopeType == StockTakeRepository::productScope)
        return badge(named(l10n, "countByProduct"), u"teal", QStringLiteral("inventory"));
    return badge(named(l10n, "fullInventoryCount"), u"blue", QStringLiteral("selectAll"));
}

QColor StockTakeFacts::hue(const QString &name, int shade)
{
    const MaterialHue &hue = materialHue(name);
    // Any shade other than 600 or 700 gives the base colour, so 500 gives the same result as 0.
    return QColor::fromRgb(shade == 700 ? hue.shade700 : (shade == 600 ? hue.shade600 : hue.base));
}
