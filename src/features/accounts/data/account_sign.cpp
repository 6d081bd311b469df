/*
 * Moves amounts between an account's stored side, debits less credits, and the side its report
 * section shows, by keeping or flipping the sign.
 */
#include "features/accounts/data/account_sign.h"

bool accountsign::debitNature(const QString &nature)
{
    return nature.compare(QLatin1String("debit"), Qt::CaseInsensitive) == 0;
}

Money accountsign::debitSideOf(const QString &nature, Money stored)
{
    return debitNature(nature) ? stored : -stored;
}

Money accountsign::storedOf(const QString &nature, Money debitSide)
{
    // Flipping twice gives the amount back, so one turn serves both ways: a credit account's 100
    // becomes -100, and -100 becomes 100 again.
    return debitSideOf(nature, debitSide);
}

bool accountsign::debitSection(const QString &type)
{
    return type.compare(QLatin1String("asset"), Qt::CaseInsensitive) == 0
        || type.compare(QLatin1String("expense"), Qt::CaseInsensitive) == 0;
}

Money accountsign::inSection(const QString &type, Money debitSide)
{
    return debitSection(type) ? debitSide : -debitSide;
}
