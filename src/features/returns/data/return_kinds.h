#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>

class Clock;
struct DocumentKind;
namespace numbersequence {
struct Column;
}

namespace db {
class Connection;
}

// Sales returns (goods a customer brings back) and purchase returns (goods sent back to a
// supplier) as two document kinds, twins that differ only by what a Side names: draft →
// approved → reversed, approval moving each line's quantity into stock (sales) or out of
// it (purchase), reversal taking it back.
namespace returnkinds {

inline const QString draft = QStringLiteral("draft");
inline const QString approved = QStringLiteral("approved");
inline const QString reversed = QStringLiteral("reversed");

inline const QString approveAction = QStringLiteral("approve");
inline const QString reverseAction = QStringLiteral("reverse");

// What tells one kind of return from the other.
struct Side
{
    QString kindName;    // the queue rows' entity type, "sales_return"
    QString noun;        // "sales return", as the refusals name it
    QString prefix;      // "SR"
    QString endpoint;    // where a creation goes, "/sales-returns"
    QString listPath;    // the server's list, "/sales-return/list"
    std::string listKey; // the list's key in its answer, and the sync time's key
    std::string_view header;
    std::string_view lines;
    std::string_view linesParent;
    // +1: an approval brings the goods back into stock; -1: it sends them out.
    int approvalSign;
    bool sales;

    // "Sales return" with a capital, as a message starts.
    QString capitalNoun() const { return noun.left(1).toUpper() + noun.mid(1); }
};

const Side &sales();
const Side &purchase();

// "SR-" + the year of `today` + "-" + one above the highest sequence of any stored number
// of the kind, whatever its year (so the count never restarts), at least five digits.
QString nextNumber(db::Connection &connection, const Side &side, QDate today);
// The side's numbers, a running sequence across the years ("SR-2025-00012").
const numbersequence::Column &numbersOf(const Side &side);

// Throws the ReturnValidationException of `action` on a return of `status` (none: no such
// return).
[[noreturn]] void refuse(const Side &side, const QString &action, const std::optional<QString> &status);

// Goods sent back must be in stock: throws the ReturnValidationException "Insufficient stock
// for …" when the stored lines of return `id` hold more of a product (its lines together)
// than the shop has. A purchase return is checked when it is stored and when it is approved.
void checkStockHolds(db::Connection &connection, const Side &side, const QString &id);

// The kind of `side`; its numbers take their year from `clock`.
DocumentKind kind(const Side &side, std::shared_ptr<Clock> clock);

} // namespace returnkinds
