#include "core/utils/refund_amount.h"

#include <algorithm>
#include <cmath>

namespace {

// The factors of two units agree to this (a gram's 0.001 read back from a text).
constexpr double sameFactor = 0.0005;

// The sold lines of one product and factor, as one: a refund names the line by those two.
struct Group
{
    QString productId;
    double factor = 1;
    double quantity = 0;
    double net = 0;
    double tax = 0;
    double givenBack = 0;
};

} // namespace

refundamount::Amounts refundamount::valueOf(const QList<SoldLine> &sold, const QList<GivenLine> &given)
{
    QList<Group> groups;
    const auto find = [&groups](const QString &productId, double factor) -> Group * {
        Group *first = nullptr;
        for (Group &group : groups) {
            if (group.productId != productId)
                continue;
            if (std::abs(group.factor - factor) < sameFactor)
                return &group;
            if (!first)
                first = &group;
        }
        return first;
    };
    for (const SoldLine &line : sold) {
        Group *group = find(line.productId, line.factor);
        if (!group || std::abs(group->factor - line.factor) >= sameFactor) {
            groups.append({.productId = line.productId, .factor = line.factor});
            group = &groups.last();
        }
        group->quantity += line.quantity;
        group->net += line.net.toDouble();
        group->tax += line.tax.toDouble();
    }
    for (const GivenLine &line : given) {
        if (Group *group = find(line.productId, line.factor); group && line.quantity > 0)
            group->givenBack += line.quantity;
    }
    double net = 0;
    double tax = 0;
    for (const Group &group : std::as_const(groups)) {
        if (!(group.quantity > 0) || !(group.givenBack > 0))
            continue;
        // All of it given back is all it took, to the cent, whatever the quantities' last bits.
        const double share = group.givenBack >= group.quantity ? 1.0 : group.givenBack / group.quantity;
        net += group.net * share;
        tax += group.tax * share;
    }
    return {Money::fromDouble(net), Money::fromDouble(tax)};
}

refundamount::Amounts refundamount::of(const QList<SoldLine> &sold, const QList<GivenLine> &before,
                                       const QList<GivenLine> &refund)
{
    const Amounts earlier = valueOf(sold, before);
    const Amounts all = valueOf(sold, before + refund);
    return {all.net - earlier.net, all.tax - earlier.tax};
}
