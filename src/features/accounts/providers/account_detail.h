#pragma once

#include "core/db/query_watch.h"
#include "core/db/tables/accounts_table.h"
#include "features/accounts/providers/account_read.h"

#include <QVariantMap>

#include <memory>
#include <optional>

// One account for the detail screen, by its local id, active or not. It follows the row, so
// an edit, an approved voucher or a pull shows on the open page; reload() reads it afresh
// after a failure.
class AccountDetail : public AccountRead
{
    Q_OBJECT
    QML_ELEMENT
    // False while loading, when it failed and when no row has that id.
    Q_PROPERTY(bool found READ found NOTIFY accountChanged)
    // The row's columns by member name (`nameAr`, `currentBalance`), empty when not found.
    Q_PROPERTY(QVariantMap account READ accountMap NOTIFY accountChanged)

public:
    explicit AccountDetail(QObject *parent = nullptr);
    ~AccountDetail() override;

    bool found() const { return m_account.has_value(); }
    QVariantMap accountMap() const;

    void reload() override;

Q_SIGNALS:
    void accountChanged();

private:
    void publish(QCoro::Task<std::optional<Account>> read);

    std::unique_ptr<db::Watch<std::optional<Account>>> m_watch;
    std::optional<Account> m_account;
};
