#include "features/receipts/data/receipt_data.h"

#include "core/utils/money.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace receipts {

namespace {

// Literals, not QStrings: a receipt may be built while other files' globals are being made.
constexpr QLatin1StringView cash("cash");

} // namespace

QString paymentMethodLabel(const QString &method)
{
    // The thermal receipt prints them in its own language.
    constexpr std::array<std::pair<QLatin1StringView, QLatin1StringView>, 3> labels = {{
        {cash, QLatin1StringView(QT_TRANSLATE_NOOP("ThermalReceipt", "Cash"))},
        {QLatin1StringView("card"), QLatin1StringView(QT_TRANSLATE_NOOP("ThermalReceipt", "Card"))},
        {QLatin1StringView("bank_transfer"), QLatin1StringView(QT_TRANSLATE_NOOP("ThermalReceipt", "Bank Transfer"))},
    }};
    for (const auto &[stored, label] : labels)
        if (method == stored)
            return label;
    return method;
}

bool isCash(const QString &method)
{
    return method == cash;
}

double lineAmount(double price, double quantity)
{
    return money::times(price, quantity).toDouble();
}

} // namespace receipts
