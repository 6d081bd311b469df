/*
 * Holds the choices of an account form and runs its reads and its save as coroutines. Setting the
 * account id starts load(), which fills the fields and then reads the parents again for the stored
 * type. The repository and the locale must be set, by the second constructor or by begin(), before
 * a read starts. The form can be destroyed while a read or a write is waiting, so each coroutine
 * holds a QPointer to it and tests that before touching members again.
 */
#include "features/accounts/providers/account_form_controller.h"

#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/providers/ledger_facts.h"

#include <QPointer>

namespace {

QVariantMap choice(const QString &value, const QString &label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

// The first entry with this value, or -1. The callers treat -1 differently: parentIndex() turns it
// into the root entry, roleIndex() passes it on.
int indexOfValue(const QVariantList &choices, const QString &value)
{
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (choices.at(i).toMap().value(QStringLiteral("value")).toString() == value)
            return int(i);
    }
    return -1;
}

} // namespace

AccountFormController::AccountFormController(QObject *parent) : FormController(parent) { }

AccountFormController::AccountFormController(AccountRepository &accounts, LocaleNotifier &locale, QObject *parent) :
    FormController(parent),
    m_accounts(&accounts),
    m_locale(&locale)
{
    // No account id is set yet, so this first read is for a new account of the default type,
    // "asset".
    loadParents();
}

void AccountFormController::begin()
{
    m_accounts = &scope().module<AccountsModule>().repository();
    m_locale = &scope().locale();
    loadParents();
}

void AccountFormController::setAccountId(const QString &id)
{
    // The form reads its account once.
    if (id == m_accountId || !m_accountId.isEmpty())
        return;
    m_accountId = id;
    Q_EMIT accountIdChanged();
    // The task runs on by itself after the setter returns, which is why load() takes its own copy
    // of the id.
    load(id);
}

void AccountFormController::setNature(const QString &nature)
{
    if (nature == m_nature)
        return;
    m_nature = nature;
    Q_EMIT choicesChanged();
}

void AccountFormController::setParentId(const QString &parentId)
{
    if (parentId == m_parentId)
        return;
    m_parentId = parentId;
    Q_EMIT choicesChanged();
    // parentIndex is announced by this signal and not by choicesChanged, so a new parent has to
    // emit both.
    Q_EMIT parentChoicesChanged();
}

void AccountFormController::setIsParent(bool isParent)
{
    if (isParent == m_isParent)
        return;
    m_isParent = isParent;
    Q_EMIT choicesChanged();
}

void AccountFormController::setRole(const QString &role)
{
    if (role == m_role)
        return;
    m_role = role;
    Q_EMIT choicesChanged();
}

int AccountFormController::parentIndex() const
{
    // With the root entry and two parents, the second parent gives 2. A parent missing from the
    // list gives max(0, -1) = 0, and m_parentId is left as it is.
    return std::max(0, indexOfValue(m_parentChoices, m_parentId));
}

QVariantList AccountFormController::roleChoices() const
{
    QVariantList choices{choice(QString(), tr("None", "no account role"))};
    choices.append(LedgerFacts::roleChoices());
    return choices;
}

int AccountFormController::roleIndex() const
{
    // The empty role is entry 0, so "main_cash" is 1 and "bank" is 3.
    return indexOfValue(roleChoices(), m_role);
}

// There is no test for an unchanged type: choosing the same one again also resets the nature and
// the parent.
void AccountFormController::chooseType(const QString &type)
{
    m_type = type;
    // Replaces a nature chosen by hand: "revenue" sets "credit", "expense" sets "debit".
    m_nature = LedgerFacts::naturalNature(type);
    m_parentId.clear();
    Q_EMIT choicesChanged();
    // Must follow the new type, which the read passes on. It also emits parentChoicesChanged at
    // once, so the cleared parent shows without a separate signal.
    loadParents();
}

QString AccountFormController::codeError(const QString &code)
{
    return code.trimmed().isEmpty() ? tr("Account code is required") : QString();
}

QString AccountFormController::nameError(const QString &name)
{
    return name.trimmed().isEmpty() ? tr("Account name is required") : QString();
}

QString AccountFormController::typeError(const QString &type)
{
    return LedgerFacts::isType(type) ? QString() : tr("Account type is required");
}

// Also gives the message when the code lookup in saveTask() fails, so both kinds of failure read
// alike.
QString AccountFormController::failureText(const std::exception &error) const
{
    return tr("Error") + QStringLiteral(": ") + activeLanguageText(error);
}

void AccountFormController::setReading(bool reading)
{
    m_reading = reading;
    Q_EMIT canSaveChanged();
}

