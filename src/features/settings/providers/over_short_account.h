#pragma once

#include <QObject>
#include <QVariantList>

#include <memory>

class AppDatabase;
class Preferences;

// `cash_over_short_account_id`: the account a till's count difference is booked against,
// chosen among the active expense accounts; none chosen, the shift takes the chart's
// "Cash Over and Short".
class OverShortAccount : public QObject
{
    Q_OBJECT
    // {id, name} of the accounts to choose from, by code.
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY changed)
    // The chosen one's row in `accounts`; -1 when none is chosen or it is not listed.
    Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY changed)

public:
    static inline const QString key = QStringLiteral("cash_over_short_account_id");

    OverShortAccount(AppDatabase &database, Preferences &preferences, bool rightToLeft, QObject *parent = nullptr);
    ~OverShortAccount() override;

    const QVariantList &accounts() const { return m_accounts; }
    int chosenIndex() const;

    Q_INVOKABLE void refresh(bool rightToLeft);
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void changed();

private:
    AppDatabase &m_database;
    Preferences &m_preferences;
    QVariantList m_accounts;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
