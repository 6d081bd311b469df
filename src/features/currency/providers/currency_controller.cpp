/*
 * Presents the repository's list to the currency screen as plain value rows and passes the user's
 * edits back. The screen's list, converter and history are computed from the repository at each
 * call; only the search text, the typed amount and the chosen ids are kept here. Each repository
 * change first repairs those ids in chooseDefaults and then signals all three parts. Edits take
 * the other way: save and saveRate parse the texts and call the repository, whose signal brings
 * the result back to the screen.
 */
#include "features/currency/providers/currency_controller.h"

#include "core/utils/formatters.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/currency/data/currency_repository.h"

#include <QLocale>
#include <QLoggingCategory>

#include <algorithm>

// Defined in currency_repository.cpp, so both classes log under one category.
Q_DECLARE_LOGGING_CATEGORY(lcCurrencyRepository)

namespace {

// The rate as its shortest decimal text, so what a field shows is the rate itself.
QString rateTextOf(double rate)
{
    return QString::number(rate, 'f', QLocale::FloatingPointShortest);
}

// "1 USD = 3.75 SAR": the rate with as many decimals as it has, against the base currency.
QString rateLine(const CurrencyItem &item, const QString &baseCode)
{
    const QString shortest = rateTextOf(item.exchangeRate);
    const qsizetype point = shortest.indexOf(u'.');
    // Counts the digits behind the point: "3.75" has size 4 and its point at 1, giving 4 - 1 - 1 =
    // 2 decimals, while "4" has no point and gets 0.
    const int decimals = point < 0 ? 0 : int(shortest.size() - point - 1);
    // Trimmed because an empty base code would leave a space at the end.
    return QStringLiteral("1 %1 = %2 %3")
        .arg(item.code, Formatters::amount(item.exchangeRate, decimals), baseCode)
        .trimmed();
}

QVariantMap itemRow(const CurrencyItem &item, const QString &baseCode)
{
    return QVariantMap{
        {QStringLiteral("id"), item.id},
        {QStringLiteral("code"), item.code},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("nameAr"), item.nameAr.value_or(QString())},
        {QStringLiteral("symbol"), item.symbol},
        {QStringLiteral("isBase"), item.isBase},
        {QStringLiteral("rateLine"), rateLine(item, baseCode)},
        {QStringLiteral("rateText"), rateTextOf(item.exchangeRate)},
        {QStringLiteral("decimalPlaces"), item.decimalPlaces},
    };
}

// Copies the items' values into maps, so no pointer into the repository's list leaves with the
// rows.
QVariantList rowsOf(const QList<const CurrencyItem *> &items, const QString &baseCode)
{
    QVariantList rows;
    rows.reserve(items.size());
    for (const CurrencyItem *item : items)
        rows.append(itemRow(*item, baseCode));
    return rows;
}

// A typed rate the number rule takes (above 0, in range), none otherwise.
std::optional<double> rateOf(const QString &text)
{
    return NumberCheck::count(text) == NumberCheck::NoProblem ? parseNumber(text) : std::nullopt;
}

bool contains(const QList<const CurrencyItem *> &items, const QString &id)
{
    return std::any_of(items.begin(), items.end(), [&id](const CurrencyItem *item) { return item->id == id; });
}

// The sheet and the dialog close without waiting for the store and the queue.
template <typename T> QCoro::Task<> logFailure(QCoro::Task<T> writing, const char *what)
{
    try {
        // save and saveRate drop the returned task, so this is the last place where a failed write
        // can still be reported. Holding the task as a parameter keeps it alive until it is done.
        co_await std::move(writing);
    } catch (const std::exception &error) {
        qCWarning(lcCurrencyRepository).noquote() << "CurrencyController:" << what << "failed:" << error.what();
    }
}

} // namespace