QCoro::Task<> AccountFormController::load(QString id)
{
    const QPointer<AccountFormController> self(this);
    setReading(true);
    // When no account comes back, m_reading stays true and canSave() stays false. Otherwise
    // m_existingId would still be empty and a save would create a new account in place of the one
    // asked for.
    const std::optional<Account> account = co_await readRecord(m_accounts->getById(id), tr("No accounts found"));
    if (!self || !account)
        co_return;
    // From here on saveTask() updates this account instead of creating one, and the parent read
    // passes its id.
    m_existingId = account->id;
    m_storedCode = account->code;
    m_code = account->code;
    m_name = account->name;
    m_nameAr = account->nameAr.value_or(QString());
    m_openingBalance = plainNumberText(account->openingBalance);
    m_readOnly = account->isSystem;
    m_type = account->type;
    m_nature = account->nature;
    m_parentId = account->parentId.value_or(QString());
    m_isParent = account->isParent;
    m_role = account->defaultFor.value_or(QString());
    // Comes after m_readOnly is set, so the one canSaveChanged covers both values that canSave()
    // reads.
    setReading(false);
    Q_EMIT choicesChanged();
    // The text properties notify through loadedChanged, so they must all be filled before this.
    setLoaded(true);
    // The earlier read was made without this account's id and possibly for another type.
    loadParents();
}

QCoro::Task<> AccountFormController::loadParents()
{
    const QPointer<AccountFormController> self(this);
    // Numbers the reads so that only the latest one fills the list. If two types are chosen
    // quickly, reads 2 and 3 are both under way; should read 2 end last, it finds m_parentsRead at
    // 3 and drops its rows.
    const quint64 read = ++m_parentsRead;
    m_parentsLoading = true;
    // Tells of the loading flag; the old choices stay in place until the new ones are complete.
    Q_EMIT parentChoicesChanged();
    QVariantList choices{choice(QString(), tr("None (Root Account)"))};
    try {
        const QList<Account> parents = co_await m_accounts->getParentChoices(m_existingId, m_type);
        if (!self || read != m_parentsRead)
            co_return;
        const bool rightToLeft = m_locale->isRtl();
        for (const Account &parent : parents) {
            choices.append(
                choice(parent.id,
                       parent.code + QStringLiteral(" - ") + DisplayName::of(parent.name, parent.nameAr, rightToLeft)));
        }
    } catch (const std::exception &) {
        // The drop-down then offers the root entry only.
        if (!self || read != m_parentsRead)
            co_return;
    }
    // Only the latest read gets this far, so an overtaken one cannot clear the loading flag too
    // early.
    m_parentChoices = std::move(choices);
    m_parentsLoading = false;
    Q_EMIT parentChoicesChanged();
}

void AccountFormController::save(const QString &code, const QString &name, const QString &nameAr,
                                 const QString &openingBalance)
{
    saveTask(code, name, nameAr, openingBalance);
}

// Takes its texts by value, as the caller's strings may be gone when the coroutine resumes after a
// wait.
QCoro::Task<> AccountFormController::saveTask(QString code, QString name, QString nameAr, QString openingBalance)
{
    // A refusal here ends without a message or a signal; the screen gets the texts for its fields
    // from codeError(), nameError() and typeError().
    if (saving() || !canSave() || !codeError(code).isEmpty() || !nameError(name).isEmpty()
        || !typeError(m_type).isEmpty() || NumberCheck::quantity(openingBalance) != NumberCheck::NoProblem)
        co_return;
    const QPointer<AccountFormController> self(this);
    const QString trimmedCode = code.trimmed();
    AccountRepository &accounts = *m_accounts;
    // An update that keeps its code skips the lookup, which could find the account itself as the
    // holder. With "1101" stored, typing "1101 " is trimmed to the same code and skips it too.
    if (m_existingId.isEmpty() || trimmedCode != m_storedCode) {
        std::optional<Account> holder;
        try {
            holder = co_await accounts.getByCode(trimmedCode);
        } catch (const std::exception &error) {
            if (self)
                fail(failureText(error));
            co_return;
        }
        if (!self)
            co_return;
        if (holder) {
            fail(tr("An account with this code already exists"));
            co_return;
        }
    }
    // Tested again after the wait: two quick calls can both pass the first test before either
    // reaches runSave().
    if (saving())
        co_return;
    // An empty parent or role is written as no value, the reverse of what load() does when it
    // reads them.
    AccountInput input{.code = trimmedCode,
                       .name = name.trimmed(),
                       .nameAr = trimmedOrNone(nameAr),
                       .type = m_type,
                       .nature = m_nature,
                       .parentId = m_parentId.isEmpty() ? std::nullopt : std::optional(m_parentId),
                       .isParent = m_isParent,
                       .defaultFor = m_role.isEmpty() ? std::nullopt : std::optional(m_role),
                       .openingBalance = parseNumber(openingBalance).value_or(0.0)};
    const bool creating = m_existingId.isEmpty();
    bool saved = false;
    if (creating)
        saved = co_await runSave(accounts.create(std::move(input)), OnSuccess::StayBusy);
    else
        saved = co_await runSave(accounts.update(m_existingId, std::move(input)), OnSuccess::StayBusy);
    // If the form was destroyed during the write, nobody is told and no member is touched.
    if (saved && self)
        Q_EMIT self->savedAccount(creating);
}
