#pragma once

#include "core/providers/module_of.h"
#include "features/contacts/data/contact_statement_types.h"
#include "features/contacts/providers/contact_read.h"

class ContactsModule;

// One contact's balance section over all dates. While the summary loads, when it failed
// and when nothing counts (both totals 0) it shows the contact's stored balance with both
// totals 0; else the summary.
class ContactBalanceState : public ContactRead
{
    Q_OBJECT
    QML_ELEMENT
    // The contact's stored balance (the server's figure), the fallback.
    Q_PROPERTY(double storedBalance READ storedBalance WRITE setStoredBalance NOTIFY shownChanged)
    Q_PROPERTY(double balance READ balance NOTIFY shownChanged)
    // The balance and both totals as the card writes them.
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY shownChanged)
    Q_PROPERTY(QString totalDebitText READ totalDebitText NOTIFY shownChanged)
    Q_PROPERTY(QString totalCreditText READ totalCreditText NOTIFY shownChanged)

public:
    explicit ContactBalanceState(QObject *parent = nullptr);
    ContactBalanceState(ModuleOf<ContactsModule> module, QObject *parent);

    double storedBalance() const { return m_storedBalance; }
    void setStoredBalance(double balance);
    double balance() const { return shown().balance.toDouble(); }
    double totalDebit() const { return shown().totalDebit.toDouble(); }
    double totalCredit() const { return shown().totalCredit.toDouble(); }
    QString balanceText() const;
    QString totalDebitText() const;
    QString totalCreditText() const;

    void reload() override;

Q_SIGNALS:
    void shownChanged();

private:
    ContactBalanceSummary shown() const;

    ModuleOf<ContactsModule> m_module;
    double m_storedBalance = 0;
    std::optional<ContactBalanceSummary> m_summary;
};
