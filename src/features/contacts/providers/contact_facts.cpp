#include "features/contacts/providers/contact_facts.h"

#include "core/utils/money.h"

#include <QColor>

QString ContactFacts::initialOf(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // A letter outside the basic plane is two UTF-16 units.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

int ContactFacts::signOf(double amount)
{
    const Money money = Money::fromDouble(amount);
    return money.isPositive() ? 1 : money.isNegative() ? -1 : 0;
}

QString ContactFacts::shortOrderId(const QString &orderId)
{
    return orderId.right(8).toUpper();
}

QVariantMap ContactFacts::voucherTypeBadge(const QString &type)
{
    struct Colours
    {
        const char *type;
        const char *background;
        const char *foreground;
    };
    static constexpr Colours known[] = {
        {"RV", "#DCFCE7", "#166534"}, {"PV", "#FEE2E2", "#991B1B"},   {"JV", "#DBEAFE", "#1E40AF"},
        {"CV", "#FEF3C7", "#92400E"}, {"SALE", "#EDE9FE", "#5B21B6"},
    };
    const QString label = type.toUpper();
    Colours chosen{"", "#F1F5F9", "#475569"};
    for (const Colours &colours : known) {
        if (label == QLatin1StringView(colours.type))
            chosen = colours;
    }
    return {{QStringLiteral("label"), label},
            {QStringLiteral("background"), QColor(QLatin1StringView(chosen.background))},
            {QStringLiteral("foreground"), QColor(QLatin1StringView(chosen.foreground))}};
}
