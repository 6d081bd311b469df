#include "features/accounts/providers/account_detail.h"

#include "core/db/app_database.h"
#include "core/providers/app_scope.h"

namespace {

QCoro::Task<std::optional<Account>> given(std::optional<Account> account)
{
    co_return account;
}

QCoro::Task<std::optional<Account>> failing(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return std::nullopt;
}

} // namespace

AccountDetail::AccountDetail(QObject *parent) : AccountRead(parent) { }

AccountDetail::~AccountDetail() = default;

void AccountDetail::reload()
{
    const AccountsTable &accounts = AccountsTable::instance();
    const auto select = AppScope::instance().appDatabase().select(accounts).where(accounts.id.equals(accountId()));
    // The read gives the first state; the watch then hands on every change of the row.
    publish(select.getSingleOrNull());
    m_watch = select.watchSingleOrNull();
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] { publish(given(m_watch->value())); });
    connect(m_watch.get(), &db::QueryWatch::failed, this, [this] { publish(failing(m_watch->error())); });
}

void AccountDetail::publish(QCoro::Task<std::optional<Account>> read)
{
    load(std::move(read), [this](std::optional<Account> account) {
        m_account = std::move(account);
        Q_EMIT accountChanged();
    });
}

QVariantMap AccountDetail::accountMap() const
{
    return m_account ? db::rowVariantMap(*m_account) : QVariantMap();
}
