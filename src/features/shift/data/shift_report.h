#pragma once

#include "core/db/tables/shifts_table.h"
#include "core/utils/money.h"

#include <QList>
#include <QString>

#include <optional>

// What the shift report shows, read from the shift, its documents and its cash movements.
struct ShiftReport
{
    // The sales of one payment method ("cash", "card", "bank_transfer").
    struct Method
    {
        QString method;
        int count = 0;
        Money amount;
    };

    Shift shift;
    QList<Method> sales;
    int refundCount = 0;
    Money refunds; // paid back in cash, as every refund is
    int cashReturnCount = 0;
    Money cashReturns; // approved sales returns paid back in cash
    int otherReturnCount = 0;
    Money otherReturns; // approved sales returns paid back otherwise
    QList<ShiftCashMove> moves;
    Money cashIn;
    Money cashOut;
    // The opening count + cash sales - refunds - cash returns + cash in - cash out; as
    // stored at the closing once closed.
    Money expected;

    Money cashSales() const;
    bool isOpen() const { return !shift.closedAt.has_value(); }
    std::optional<Money> counted() const;
    // Counted - expected, once closed.
    std::optional<Money> difference() const;
    // The opening count - the last closing count of this device, when there was one.
    std::optional<Money> openingDifference() const;
};

namespace shiftreport {

// One line of the report: its title, its kind (X or final), a heading, a label with its value,
// or the total a count is held against.
struct Line
{
    enum class Kind { Title, Subtitle, Heading, Row, Total };
    Kind kind;
    QString label;
    QString value; // a row's and the total's
};

// The report from the top in the language given by its code ("ar", or English): what the
// screen lists and the roll prints.
QList<Line> lines(const ShiftReport &report, const QString &languageCode);

// A shift as a list names it: its opening time and its user, and its closing time once closed.
QString title(const Shift &shift);

// The expected cash of the figures (ShiftReport::expected's rule).
Money expectedOf(const ShiftReport &report);

} // namespace shiftreport
