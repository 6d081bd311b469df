/*
 * Shows a contact's balance from one of two sources, chosen afresh on every getter call by
 * shown(). reload() fills the summary through the contacts module, while QML supplies the stored
 * balance on its own, in either order. Both a status change and a new stored balance end in
 * shownChanged, the one signal that the displayed properties listen to.
 */
#include "features/contacts/providers/contact_balance_state.h"

#include "core/providers/app_scope.h"
#include "core/providers/module_of.h"
#include "core/utils/formatters.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_statement_repository.h"

ContactBalanceState::ContactBalanceState(QObject *parent) : ContactBalanceState(ModuleOf<ContactsModule>(), parent) { }

ContactBalanceState::ContactBalanceState(ModuleOf<ContactsModule> module, QObject *parent) :
    ContactRead(parent),
    m_module(std::move(module), this)
{
    // The summary has no signal of its own: the texts switch between fallback and summary because
    // the status moves.
    connect(this, &FutureState::statusChanged, this, &ContactBalanceState::shownChanged);
}

void ContactBalanceState::setStoredBalance(double balance)
{
    if (balance == m_storedBalance)
        return;
    m_storedBalance = balance;
    Q_EMIT shownChanged();
}

void ContactBalanceState::reload()
{
    load(m_module->statements().balance(contactId()), [this](ContactBalanceSummary summary) { m_summary = summary; });
}

ContactBalanceSummary ContactBalanceState::shown() const
{
    // A summary left from an earlier read stays in m_summary, so the status must be Ready too.
    if (status() == Ready && m_summary && !m_summary->isEmpty())
        return *m_summary;
    return {.balance = Money::fromDouble(m_storedBalance)};
}

QString ContactBalanceState::balanceText() const
{
    return Formatters::amount(balance());
}

QString ContactBalanceState::totalDebitText() const
{
    return Formatters::amount(totalDebit());
}

QString ContactBalanceState::totalCreditText() const
{
    return Formatters::amount(totalCredit());
}
