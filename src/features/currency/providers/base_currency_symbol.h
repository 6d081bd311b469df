#pragma once

#include <QObject>
#include <QString>

class CurrencyRepository;

// The symbol every amount display that prints one shows (baseCurrencySymbolProvider): the
// symbol of the first base currency of the list, active or not; empty when there is none.
// QML passes it to Formatters.amount ("Formatters.amount(price, 2, BaseCurrency.symbol)"),
// so a display follows every change of the list.
class BaseCurrencySymbol : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol NOTIFY symbolChanged)

public:
    explicit BaseCurrencySymbol(CurrencyRepository &repository, QObject *parent = nullptr);

    const QString &symbol() const { return m_symbol; }
    // The amount as Formatters.amount writes it with this symbol, for texts made in C++.
    QString amount(double value, int decimals = 2) const;

Q_SIGNALS:
    void symbolChanged();

private:
    void refresh();

    CurrencyRepository &m_repository;
    QString m_symbol;
};
