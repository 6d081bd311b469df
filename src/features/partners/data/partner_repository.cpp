/*
 * Holds the partner list in memory and replaces it as a whole. Each mutator copies the list, edits
 * the copy and passes it to publish(), which stores it and then signals. Pointers from find() and
 * filtered() point into the stored list, so they must not be kept past a change.
 */
#include "features/partners/data/partner_repository.h"

#include "core/utils/clock.h"
#include "core/utils/ids.h"

#include <cmath>

namespace {

// Shares are added in millionths of a percent, so the sum is exact for what was typed.
constexpr double shareUnits = 1e6;

// The test is for presence, not content: an empty optional leaves the field alone, while one
// holding an empty string overwrites it.
template <typename T> void keepUnlessGiven(T &field, const T &given)
{
    if (given)
        field = given;
}

} // namespace

PartnerRepository::PartnerRepository(std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_clock(std::move(clock))
{
}

PartnerRepository::~PartnerRepository() = default;

const Partner *PartnerRepository::find(const QString &id) const
{
    for (const Partner &partner : m_partners) {
        if (partner.id == id)
            return &partner;
    }
    return nullptr;
}

PartnerRepository::Summary PartnerRepository::summary() const
{
    Summary summary;
    // Taken before the status check below, so inactive partners count here, unlike in the other
    // figures.
    summary.totalPartners = int(m_partners.size());
    qint64 shares = 0;
    for (const Partner &partner : m_partners) {
        if (!partner.isActive())
            continue;
        ++summary.activePartners;
        summary.totalCapital += Money::fromDouble(partner.capitalAmount);
        // Rounding each share to a whole number first keeps double error out of the sum: 33.3
        // three times and 0.1 give 3 × 33,300,000 + 100,000 = 100,000,000 units, which is 100 %.
        shares += std::llround(partner.sharePercentage * shareUnits);
    }
    summary.totalPercentage = double(shares) / shareUnits;
    // With nobody active the sum is 0, so this is false.
    summary.sharesMakeHundred = shares == std::llround(100 * shareUnits);
    return summary;
}

QList<const Partner *> PartnerRepository::filtered(const QString &search) const
{
    const QString lowered = search.toLower();
    QList<const Partner *> kept;
    for (const Partner &partner : m_partners) {
        // The empty search is settled first, so an absent optional, read as an empty string,
        // cannot match.
        if (lowered.isEmpty() || partner.name.toLower().contains(lowered)
            || partner.nameAr.value_or(QString()).contains(lowered)
            || partner.phone.value_or(QString()).contains(lowered)
            || partner.email.value_or(QString()).toLower().contains(lowered))
            kept.append(&partner);
    }
    return kept;
}

QString PartnerRepository::add(const Fields &fields)
{
    // Read once, so a partner without a given join date has equal join and creation times.
    const QDateTime now = m_clock->now();
    Partner partner{.id = newId(),
                    .name = fields.name,
                    .nameAr = fields.nameAr,
                    .capitalAmount = fields.capitalAmount,
                    .sharePercentage = fields.sharePercentage,
                    .joinDate = fields.joinDate.value_or(now),
                    .status = Partner::Status::Active,
                    .phone = fields.phone,
                    .email = fields.email,
                    .notes = fields.notes,
                    .createdAt = now};
    // Copied before the partner is moved into the list.
    const QString id = partner.id;
    QList<Partner> partners = m_partners;
    partners.append(std::move(partner));
    publish(std::move(partners));
    return id;
}

void PartnerRepository::update(const QString &id, const Fields &fields)
{
    // Leaving early for an unknown id also avoids a change signal with no change behind it.
    if (!find(id))
        return;
    QList<Partner> partners = m_partners;
    for (Partner &partner : partners) {
        if (partner.id != id)
            continue;
        partner.name = fields.name;
        partner.capitalAmount = fields.capitalAmount;
        partner.sharePercentage = fields.sharePercentage;
        keepUnlessGiven(partner.nameAr, fields.nameAr);
        // The partner's own join date is not optional, so keepUnlessGiven() does not fit here.
        if (fields.joinDate)
            partner.joinDate = *fields.joinDate;
        keepUnlessGiven(partner.phone, fields.phone);
        keepUnlessGiven(partner.email, fields.email);
        keepUnlessGiven(partner.notes, fields.notes);
    }
    publish(std::move(partners));
}

void PartnerRepository::remove(const QString &id)
{
    if (!find(id))
        return;
    QList<Partner> partners = m_partners;
    partners.removeIf([&id](const Partner &partner) { return partner.id == id; });
    publish(std::move(partners));
}

void PartnerRepository::toggleStatus(const QString &id)
{
    if (!find(id))
        return;
    QList<Partner> partners = m_partners;
    for (Partner &partner : partners) {
        if (partner.id == id)
            partner.status = partner.isActive() ? Partner::Status::Inactive : Partner::Status::Active;
    }
    publish(std::move(partners));
}

// The list is stored before the signal, so a slot that reads the repository sees the new state.
void PartnerRepository::publish(QList<Partner> partners)
{
    m_partners = std::move(partners);
    Q_EMIT partnersChanged();
}