CurrencyController::CurrencyController(CurrencyRepository &repository, QObject *parent) :
    QObject(parent),
    m_repository(repository)
{
    connect(&repository, &CurrencyRepository::currenciesChanged, this, [this] {
        // The ids are repaired before the signals go out, so bindings that read again on them find
        // choices that exist in the new list.
        chooseDefaults();
        Q_EMIT currenciesChanged();
        Q_EMIT converterChanged();
        Q_EMIT historyChanged();
    });
    // The repository may have filled its list before this connection was made, and that change
    // would otherwise never be taken in.
    chooseDefaults();
}

// The pointers go into the repository's list, so use them up before anything changes it.
QList<const CurrencyItem *> CurrencyController::active(bool withBase) const
{
    QList<const CurrencyItem *> items;
    for (const CurrencyItem &item : m_repository.currencies()) {
        if (item.isActive && (withBase || !item.isBase))
            items.append(&item);
    }
    return items;
}

// Keeps choices that are still active and replaces the others. With A, B and C active, losing the
// from currency gives A to B, while losing only the to currency clears it. A server list brings
// new ids for all its items, so after one the converter and the history start again from the first
// choices.
void CurrencyController::chooseDefaults()
{
    const QList<const CurrencyItem *> choices = active(true);
    if (!contains(choices, m_fromId)) {
        m_fromId = choices.isEmpty() ? QString() : choices.at(0)->id;
        m_toId = choices.size() < 2 ? QString() : choices.at(1)->id;
    } else if (!contains(choices, m_toId)) {
        m_toId.clear();
    }
    const QList<const CurrencyItem *> history = active(false);
    if (!contains(history, m_historyId))
        m_historyId = history.isEmpty() ? QString() : history.at(0)->id;
}

void CurrencyController::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchChanged();
    // The filter is applied inside currencies(), so a new search text changes that list although
    // the repository's has not changed.
    Q_EMIT currenciesChanged();
}

QVariantList CurrencyController::currencies() const
{
    const QString search = m_searchText.toLower();
    QList<const CurrencyItem *> matching;
    for (const CurrencyItem *item : active(true)) {
        if (search.isEmpty() || item->code.toLower().contains(search) || item->name.toLower().contains(search)
            || item->nameAr.value_or(QString()).contains(search))
            matching.append(item);
    }
    return rowsOf(matching, m_repository.baseCode());
}

QVariantList CurrencyController::converterChoices() const
{
    return rowsOf(active(true), m_repository.baseCode());
}

// Takes the id without looking it up: convertedAmount gives 0 for one that is not listed, and the
// next list change replaces it.
void CurrencyController::setFromId(const QString &id)
{
    if (id == m_fromId)
        return;
    m_fromId = id;
    Q_EMIT converterChanged();
}

void CurrencyController::setToId(const QString &id)
{
    if (id == m_toId)
        return;
    m_toId = id;
    Q_EMIT converterChanged();
}

double CurrencyController::convertedAmount() const
{
    if (m_fromId.isEmpty() || m_toId.isEmpty() || m_amount == 0.0 || m_repository.currencies().isEmpty())
        return 0.0;
    return m_repository.convert(m_fromId, m_toId, m_amount);
}

QString CurrencyController::resultText() const
{
    return Formatters::amount(convertedAmount(), 2);
}

QVariantList CurrencyController::historyChoices() const
{
    return rowsOf(active(false), m_repository.baseCode());
}

void CurrencyController::setHistoryId(const QString &id)
{
    if (id == m_historyId)
        return;
    m_historyId = id;
    Q_EMIT historyChanged();
}

QVariantList CurrencyController::historyRows() const
{
    const CurrencyItem *item = m_repository.find(m_historyId);
    QVariantList rows;
    if (!item)
        return rows;
    // Entries are stored oldest first, so walking backwards puts the newest on top.
    for (qsizetype i = item->history.size() - 1; i >= 0; --i) {
        const ExchangeRateEntry &entry = item->history.at(i);
        // The map is built before it is appended, so rows is still empty for the first one only:
        // that row, the newest rate, becomes the current one.
        rows.append(QVariantMap{
            {QStringLiteral("rateText"), Formatters::amount(entry.rate, 2)},
            {QStringLiteral("dateText"), Formatters::date(entry.date)},
            {QStringLiteral("current"), rows.isEmpty()},
        });
    }
    return rows;
}

