/*
 * Drives a form that books one amount between a cash-side account and a counter account. Setting
 * the voucher type selects the kind and starts one lookup per cash role; each lookup fills its own
 * choice when it ends. Edits that can decide whether the form may be saved run inside changing(),
 * which compares canSave() before and after. save() checks the inputs, and saveTask() copies them
 * into one value and books it through runSave(). The repository and the default accounts must be
 * set, by the constructor or begin(), before the type is, because the lookups use them.
 */
#include "features/vouchers/providers/quick_voucher_controller.h"

#include "core/l10n/display_name.h"
#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "core/utils/local_days.h"
#include "core/utils/money.h"
#include "core/utils/number_check.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/providers/default_accounts.h"
#include "features/vouchers/data/quick_voucher.h"
#include "features/vouchers/providers/voucher_entry_facts.h"
#include "features/vouchers/providers/voucher_save_failure.h"
#include "features/vouchers/vouchers_module.h"

#include <QPointer>
#include <QVariantMap>

namespace {

// The cash-side roles as the chips name them, in the order of QuickVoucherKind::CashRole.
const char *const roleNames[] = {"main_cash", "bank", "petty_cash"};

} // namespace

QuickVoucherController::QuickVoucherController(QObject *parent) : FormController(parent) { }

// m_today is declared before m_voucherDate and so is initialised first, while `now` still holds
// its value; swapping the two members would read it after the move.
QuickVoucherController::QuickVoucherController(VoucherRepository &repository, DefaultAccounts &defaults, QDateTime now,
                                               QObject *parent) :
    FormController(parent),
    m_repository(&repository),
    m_defaults(&defaults),
    m_today(now.date()),
    m_voucherDate(std::move(now))
{
}

void QuickVoucherController::begin()
{
    // The repository stands for the whole set, as the constructor fills services and dates
    // together.
    if (m_repository)
        return;
    AppScope &scope = this->scope();
    m_repository = &scope.module<VouchersModule>().repository();
    m_defaults = &scope.module<AccountsModule>().defaultAccounts();
    m_voucherDate = scope.clock().now();
    // Taken from the same clock reading, so the date bound and the voucher date cannot fall on two
    // sides of midnight.
    m_today = m_voucherDate.date();
}

void QuickVoucherController::setVoucherType(const QString &type)
{
    // m_type starts as "RV", so comparing types alone would skip the lookups when "RV" is the
    // first type set; m_lookedUp lets that first call through.
    if (m_lookedUp && type == m_type)
        return;
    m_type = type;
    m_lookedUp = true;
    m_cashChoices.clear();
    for (const QuickVoucherKind::CashRole role : kind().cashRoles)
        m_cashChoices.append({.role = role});
    Q_EMIT kindChanged();
    Q_EMIT namesChanged();
    // Starts only once the list is complete: a lookup runs at once up to its first wait, reads the
    // list by index and may already write its result there.
    for (qsizetype index = 0; index < m_cashChoices.size(); ++index)
        lookUp(index);
}

QString QuickVoucherController::contactLabel() const
{
    // The second argument of tr() is a disambiguation, so this "None" can be translated apart from
    // others.
    return QuickVoucherKind::text(kind().contactLabel) + QStringLiteral(" (") + tr("None", "no contact")
        + QLatin1Char(')');
}

void QuickVoucherController::setRightToLeft(bool rightToLeft)
{
    if (rightToLeft == m_rightToLeft)
        return;
    // Names are worked out on each read from the stored pair, so a new direction needs only the
    // signals. The counter account's name is stored as given and does not follow it.
    m_rightToLeft = rightToLeft;
    Q_EMIT namesChanged();
    Q_EMIT contactChanged();
}

QVariantList QuickVoucherController::cashChoices() const
{
    QVariantList choices;
    for (const CashChoice &choice : m_cashChoices) {
        QVariantMap entry{{QStringLiteral("role"), QString::fromLatin1(roleNames[int(choice.role)])},
                          {QStringLiteral("loading"), choice.loading}};
        if (choice.account) {
            entry.insert(QStringLiteral("id"), choice.account->id);
            entry.insert(QStringLiteral("name"), shownName(*choice.account));
            entry.insert(QStringLiteral("code"), choice.account->code);
        }
        // A finished lookup without an account is left out, so the result can be shorter than
        // m_cashChoices and its positions need not match the indexes lookUp() uses.
        if (choice.loading || choice.account)
            choices.append(entry);
    }
    return choices;
}

QString QuickVoucherController::cashAccountLine() const
{
    return m_cashAccount ? m_cashAccount->code + QStringLiteral(" - ") + shownName(*m_cashAccount) : QString();
}

void QuickVoucherController::setAmountText(const QString &text)
{
    if (text == m_amountText)
        return;
    changing([&] {
        m_amountText = text;
        // Worked out anew from the text, which also replaces the error that save() sets for an
        // amount not above 0.
        m_amountError = NumberCheck::amountError(text);
    });
    Q_EMIT amountChanged();
}

void QuickVoucherController::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged();
}

void QuickVoucherController::setApproveAtOnce(bool approve)
{
    if (approve == m_approveAtOnce)
        return;
    m_approveAtOnce = approve;
    Q_EMIT approveAtOnceChanged();
}

bool QuickVoucherController::canSave() const
{
    // Tests the amount as Money, exactly as save() does, so the two cannot disagree about a very
    // small amount.
    return m_cashAccount && !m_counterId.isEmpty()
        && Money::fromDouble(VoucherEntryFacts::amountOf(m_amountText)).isPositive();
}

