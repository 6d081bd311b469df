#pragma once

#include "core/db/tables/accounts_table.h"
#include "core/providers/watched_record.h"
#include "features/accounts/providers/account_read.h"

// One account for the detail screen, so an edit, an approved voucher or a pull shows on the
// open page.
class AccountDetail : public WatchedRecord<AccountsTable, AccountRead>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool found READ found NOTIFY accountChanged)
    // By member name (`nameAr`, `currentBalance`).
    Q_PROPERTY(QVariantMap account READ recordMap NOTIFY accountChanged)

public:
    explicit AccountDetail(QObject *parent = nullptr);

    void reload() override;

Q_SIGNALS:
    void accountChanged();

private:
    void recordChanged() override { Q_EMIT accountChanged(); }
};