void CurrencyController::setAmountText(const QString &text)
{
    // Either sign converts; what the number rule refuses converts nothing.
    const double amount = NumberCheck::quantity(text) == NumberCheck::NoProblem ? parseNumber(text).value_or(0.0) : 0.0;
    if (amount == m_amount)
        return;
    m_amount = amount;
    Q_EMIT converterChanged();
}

void CurrencyController::swap()
{
    std::swap(m_fromId, m_toId);
    Q_EMIT converterChanged();
}

CurrencyController::FieldProblem CurrencyController::checkRequired(const QString &text)
{
    return text.trimmed().isEmpty() ? Missing : NoProblem;
}

CurrencyController::FieldProblem CurrencyController::checkCode(const QString &text)
{
    const qsizetype length = text.trimmed().size();
    // Measured after trimming: "USD" has 3 characters and passes, " U " has 1 and is invalid, and
    // blank text counts as missing.
    return length == 0 ? Missing : (length < 2 || length > 4) ? Invalid : NoProblem;
}

CurrencyController::FieldProblem CurrencyController::checkRate(const QString &text)
{
    if (checkRequired(text) == Missing)
        return Missing;
    const std::optional<double> rate = rateOf(text);
    return rate && *rate > 0 ? NoProblem : Invalid;
}

CurrencyController::FieldProblem CurrencyController::checkDecimalPlaces(const QString &text)
{
    if (checkRequired(text) == Missing)
        return Missing;
    if (NumberCheck::wholeNumber(text) != NumberCheck::NoProblem)
        return Invalid;
    // The wholeNumber check above must come first, since the parsed value is dereferenced here.
    const double places = *parseNumber(text);
    return places >= 0 && places <= 4 ? NoProblem : Invalid;
}

void CurrencyController::save(const QString &id, const QString &code, const QString &name, const QString &nameAr,
                              const QString &symbol, const QString &rateText, const QString &decimalPlacesText)
{
    const double rate = rateOf(rateText).value_or(0.0);
    const int places = decimalPlacesText.trimmed().toInt();
    std::optional<QString> arabic = nameAr.trimmed().isEmpty() ? std::nullopt : std::optional(nameAr.trimmed());
    // An empty id means a new currency. For an existing one the code argument is not used, as
    // update takes none.
    if (id.isEmpty()) {
        logFailure(m_repository.add(code.trimmed(), name.trimmed(), std::move(arabic), symbol.trimmed(), rate, places),
                   "adding a currency");
        return;
    }
    const CurrencyItem *item = m_repository.find(id);
    if (!item)
        return;
    // Copied now because update publishes a new list, after which item may no longer point to
    // anything.
    const bool isBase = item->isBase;
    const double presentRate = item->exchangeRate;
    // The rate field starts with the rate itself: only a text the user changed is a new rate.
    const bool rateTyped = rateText.trimmed() != rateTextOf(presentRate);
    m_repository.update(id, name.trimmed(), arabic, symbol.trimmed(), places);
    // Both tests are needed: "3.750" differs as text from a shown "3.75" but is the same number,
    // and must not add a history entry or queue a change. A base currency keeps its rate.
    if (!isBase && rateTyped && rate != presentRate)
        logFailure(m_repository.updateRate(id, rate), "storing a rate");
}

void CurrencyController::saveRate(const QString &id, const QString &rateText)
{
    // Text the number rule refuses changes nothing. Unlike save, an unchanged rate is passed on as
    // well and adds a history entry.
    if (const std::optional<double> rate = rateOf(rateText))
        logFailure(m_repository.updateRate(id, *rate), "storing a rate");
}

void CurrencyController::remove(const QString &id)
{
    m_repository.remove(id);
}
