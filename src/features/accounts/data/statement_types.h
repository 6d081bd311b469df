#pragma once

#include "core/utils/app_error.h"
#include "core/utils/money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <string_view>

// A statement answer of the tenant API whose values have the wrong JSON types.
class StatementFormatError : public AppError
{
public:
    explicit StatementFormatError(const QString &detail);
};

// One line of a statement: a voucher line with the running balance after it.
struct StatementEntry
{
    QDateTime date;
    QString voucherNumber;
    QString description;
    Money debit;
    Money credit;
    Money balance;
    QString voucherType;

    // One entry object of a statement answer, read strictly (see StatementJson).
    static StatementEntry fromJson(const nlohmann::ordered_json &entry);

    bool operator==(const StatementEntry &) const = default;
};
// Its members move by memory copy, so a long statement grows its list without building each
// entry again.
Q_DECLARE_TYPEINFO(StatementEntry, Q_RELOCATABLE_TYPE);

// An account's statement as the account statement screen shows it.
struct AccountStatementResult
{
    QList<StatementEntry> entries;
    Money openingBalance;
    Money closingBalance;
    Money totalDebit;
    Money totalCredit;
    QString accountName;
    QString accountCode;
    QString accountType;
    QString accountNature;

    // No entries, four zeros, four empty texts: what a failed statement shows.
    static const AccountStatementResult &empty();
    // The body of the account statement answer, read strictly; throws StatementFormatError.
    static AccountStatementResult fromApiBody(const nlohmann::ordered_json &body);

    bool operator==(const AccountStatementResult &) const = default;
};

// The strict readers of statement answers: a number must be a JSON number and a text a JSON
// text, else the whole answer is refused (StatementFormatError). An absent or null member
// takes the default; a statement never shows a figure the server did not send as one.
class StatementJson
{
public:
    using Json = nlohmann::ordered_json;

    // The answer's "data" object.
    static const Json &data(const Json &body);
    // The objects of "entries", in the server's order; none when absent.
    static QList<StatementEntry> entries(const Json &object);
    // A number member; 0 when absent.
    static double number(const Json &object, std::string_view key);
    // A number member as an amount, to the cent; 0 when absent.
    static Money amount(const Json &object, std::string_view key);
    // A text member; "" when absent.
    static QString text(const Json &object, std::string_view key);
    // An object member; null when absent.
    static const Json &object(const Json &object, std::string_view key);
};
