/*
 * Offers the active, non-parent expense accounts as a list and keeps the id of the chosen one in
 * the preferences. refresh() reads the rows in a coroutine and swaps them in when they arrive;
 * chosenIndex() and choose() translate between a row and the stored id, so a reload that moves
 * rows keeps the choice.
 */
#include "features/settings/providers/over_short_account.h"

#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/l10n/display_name.h"
#include "core/storage/preferences.h"

OverShortAccount::OverShortAccount(AppDatabase &database, Preferences &preferences, bool rightToLeft, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_preferences(preferences)
{
    refresh(rightToLeft);
}

OverShortAccount::~OverShortAccount()
{
    *m_alive = false;
}

int OverShortAccount::chosenIndex() const
{
    const QString chosen = m_preferences.text(key);
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts.at(i).toMap().value(QStringLiteral("id")).toString() == chosen)
            return int(i);
    }
    return -1;
}

void OverShortAccount::refresh(bool rightToLeft)
{
    // The lambda captures nothing: its parameters are copied into the coroutine frame, while
    // captures would die with the temporary lambda at the first suspension.
    [](OverShortAccount *self, bool rightToLeft, std::shared_ptr<bool> alive) -> QCoro::Task<> {
        auto reading = self->m_database.run([](db::Connection &connection) {
            const AccountsTable &accounts = AccountsTable::instance();
            return connection.select(accounts)
                .where(accounts.active.equals(true) && accounts.isParent.equals(false)
                       && accounts.type.equals(QStringLiteral("expense")))
                .orderBy({accounts.code.asc(), accounts.rowid().asc()})
                .get();
        });
        const QList<Account> rows = co_await std::move(reading);
        // The destructor clears this shared flag, so it is tested before `self` is touched again.
        if (!*alive)
            co_return;
        // Cleared only now, so the old list stays usable while the query runs.
        self->m_accounts.clear();
        for (const Account &account : rows)
            self->m_accounts.append(
                QVariantMap{{QStringLiteral("id"), account.id},
                            {QStringLiteral("name"), DisplayName::of(account.name, account.nameAr, rightToLeft)}});
        Q_EMIT self->changed();
    }(this, rightToLeft, m_alive);
}

void OverShortAccount::choose(int index)
{
    // With three accounts 0 to 2 pass; -1 and 3 leave the stored id alone.
    if (index < 0 || index >= m_accounts.size())
        return;
    m_preferences.setText(key, m_accounts.at(index).toMap().value(QStringLiteral("id")).toString());
    Q_EMIT changed();
}
