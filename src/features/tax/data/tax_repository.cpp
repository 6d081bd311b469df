/*
 * Keeps the tax configurations as one in-memory list. Each change is made on a copy, which
 * publish() then puts in place and signals once, so listeners never see a half-made state such as
 * a cleared default with no successor yet. Lookups return pointers into the current list, so they
 * must not be kept across a change.
 */
#include "features/tax/data/tax_repository.h"

#include "core/utils/clock.h"
#include "core/utils/ids.h"

TaxRepository::TaxRepository(std::shared_ptr<Clock> clock, QObject *parent) : QObject(parent), m_clock(std::move(clock))
{
}

TaxRepository::~TaxRepository() = default;

const TaxConfig *TaxRepository::find(const QString &id) const
{
    for (const TaxConfig &tax : m_taxes) {
        if (tax.id == id)
            return &tax;
    }
    return nullptr;
}

const TaxConfig *TaxRepository::defaultTax() const
{
    for (const TaxConfig &tax : m_taxes) {
        // A default that is switched off is passed over but keeps its flag, so toggleActive()
        // brings it back as the default.
        if (tax.isDefault && tax.isActive)
            return &tax;
    }
    return nullptr;
}

QList<const TaxConfig *> TaxRepository::filtered(const QString &search, bool showInactive) const
{
    const QString lowered = search.toLower();
    QList<const TaxConfig *> kept;
    for (const TaxConfig &tax : m_taxes) {
        if (!showInactive && !tax.isActive)
            continue;
        // An empty search keeps each tax that got past the active check.
        if (lowered.isEmpty() || tax.name.toLower().contains(lowered)
            || tax.nameAr.value_or(QString()).contains(lowered))
            kept.append(&tax);
    }
    return kept;
}

QString TaxRepository::add(const Fields &fields)
{
    QList<TaxConfig> taxes = m_taxes;
    // The old default is cleared before the new entry is added, which keeps the flag on one tax at
    // most.
    if (fields.isDefault)
        clearDefaultFlag(taxes);
    const QString id = newId();
    taxes.append(TaxConfig{.id = id,
                           .name = fields.name,
                           .nameAr = fields.nameAr,
                           .rate = fields.rate,
                           .type = fields.type,
                           .isDefault = fields.isDefault,
                           .isActive = true,
                           .description = fields.description,
                           .createdAt = m_clock->now()});
    publish(std::move(taxes));
    return id;
}

void TaxRepository::update(const QString &id, const Fields &fields)
{
    QList<TaxConfig> taxes = m_taxes;
    if (fields.isDefault)
        clearDefaultFlag(taxes);
    for (TaxConfig &tax : taxes) {
        if (tax.id != id)
            continue;
        tax.name = fields.name;
        // An absent Arabic name or description means "unchanged"; a present but empty text does
        // replace the old one.
        tax.nameAr = fields.nameAr ? fields.nameAr : tax.nameAr;
        tax.rate = fields.rate;
        tax.type = fields.type;
        tax.isDefault = fields.isDefault;
        tax.description = fields.description ? fields.description : tax.description;
    }
    publish(std::move(taxes));
}

void TaxRepository::setDefault(const QString &id)
{
    QList<TaxConfig> taxes = m_taxes;
    // One pass both sets and clears: with A as default, setDefault(B) turns A off and B on. An id
    // that matches no tax leaves no default.
    for (TaxConfig &tax : taxes)
        tax.isDefault = tax.id == id;
    publish(std::move(taxes));
}

void TaxRepository::toggleActive(const QString &id)
{
    QList<TaxConfig> taxes = m_taxes;
    for (TaxConfig &tax : taxes) {
        if (tax.id == id)
            tax.isActive = !tax.isActive;
    }
    publish(std::move(taxes));
}

void TaxRepository::clearDefaultFlag(QList<TaxConfig> &taxes)
{
    for (TaxConfig &tax : taxes)
        tax.isDefault = false;
}

void TaxRepository::publish(QList<TaxConfig> taxes)
{
    // The list is stored before the signal, so a slot that reads it back gets the new values.
    m_taxes = std::move(taxes);
    Q_EMIT taxesChanged();
}