void QuickVoucherController::chooseCashAccount(const QString &id)
{
    // Only an account that a lookup has already found can be chosen; another id leaves the present
    // choice as it is.
    for (const CashChoice &choice : std::as_const(m_cashChoices)) {
        if (choice.account && choice.account->id == id) {
            changing([&] { m_cashAccount = choice.account; });
            Q_EMIT namesChanged();
            return;
        }
    }
}

void QuickVoucherController::chooseCounterAccount(const QString &id, const QString &name, const QString &code)
{
    Q_UNUSED(code)
    changing([&] {
        // canSave() looks at the id alone, so an empty id makes the form unable to save.
        m_counterId = id;
        m_counterName = name;
    });
    Q_EMIT counterChanged();
}

void QuickVoucherController::chooseContact(const QString &id, const QString &name, const QVariant &nameAr)
{
    // canSave() as defined here does not read the contact, but it is virtual, and changing() also
    // reports an override that does.
    changing([&] {
        m_contactId = id;
        m_contactName = name;
        m_contactNameAr = nameAr;
    });
    Q_EMIT contactChanged();
}

QString QuickVoucherController::contactName() const
{
    return DisplayName::of(m_contactName, m_contactNameAr, m_rightToLeft);
}

void QuickVoucherController::clearContact()
{
    // The default `nameAr` is an invalid QVariant, so the Arabic name goes too; saveTask() passes
    // the empty id on as no contact.
    chooseContact(QString(), QString());
}

void QuickVoucherController::chooseDate(QDate date)
{
    if (!date.isValid())
        return;
    m_voucherDate = localdays::start(date);
    Q_EMIT voucherDateChanged();
}

void QuickVoucherController::save()
{
    // Keeps the more exact error of a refused text instead of replacing it with the one below.
    // After that one is set, further calls also end here until the text changes.
    if (!m_amountError.isEmpty())
        return;
    if (!Money::fromDouble(VoucherEntryFacts::amountOf(m_amountText)).isPositive()) {
        changing([&] { m_amountError = tr("Amount must be greater than 0"); });
        Q_EMIT amountChanged();
        return;
    }
    // The amount has passed by now, so in this class a false canSave() means a missing account.
    // The test also protects saveTask(), which dereferences the cash account; saving() stops a
    // second booking.
    if (!canSave() || saving())
        return;
    saveTask();
}

QString QuickVoucherController::failureText(const std::exception &error) const
{
    return voucherSaveFailureText(error, scopeOf());
}

QCoro::Task<> QuickVoucherController::lookUp(qsizetype index)
{
    // Nobody awaits this task, so the form may be gone, or its choices rebuilt for another type,
    // by the time the lookup ends.
    const QPointer<QuickVoucherController> self(this);
    // Copied, because a reference into the list would dangle once setVoucherType() clears it.
    const QuickVoucherKind::CashRole role = m_cashChoices.at(index).role;
    std::optional<Account> found;
    try {
        auto holder = role == QuickVoucherKind::CashRole::mainCash ? m_defaults->cash()
            : role == QuickVoucherKind::CashRole::bank             ? m_defaults->bank()
                                                                   : m_defaults->pettyCash();
        found = co_await std::move(holder);
    } catch (const std::exception &) {
        found.reset(); // a failed lookup offers no choice for its role
    }
    // `self` is tested first, as the other tests read through it. A result for index 2 is dropped
    // if the new kind has only two roles, or another role at that index. The same role at the same
    // index may take it, since the account depends on the role alone.
    if (!self || index >= self->m_cashChoices.size() || self->m_cashChoices.at(index).role != role)
        co_return;
    self->m_cashChoices[index].loading = false;
    self->m_cashChoices[index].account = found;
    // The main cash account is the cash side once found, over a chip tapped meanwhile.
    if (role == QuickVoucherKind::CashRole::mainCash && found)
        self->changing([&] { self->m_cashAccount = found; });
    // Sent even when nothing was found, so that the loading entry disappears.
    Q_EMIT self->namesChanged();
}

QString QuickVoucherController::shownName(const Account &account) const
{
    return DisplayName::of(account.name, account.nameAr, m_rightToLeft);
}

QCoro::Task<> QuickVoucherController::saveTask()
{
    const QPointer<QuickVoucherController> self(this);
    // Everything is copied before the first wait, so later edits stay out of this voucher. The
    // cash account's name is taken as shown in the current direction.
    QuickVoucherInput input{.type = m_type,
                            .amount = VoucherEntryFacts::amountOf(m_amountText),
                            .cashAccountId = m_cashAccount->id,
                            .cashAccountName = shownName(*m_cashAccount),
                            .counterAccountId = m_counterId,
                            .counterAccountName = m_counterName,
                            .description = m_description.isEmpty() ? std::nullopt : std::optional(m_description),
                            .voucherDate = m_voucherDate,
                            .contactId = m_contactId.isEmpty() ? std::nullopt : std::optional(m_contactId),
                            .approveAtOnce = m_approveAtOnce};
    QString id;
    // Has no captures: the voucher moves into the coroutine's frame, and `bookedId` refers to `id`
    // above, which lives until the save has been awaited.
    auto write = [](VoucherRepository &repository, QuickVoucherInput voucher, QString &bookedId) -> QCoro::Task<> {
        auto book = createQuickVoucher(repository, std::move(voucher));
        bookedId = co_await std::move(book);
    };
    auto saved = runSave(write(*m_repository, std::move(input), id));
    const bool succeeded = co_await std::move(saved);
    // A failed save emits nothing here and resets no input, so the user can try again.
    if (self && succeeded)
        Q_EMIT self->savedVoucher(id);
}
