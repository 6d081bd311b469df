/*
 * Sits between the tax screen and the repository, turning each stored configuration into a map of
 * raw values and ready-made texts and passing edits back as calls. The controller caches no rows:
 * a read of the list or the default asks the repository again. Edits therefore emit nothing here;
 * the repository's change signal is relayed and makes QML reread. The search text and the
 * show-inactive flag are the state held here, and they shape the list alone, not the default.
 */
#include "features/tax/providers/tax_controller.h"

#include "core/providers/form_controller.h"
#include "core/utils/formatters.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/tax/data/tax_repository.h"

#include <cmath>

namespace {

// A whole rate without decimals, any other with `decimals`.
QString percentText(double rate, int decimals)
{
    return Formatters::amount(rate, rate == std::trunc(rate) ? 0 : decimals) + u'%';
}

// An absent Arabic name or description becomes an empty string, so each key holds a value QML can
// bind to.
QVariantMap rowOf(const TaxConfig &tax)
{
    return QVariantMap{
        {QStringLiteral("id"), tax.id},
        {QStringLiteral("name"), tax.name},
        {QStringLiteral("nameAr"), tax.nameAr.value_or(QString())},
        {QStringLiteral("inclusive"), tax.type == TaxType::Inclusive},
        {QStringLiteral("isDefault"), tax.isDefault},
        {QStringLiteral("isActive"), tax.isActive},
        {QStringLiteral("description"), tax.description.value_or(QString())},
        {QStringLiteral("canSetDefault"), tax.isActive && !tax.isDefault},
        {QStringLiteral("badgeText"), percentText(tax.rate, 1)},
        {QStringLiteral("bannerText"), percentText(tax.rate, 2)},
        {QStringLiteral("rateText"), TaxController::rateFieldText(tax.rate)},
    };
}

} // namespace

TaxController::TaxController(TaxRepository &repository, QObject *parent) : QObject(parent), m_repository(repository)
{
    // Signal to signal: one repository change refreshes the list, the default flag and the
    // default's row, which share this notifier.
    connect(&repository, &TaxRepository::taxesChanged, this, &TaxController::taxesChanged);
}

void TaxController::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchChanged();
    // The list is computed from the search text, so it has to be announced as changed too,
    // although the repository did not change.
    Q_EMIT taxesChanged();
}

void TaxController::setShowInactive(bool show)
{
    if (show == m_showInactive)
        return;
    m_showInactive = show;
    Q_EMIT showInactiveChanged();
    Q_EMIT taxesChanged();
}

QVariantList TaxController::taxes() const
{
    QVariantList rows;
    // The pointers lead into the repository's own list, so they are copied into maps at once and
    // not kept.
    for (const TaxConfig *tax : m_repository.filtered(m_searchText, m_showInactive))
        rows.append(rowOf(*tax));
    return rows;
}

bool TaxController::hasDefault() const
{
    return m_repository.defaultTax() != nullptr;
}

QVariantMap TaxController::defaultTax() const
{
    const TaxConfig *tax = m_repository.defaultTax();
    return tax ? rowOf(*tax) : QVariantMap();
}

TaxController::FieldProblem TaxController::checkRequired(const QString &text)
{
    return text.trimmed().isEmpty() ? Missing : NoProblem;
}

TaxController::FieldProblem TaxController::checkRate(const QString &text)
{
    // Tested first so that a blank field reports Missing and not Invalid.
    if (checkRequired(text) == Missing)
        return Missing;
    return NumberCheck::percent(text) == NumberCheck::NoProblem ? NoProblem : Invalid;
}

QString TaxController::rateFieldText(double rate)
{
    return Formatters::amount(rate, 2);
}

void TaxController::save(const QString &id, const QString &name, const QString &nameAr, const QString &rateText,
                         bool inclusive, bool isDefault, const QString &description)
{
    // A text that does not parse gives a rate of 0, which is why checkRate() has to pass
    // beforehand.
    TaxRepository::Fields fields{.name = name.trimmed(),
                                 .nameAr = trimmedOrNone(nameAr),
                                 .rate = parseNumber(rateText).value_or(0.0),
                                 .type = inclusive ? TaxType::Inclusive : TaxType::Exclusive,
                                 .isDefault = isDefault,
                                 .description = trimmedOrNone(description)};
    if (id.isEmpty()) {
        m_repository.add(fields);
        return;
    }
    // The field holds at most the rounded rate, so an untouched text must not be parsed back. The
    // present rate is copied before update(), which publishes a new list.
    if (const TaxConfig *present = m_repository.find(id); present && rateText.trimmed() == rateFieldText(present->rate))
        fields.rate = present->rate;
    m_repository.update(id, fields);
}

void TaxController::setDefault(const QString &id)
{
    m_repository.setDefault(id);
}

void TaxController::toggleActive(const QString &id)
{
    m_repository.toggleActive(id);
}
