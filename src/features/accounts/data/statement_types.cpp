/*
 * Turns the JSON answer of an account statement into typed values.
 * AccountStatementResult::fromApiBody() steps from the body into its data object, builds the lines
 * through StatementEntry::fromJson() and takes the totals and account texts through the
 * StatementJson readers, which look members up through present(). A value of the wrong type throws
 * from whatever depth it is met, so no half-read result comes out. Balances and totals are taken
 * as sent; nothing here adds them up or compares them.
 */
#include "features/accounts/data/statement_types.h"

#include "core/utils/json_readers.h"

namespace {
using Json = nlohmann::ordered_json;

// The length is passed along because a string_view need not end in a zero byte.
QString keyName(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// The member `key` of `object`; null when absent (a null member counts as absent).
const Json &present(const Json &object, std::string_view key)
{
    return JsonReaders::member(object, key);
}
} // namespace

StatementFormatError::StatementFormatError(const QString &detail) :
    AppError(QStringLiteral("The statement could not be read: ") + detail,
             QStringLiteral("تعذّرت قراءة كشف الحساب: ") + detail)
{
}

// The date is the one member an entry must have: absent, null, not a text or not parsable, it
// throws. The other members fall back to 0 or an empty text.
StatementEntry StatementEntry::fromJson(const Json &entry)
{
    if (!entry.is_object())
        throw StatementFormatError(QStringLiteral("an entry is not an object"));
    const Json &date = present(entry, "date");
    if (!date.is_string())
        throw StatementFormatError(QStringLiteral("an entry has no date text"));
    const std::optional<QDateTime> parsed = JsonReaders::parseDate(date);
    if (!parsed)
        throw StatementFormatError(QStringLiteral("an entry's date does not parse"));
    return StatementEntry{.date = *parsed,
                          .voucherNumber = StatementJson::text(entry, "voucher_number"),
                          .description = StatementJson::text(entry, "description"),
                          .debit = StatementJson::amount(entry, "debit"),
                          .credit = StatementJson::amount(entry, "credit"),
                          .balance = StatementJson::amount(entry, "balance"),
                          .voucherType = StatementJson::text(entry, "voucher_type")};
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const AccountStatementResult &AccountStatementResult::empty()
{
    static const AccountStatementResult result;
    return result;
}

AccountStatementResult AccountStatementResult::fromApiBody(const Json &body)
{
    const Json &data = StatementJson::data(body);
    // Without an account object its four texts read as absent.
    const Json &named = StatementJson::object(data, "account");
    return AccountStatementResult{.entries = StatementJson::entries(data),
                                  .openingBalance = StatementJson::amount(data, "opening_balance"),
                                  .closingBalance = StatementJson::amount(data, "closing_balance"),
                                  .totalDebit = StatementJson::amount(data, "total_debit"),
                                  .totalCredit = StatementJson::amount(data, "total_credit"),
                                  .accountName = StatementJson::text(named, "name"),
                                  .accountCode = StatementJson::text(named, "code"),
                                  .accountType = StatementJson::text(named, "type"),
                                  .accountNature = StatementJson::text(named, "nature")};
}

// Takes no default, unlike the other readers: an absent or null member is no object either, so it
// throws.
const Json &StatementJson::data(const Json &body)
{
    const Json &data = present(body, "data");
    if (!data.is_object())
        throw StatementFormatError(QStringLiteral("the answer has no data object"));
    return data;
}

QList<StatementEntry> StatementJson::entries(const Json &object)
{
    const Json &list = present(object, "entries");
    if (list.is_null())
        return {};
    if (!list.is_array())
        throw StatementFormatError(QStringLiteral("entries is not a list"));
    QList<StatementEntry> result;
    result.reserve(qsizetype(list.size()));
    // One bad entry throws out of the loop and gives up the entries already read.
    for (const Json &entry : list)
        result.append(StatementEntry::fromJson(entry));
    return result;
}

// A JSON integer counts as a number too: 12 comes back as 12.0, while the text "12" throws.
double StatementJson::number(const Json &object, std::string_view key)
{
    const Json &value = present(object, key);
    if (value.is_null())
        return 0;
    if (!value.is_number())
        throw StatementFormatError(QStringLiteral("%1 is not a number").arg(keyName(key)));
    return value.get<double>();
}

// The value passes through a double, and the rounding to cents is left to Money: 12.5 becomes 1250
// cents.
Money StatementJson::amount(const Json &object, std::string_view key)
{
    return Money::fromDouble(number(object, key));
}

QString StatementJson::text(const Json &object, std::string_view key)
{
    const Json &value = present(object, key);
    // The null QString returned here compares equal to an empty one, so an absent text and an
    // empty text give equal results.
    if (value.is_null())
        return {};
    if (!value.is_string())
        throw StatementFormatError(QStringLiteral("%1 is not a text").arg(keyName(key)));
    return QString::fromStdString(value.get<std::string>());
}

const Json &StatementJson::object(const Json &object, std::string_view key)
{
    const Json &value = present(object, key);
    // Null is let through so that the caller can go on reading members from it as absent; a list,
    // text or number throws.
    if (!value.is_null() && !value.is_object())
        throw StatementFormatError(QStringLiteral("%1 is not an object").arg(keyName(key)));
    return value;
}
