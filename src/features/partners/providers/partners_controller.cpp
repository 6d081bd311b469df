/*
 * Turns the repository's partners into rows and texts for QML, and the sheet's texts back into
 * repository calls. The list and summary getters cache nothing: they ask the repository each time,
 * and its change signal is passed on as this class's own so that bindings read again. The field
 * checks stand apart from save(), which does not run them itself.
 */
#include "features/partners/providers/partners_controller.h"

#include "core/providers/form_controller.h"
#include "core/utils/clock.h"
#include "core/utils/formatters.h"
#include "core/utils/local_days.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/partners/data/partner_repository.h"

namespace {

// `value` with `decimals` places, no grouping: what a number field starts with.
QString fixedText(double value, int decimals)
{
    // With 0 decimals there are no fraction digits and so no point; 12.34 with 1 decimal gives
    // "12.3". The point is a plain '.' whatever the locale.
    const RoundedDecimal rounded = roundedDecimal(value, decimals);
    QString text = (rounded.negative ? QStringLiteral("-") : QString()) + rounded.integerDigits;
    if (!rounded.fractionDigits.isEmpty())
        text += u'.' + rounded.fractionDigits;
    return text;
}

// Absent optionals become empty strings. The two field texts must come from the same functions
// save() compares with, or an untouched field would look edited.
QVariantMap rowOf(const Partner &partner)
{
    return QVariantMap{
        {QStringLiteral("id"), partner.id},
        {QStringLiteral("name"), partner.name},
        {QStringLiteral("nameAr"), partner.nameAr.value_or(QString())},
        {QStringLiteral("isActive"), partner.isActive()},
        {QStringLiteral("capitalText"), Formatters::amount(partner.capitalAmount, 0)},
        {QStringLiteral("shareText"), Formatters::amount(partner.sharePercentage, 1) + u'%'},
        {QStringLiteral("joinDate"), partner.joinDate},
        {QStringLiteral("joinedText"), Formatters::date(partner.joinDate)},
        {QStringLiteral("phone"), partner.phone.value_or(QString())},
        {QStringLiteral("email"), partner.email.value_or(QString())},
        {QStringLiteral("notes"), partner.notes.value_or(QString())},
        {QStringLiteral("capitalField"), PartnersController::capitalFieldText(partner.capitalAmount)},
        {QStringLiteral("shareField"), PartnersController::shareFieldText(partner.sharePercentage)},
    };
}

} // namespace

PartnersController::PartnersController(PartnerRepository &repository, std::shared_ptr<Clock> clock, QObject *parent) :
    QObject(parent),
    m_repository(repository),
    m_clock(std::move(clock))
{
    // The repository is held by reference and must outlive this object.
    connect(&repository, &PartnerRepository::partnersChanged, this, &PartnersController::partnersChanged);
}

PartnersController::~PartnersController() = default;

void PartnersController::setSearchText(const QString &text)
{
    // Setting the same text again emits nothing, so a two-way binding settles.
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchChanged();
    // The rows depend on the search text as well as on the register, so they have to be read again
    // too.
    Q_EMIT partnersChanged();
}

QVariantList PartnersController::partners() const
{
    QVariantList rows;
    // Each row copies what it needs, so the pointers into the repository's list are not used after
    // this call.
    for (const Partner *partner : m_repository.filtered(m_searchText))
        rows.append(rowOf(*partner));
    return rows;
}

bool PartnersController::showsSummary() const
{
    // Asks the whole register, not the searched list, so a search without hits leaves the summary
    // showing.
    return !m_repository.partners().isEmpty();
}

int PartnersController::activePartners() const
{
    return m_repository.summary().activePartners;
}

QString PartnersController::totalCapitalText() const
{
    return Formatters::amount(m_repository.summary().totalCapital.toDouble(), 0);
}

QString PartnersController::totalPercentageText() const
{
    return Formatters::amount(m_repository.summary().totalPercentage, 1) + u'%';
}

bool PartnersController::percentageOff() const
{
    // Also true when nobody is active, as the sum is then 0; showsWarning() adds the test for that
    // case.
    return !m_repository.summary().sharesMakeHundred;
}

bool PartnersController::showsWarning() const
{
    // Fetched once for both tests, since each summary() call walks the whole list.
    const PartnerRepository::Summary summary = m_repository.summary();
    return !summary.sharesMakeHundred && summary.activePartners > 0;
}

QDateTime PartnersController::today() const
{
    return m_clock->now();
}

QDateTime PartnersController::firstJoinDate()
{
    return localdays::start(QDate(2000, 1, 1));
}

PartnersController::FieldProblem PartnersController::checkRequired(const QString &text)
{
    return text.trimmed().isEmpty() ? Missing : NoProblem;
}

PartnersController::FieldProblem PartnersController::checkCapital(const QString &text)
{
    // Blank text is sorted out first, so it is reported as Missing and not as Invalid.
    if (checkRequired(text) == Missing)
        return Missing;
    return NumberCheck::count(text) == NumberCheck::NoProblem ? NoProblem : Invalid;
}

PartnersController::FieldProblem PartnersController::checkShare(const QString &text)
{
    if (checkRequired(text) == Missing)
        return Missing;
    const std::optional<double> share = parseNumber(text);
    // The order matters: the share is dereferenced only after the percent check has accepted the
    // text. The last test makes 0 Invalid.
    return NumberCheck::percent(text) == NumberCheck::NoProblem && *share > 0 ? NoProblem : Invalid;
}

QString PartnersController::initialOf(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QString PartnersController::capitalFieldText(double capital)
{
    return fixedText(capital, 0);
}

QString PartnersController::shareFieldText(double share)
{
    return fixedText(share, 1);
}

void PartnersController::save(const QString &id, const QString &name, const QString &nameAr, const QString &capitalText,
                              const QString &shareText, const QDateTime &joinDate, const QString &phone,
                              const QString &email, const QString &notes)
{
    // A text that does not parse becomes 0. An invalid join date counts as not given: add() then
    // uses the present time and update() keeps the stored date.
    PartnerRepository::Fields fields{.name = name.trimmed(),
                                     .nameAr = trimmedOrNone(nameAr),
                                     .capitalAmount = parseNumber(capitalText).value_or(0.0),
                                     .sharePercentage = parseNumber(shareText).value_or(0.0),
                                     .joinDate = joinDate.isValid() ? std::optional(joinDate) : std::nullopt,
                                     .phone = trimmedOrNone(phone),
                                     .email = trimmedOrNone(email),
                                     .notes = trimmedOrNone(notes)};
    if (id.isEmpty()) {
        m_repository.add(fields);
        return;
    }
    // The field texts are rounded, so parsing an untouched one would lose digits: a share of 33.33
    // starts as "33.3", and storing 33.3 would turn a sum of 100 into 99.97. Typing the same text
    // again counts as untouched. The pointer is used only before update(), which replaces the list
    // it points into.
    if (const Partner *present = m_repository.find(id)) {
        // Fields the user left as they started keep their value in full.
        if (capitalText.trimmed() == capitalFieldText(present->capitalAmount))
            fields.capitalAmount = present->capitalAmount;
        if (shareText.trimmed() == shareFieldText(present->sharePercentage))
            fields.sharePercentage = present->sharePercentage;
    }
    // For an id no longer in the register, find() gave null and this call changes nothing.
    m_repository.update(id, fields);
}

// The screen refreshes through the repository's signal, which is not emitted for an unknown id.
void PartnersController::remove(const QString &id)
{
    m_repository.remove(id);
}

void PartnersController::toggleStatus(const QString &id)
{
    m_repository.toggleStatus(id);
}
