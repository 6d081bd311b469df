/*
 * Reads one account's statement and passes its lines to the entry model and its totals to the text
 * properties. The first reload() also connects to the shared range, whose later changes call
 * reload() again.
 */
#include "features/accounts/providers/account_statement_state.h"

#include "core/providers/app_scope.h"
#include "core/providers/module_of.h"
#include "core/providers/statement_range.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_statement_repository.h"

AccountStatementState::AccountStatementState(QObject *parent) :
    AccountStatementState(ModuleOf<AccountsModule>(), parent)
{
}

AccountStatementState::AccountStatementState(ModuleOf<AccountsModule> module, QObject *parent) :
    AccountRead(parent),
    m_module(std::move(module), this),
    m_entries(new StatementEntryModel(this))
{
}

void AccountStatementState::reload()
{
    // From the first read on (the module of a state QML made is known only then).
    if (!m_followsRange) {
        // Without this flag each reload would add a connection, and one range change would start
        // several reads.
        m_followsRange = true;
        connect(&m_module->statementRange(), &StatementRange::rangeChanged, this, [this] {
            if (!accountId().isEmpty())
                reload();
        });
    }
    load(m_module->statementRepository().statement(accountId(), m_module->statementRange().range()),
         [this](AccountStatementResult result) {
             // The lines must be handed over before the result is moved from.
             m_entries->setEntries(result.entries);
             m_result = std::move(result);
             Q_EMIT resultChanged();
         });
}
