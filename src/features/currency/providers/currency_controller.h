#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

class CurrencyRepository;
struct CurrencyItem;

// What the currency screen shows and does, over the currency list: the searched list, the
// converter and the rate history with their selections (which outlive the screen), the
// field rules of the add or edit sheet and of the rate dialog, and their saves.
//
// Currency rows reach QML as maps: id, code, name, nameAr, symbol, isBase, rateLine (the
// card's "1 USD = 3.6725 SAR": the rate with as many decimals as it has, then the first base
// currency's code), rateText (the rate in full, as the fields start) and decimalPlaces.
class CurrencyController : public QObject
{
    Q_OBJECT
    // The list tab's search text (currencySearchProvider).
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchChanged)
    // The active currencies matching the search, in list order (filteredCurrenciesProvider).
    Q_PROPERTY(QVariantList currencies READ currencies NOTIFY currenciesChanged)
    // The converter's choices: every active currency, in list order.
    Q_PROPERTY(QVariantList converterChoices READ converterChoices NOTIFY currenciesChanged)
    Q_PROPERTY(QString fromId READ fromId WRITE setFromId NOTIFY converterChanged)
    Q_PROPERTY(QString toId READ toId WRITE setToId NOTIFY converterChanged)
    Q_PROPERTY(double amount READ amount NOTIFY converterChanged)
    // convertedAmountProvider: 0 without a source, a target, an amount or currencies.
    Q_PROPERTY(double convertedAmount READ convertedAmount NOTIFY converterChanged)
    // The result panel shows only above 0; its text has 2 decimals and no symbol.
    Q_PROPERTY(bool showsResult READ showsResult NOTIFY converterChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY converterChanged)
    // The history tab's choices: the active currencies that are not base.
    Q_PROPERTY(QVariantList historyChoices READ historyChoices NOTIFY currenciesChanged)
    Q_PROPERTY(QString historyId READ historyId WRITE setHistoryId NOTIFY historyChanged)
    // The chosen currency's rates, newest first: rateText, dateText, current (the newest).
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY historyChanged)

public:
    enum FieldProblem { NoProblem, Missing, Invalid };
    Q_ENUM(FieldProblem)

    explicit CurrencyController(CurrencyRepository &repository, QObject *parent = nullptr);

    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QVariantList currencies() const;
    QVariantList converterChoices() const;
    const QString &fromId() const { return m_fromId; }
    void setFromId(const QString &id);
    const QString &toId() const { return m_toId; }
    void setToId(const QString &id);
    double amount() const { return m_amount; }
    double convertedAmount() const;
    bool showsResult() const { return convertedAmount() > 0; }
    QString resultText() const;
    QVariantList historyChoices() const;
    const QString &historyId() const { return m_historyId; }
    void setHistoryId(const QString &id);
    QVariantList historyRows() const;

    // The amount field's text: a number, else 0 (converterAmountProvider).
    Q_INVOKABLE void setAmountText(const QString &text);
    Q_INVOKABLE void swap();

    // Empty or blank text is Missing.
    Q_INVOKABLE static FieldProblem checkRequired(const QString &text);
    // Missing, or Invalid unless 2 to 4 characters once trimmed.
    Q_INVOKABLE static FieldProblem checkCode(const QString &text);
    // Missing, or Invalid unless a number above 0 once trimmed.
    Q_INVOKABLE static FieldProblem checkRate(const QString &text);
    // Missing, or Invalid unless a whole number from 0 to 4 once trimmed.
    Q_INVOKABLE static FieldProblem checkDecimalPlaces(const QString &text);

    // The sheet's save, on texts that passed their rules. Editing (`id` given) changes the
    // name, Arabic name (a blank one keeps the present one), symbol and decimal places, and
    // the rate of a currency that is not base when its text was changed to another rate.
    // Neither adding nor a rate change waits for the store and the queue; a failure there is
    // logged.
    Q_INVOKABLE void save(const QString &id, const QString &code, const QString &name, const QString &nameAr,
                          const QString &symbol, const QString &rateText, const QString &decimalPlacesText);
    // The rate dialog's save, on a text that passed checkRate.
    Q_INVOKABLE void saveRate(const QString &id, const QString &rateText);
    // After the screen's confirmation; a base currency stays.
    Q_INVOKABLE void remove(const QString &id);

Q_SIGNALS:
    void searchChanged();
    void currenciesChanged();
    void converterChanged();
    void historyChanged();

private:
    // A selection whose currency is gone counts as none: the converter takes the first two
    // choices again, the history the first one.
    void chooseDefaults();
    QList<const CurrencyItem *> active(bool withBase) const;

    CurrencyRepository &m_repository;
    QString m_searchText;
    QString m_fromId;
    QString m_toId;
    double m_amount = 0.0;
    QString m_historyId;
};
