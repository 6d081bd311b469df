/*
 * Works out a shift's cash figures and lays the shift out as lines for printing. expectedOf()
 * computes the cash that should be in the drawer but stores nothing: report.expected has to be
 * filled before difference() or lines() is called, as both read that field. lines() picks each
 * label in the asked language and leaves out the rows that have nothing to say.
 */
#include "features/shift/data/shift_report.h"

#include <QDateTime>
#include <QLocale>

namespace {

// A printed text in English and Arabic: the report prints in the receipt's language,
// whatever the screen's.
struct Text
{
    // Pointers to literals, not QStrings, so that the tables below can be constexpr; in() makes
    // the QString when it is needed.
    const char16_t *en;
    const char16_t *ar;

    QString in(bool arabic) const { return QString::fromUtf16(arabic ? ar : en); }
};

// Several labels, such as sales and expected, share their names with ShiftReport's fields. Inside
// its member functions the field wins; in the free functions the bare name is the label and the
// figure needs "report." before it.
constexpr Text shiftReport{u"Shift Report", u"تقرير الوردية"};
constexpr Text xReport{u"X Report (shift open)", u"تقرير X (الوردية مفتوحة)"};
constexpr Text finalReport{u"Final Report (shift closed)", u"التقرير النهائي (الوردية مغلقة)"};
constexpr Text device{u"Device", u"الجهاز"};
constexpr Text user{u"User", u"المستخدم"};
constexpr Text opened{u"Opened", u"الفتح"};
constexpr Text closed{u"Closed", u"الإغلاق"};
constexpr Text openingCash{u"Opening Cash", u"النقد الافتتاحي"};
constexpr Text openingDifference{u"Opening Difference", u"فرق الافتتاح"};
constexpr Text sales{u"Sales", u"المبيعات"};
constexpr Text refunds{u"Cash Refunds", u"المبالغ المستردة نقداً"};
constexpr Text cashReturns{u"Cash Returns", u"المرتجعات النقدية"};
constexpr Text otherReturns{u"Other Returns", u"مرتجعات أخرى"};
constexpr Text cashIn{u"Cash In", u"إيداع نقدي"};
constexpr Text cashOut{u"Cash Out", u"سحب نقدي"};
constexpr Text expected{u"Expected Cash", u"النقد المتوقع"};
constexpr Text counted{u"Counted Cash", u"النقد المعدود"};
constexpr Text difference{u"Difference", u"الفرق"};

struct MethodText
{
    const char16_t *wire;
    Text text;
};
// The first text is the stored name of the payment method and must match it exactly. cashSales()
// compares with "cash" on its own, so a change to that name belongs in both places.
constexpr MethodText methods[] = {{u"cash", {u"Cash", u"نقدي"}},
                                  {u"card", {u"Card", u"بطاقة"}},
                                  {u"bank_transfer", {u"Bank Transfer", u"تحويل بنكي"}}};

// A method missing from the table prints under its stored name, so its sum still shows on the
// report.
QString methodText(const QString &wire, bool arabic)
{
    for (const MethodText &method : methods) {
        if (wire == QStringView(method.wire))
            return method.text.in(arabic);
    }
    return wire;
}

using Line = shiftreport::Line;

Line row(const QString &label, const QString &value)
{
    return {Line::Kind::Row, label, value};
}

// A device by the last characters of its id, as an order's number is shown: the whole id is
// no name to the staff and too long for a narrow roll.
QString deviceLabel(const QString &deviceId)
{
    // An id ending in "9f3a1c2b" shows as "9F3A1C2B"; an id shorter than 8 characters is shown
    // whole.
    return deviceId.right(8).toUpper();
}

// "Label (count)": how many documents a sum is of.
QString withCount(const QString &label, int count)
{
    return QStringLiteral("%1 (%2)").arg(label).arg(count);
}

// Local time, Latin digits: a report compares with the receipts and the books.
QString timeText(const QDateTime &at)
{
    return QLocale::c().toString(at.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A signed amount: an over count shows +, a short one -.
QString signedText(Money amount)
{
    // Zero gets no sign, and the minus comes from the amount's own text.
    return amount.isPositive() ? QStringLiteral("+") + amount.text() : amount.text();
}

} // namespace

Money ShiftReport::cashSales() const
{
    Money cash;
    for (const Method &method : sales) {
        if (method.method == u"cash")
            cash += method.amount;
    }
    return cash;
}

// No count and a count of 0 are different: an empty drawer that was counted gives a value.
std::optional<Money> ShiftReport::counted() const
{
    return shift.countedCash ? std::optional(Money::fromDouble(*shift.countedCash)) : std::nullopt;
}

// Exists only for a closed, counted shift. With 500 expected and 480 counted it is -20, a
// shortage.
std::optional<Money> ShiftReport::difference() const
{
    if (isOpen() || !shift.countedCash)
        return std::nullopt;
    return *counted() - expected;
}

// Compares the opening count with the cash left at the last closing; without a last closing there
// is nothing to compare.
std::optional<Money> ShiftReport::openingDifference() const
{
    if (!shift.lastClosingCash)
        return std::nullopt;
    return Money::fromDouble(shift.openingCash) - Money::fromDouble(*shift.lastClosingCash);
}

// An open shift shows only its opening time, a closed one both times, and the user's name follows
// if there is one.
QString shiftreport::title(const Shift &shift)
{
    const QString opened = timeText(shift.openedAt);
    const QString span = shift.closedAt ? opened + QStringLiteral(" – ") + timeText(*shift.closedAt) : opened;
    return shift.userName.isEmpty() ? span : span + QStringLiteral(" · ") + shift.userName;
}

// Only cash moves the drawer, so card and transfer sales and the other returns are left out. With
// opening 100, cash sales 500, refunds 50, cash returns 20, cash in 30 and cash out 60, it gives
// 100 + 500 - 50 - 20 + 30 - 60 = 500.
Money shiftreport::expectedOf(const ShiftReport &report)
{
    return Money::fromDouble(report.shift.openingCash) + report.cashSales() - report.refunds - report.cashReturns
        + report.cashIn - report.cashOut;
}

// The order of the appends is the order on paper: heading and shift, opening cash, sales, returns,
// cash movements, then the expected cash and the count.
QList<Line> shiftreport::lines(const ShiftReport &report, const QString &languageCode)
{
    // Only the exact code "ar" selects Arabic; any other code prints English.
    const bool ar = languageCode == u"ar";
    QList<Line> lines{{Line::Kind::Title, shiftReport.in(ar), {}},
                      {Line::Kind::Subtitle, (report.isOpen() ? xReport : finalReport).in(ar), {}},
                      row(device.in(ar), deviceLabel(report.shift.deviceId)),
                      row(user.in(ar), report.shift.userName),
                      row(opened.in(ar), timeText(report.shift.openedAt))};
    if (report.shift.closedAt)
        lines << row(closed.in(ar), timeText(*report.shift.closedAt));
    lines << row(openingCash.in(ar), Money::fromDouble(report.shift.openingCash).text());
    // Left out when it is zero as well as when it is unknown, so the row appears only if the
    // drawer didn't open with what was left in it.
    if (const std::optional<Money> opening = report.openingDifference(); opening && !opening->isZero())
        lines << row(openingDifference.in(ar), signedText(*opening));
    lines << Line{Line::Kind::Heading, sales.in(ar), {}};
    for (const ShiftReport::Method &method : report.sales)
        lines << row(withCount(methodText(method.method, ar), method.count), method.amount.text());
    // These two rows print even at zero, as they enter the expected cash; the other returns don't,
    // and show only if there were any.
    lines << row(withCount(refunds.in(ar), report.refundCount), report.refunds.text())
          << row(withCount(cashReturns.in(ar), report.cashReturnCount), report.cashReturns.text());
    if (report.otherReturnCount > 0)
        lines << row(withCount(otherReturns.in(ar), report.otherReturnCount), report.otherReturns.text());
    // Each movement is listed with its reason, and the totals of both directions follow under the
    // same labels.
    for (const ShiftCashMove &move : report.moves)
        lines << row((move.cashIn ? cashIn : cashOut).in(ar) + QStringLiteral(": ") + move.reason,
                     Money::fromDouble(move.amount).text());
    lines << row(cashIn.in(ar), report.cashIn.text()) << row(cashOut.in(ar), report.cashOut.text())
          << Line{Line::Kind::Total, expected.in(ar), report.expected.text()};
    // Tests whether a count exists, not its value, so a count of 0 is printed. A closing
    // difference of zero is printed too, unlike the opening one.
    if (const std::optional<Money> count = report.counted())
        lines << row(counted.in(ar), count->text());
    if (const std::optional<Money> off = report.difference())
        lines << row(difference.in(ar), signedText(*off));
    return lines;
}
