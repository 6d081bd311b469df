/*
 * Keeps a copy of the repository's base symbol and compares it on each currenciesChanged, so
 * symbolChanged goes out only when the text really differs, not on every rate or name edit.
 */
#include "features/currency/providers/base_currency_symbol.h"

#include "core/utils/formatters.h"
#include "features/currency/data/currency_repository.h"

BaseCurrencySymbol::BaseCurrencySymbol(CurrencyRepository &repository, QObject *parent) :
    QObject(parent),
    m_repository(repository),
    m_symbol(repository.baseSymbol())
{
    connect(&repository, &CurrencyRepository::currenciesChanged, this, &BaseCurrencySymbol::refresh);
}

QString BaseCurrencySymbol::amount(double value, int decimals) const
{
    return Formatters::amount(value, decimals, m_symbol);
}

void BaseCurrencySymbol::refresh()
{
    QString symbol = m_repository.baseSymbol();
    if (symbol == m_symbol)
        return;
    m_symbol = std::move(symbol);
    Q_EMIT symbolChanged();
}
