// The payroll endpoints of TenantApi: what the tenant does with a month's payroll.

#include "tenant_server/list_query.h"
#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <cmath>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::numberOf;
using tenantjson::textOf;

namespace {

// Turns a month's salary and attendance records into a payroll with its lines, then moves it from
// draft through approved to paid. The collections of m_store are the shared state: generatePayroll
// writes the payroll and its lines, payrollStep changes their statuses, and payrollWithLines joins
// them for the replies. payrollStepOf only sorts a request into a step; payrollStep looks up the
// records, checks the status and has paySalaries book the money before a line is marked paid.
const QString salaries = QStringLiteral("employee_salaries");
const QString attendances = QStringLiteral("attendances");
const QString pendingStatus = QStringLiteral("pending");
const QString approvedStatus = QStringLiteral("approved");
// The years a payroll may be for.
constexpr int firstYear = 1900;
// The refusal in generatePayroll spells out both years as text, so they change together.
constexpr int lastYear = 2999;

// Days of the month by employee ("admin_id" as text), one status a day: the first record.
QHash<QString, QMap<QDate, QString>> monthDays(const TenantStore::Items &records, int month, int year)
{
    QHash<QString, QMap<QDate, QString>> days;
    for (const auto &[id, record] : records) {
        // The first ten characters drop a time that follows the date. Text that is no date gives
        // an invalid QDate, whose month is 0, so the test below skips it.
        const QDate day = QDate::fromString(textOf(record.value("date", Json())).left(10), Qt::ISODate);
        if (day.month() != month || day.year() != year)
            continue;
        QMap<QDate, QString> &ofEmployee = days[textOf(record.value("admin_id", Json()))];
        // A second record of the same day is ignored, so no day counts twice. A record without a
        // status counts as present.
        if (!ofEmployee.contains(day))
            ofEmployee.insert(day, textOf(record.value("status", Json("present"))));
    }
    return days;
}

// Rounds to two decimals, halves away from zero: 96.666 becomes 9666.6, then 9667, then 96.67.
double cents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

} // namespace

// Each pattern takes a single path segment as the id, so "/hr/payroll/pay/7/all" cannot match
// payLine. The id is a payroll's for Approve and PayAll but a payroll line's for PayLine. One that
// cannot be read still gives a step, which payrollStep answers with 404.
std::optional<TenantApi::PayrollStep> TenantApi::payrollStepOf(const QByteArray &method, const QString &path)
{
    if (method != "PUT")
        return std::nullopt;
    static const QRegularExpression approve(QStringLiteral("^/hr/payroll/list/([^/]+)/approve$"));
    static const QRegularExpression payAll(QStringLiteral("^/hr/payroll/pay/([^/]+)/all$"));
    static const QRegularExpression payLine(QStringLiteral("^/hr/payroll/pay/([^/]+)$"));
    const std::pair<const QRegularExpression *, PayrollStep::Kind> routes[] = {
        {&approve, PayrollStep::Approve}, {&payAll, PayrollStep::PayAll}, {&payLine, PayrollStep::PayLine}};
    for (const auto &[pattern, kind] : routes) {
        const QRegularExpressionMatch match = pattern->match(path);
        if (match.hasMatch())
            return PayrollStep{kind, idOf(Json(match.captured(1).toStdString()))};
    }
    return std::nullopt;
}

// Nothing is inserted until the checks have passed. The local_id lookup comes before the period
// check, or a device repeating its own request would be refused because its payroll exists.
FakeReply TenantApi::generatePayroll(const Json &body)
{
    // A device's payroll already generated (its answer lost on the way back) is not made twice.
    const QString localId = textOf(body.value("local_id", Json()));
    if (const auto existing = localId.isEmpty() ? std::nullopt : m_store.idOfLocal(payrolls, localId))
        return FakeReply::json(201, {{"success", true}, {"id", *existing}, {"data", payrollWithLines(*existing)}});
    const Json month = body.value("month", Json());
    const Json year = body.value("year", Json());
    // Only JSON integers pass, so 7.0 is refused. The range is tested as double before get<int>
    // below, so a huge number is not narrowed into a valid-looking month.
    if (!month.is_number_integer() || !year.is_number_integer() || month.get<double>() < 1 || month.get<double>() > 12
        || year.get<double>() < firstYear || year.get<double>() > lastYear)
        return refused("month must be a whole number from 1 to 12 and year one from 1900 to 2999");
    for (const auto &[id, payroll] : m_store.items(payrolls)) {
        if (payroll.value("month", Json()) == month && payroll.value("year", Json()) == year)
            return refused("Payroll already exists for this period");
    }

    const QHash<QString, QMap<QDate, QString>> days =
        monthDays(m_store.items(attendances), month.get<int>(), year.get<int>());
    Json payroll{{"local_id", body.value("local_id", Json())},
                 {"reference", body.value("reference", Json())},
                 {"month", month},
                 {"year", year},
                 {"status", "draft"},
                 {"total_amount", 0.0}};
    // The payroll goes in first, with a total of 0, because its lines need its id.
    const qint64 payrollId = m_store.insert(payrolls, payroll);
    double total = 0.0;
    for (const auto &[id, salary] : m_store.items(salaries)) {
        if (textOf(salary.value("status", Json())) == u"inactive")
            continue;
        const Json employee = salary.value("admin_id", Json());
        int worked = 0;
        int absent = 0;
        // Late and half days count as whole days worked; other statuses and days without a record
        // count on neither side. An employee with no attendance therefore loses no pay.
        for (const QString &status : days.value(textOf(employee))) {
            worked += status == u"present" || status == u"late" || status == u"half_day" ? 1 : 0;
            absent += status == u"absent" ? 1 : 0;
        }
        const double base = numberOf(salary.value("basic_salary", Json()));
        const double allowances = numberOf(salary.value("allowances", Json()));
        const double deductions = numberOf(salary.value("deductions", Json()));
        // An absent day costs a thirtieth of the basic salary, whatever the month's length. Base
        // 3000, allowances 200, deductions 100 and 2 absences give 3000 + 200 - 100 - 200 = 2900.
        // A negative result becomes 0.
        const double net = std::max(0.0, cents(base + allowances - deductions - absent * base / 30.0));
        m_store.insert(payrollLines,
                       Json{{"payroll_id", payrollId},
                            {"admin_id", employee},
                            {"basic_salary", base},
                            {"allowances", allowances},
                            {"deductions", deductions},
                            {"days_worked", worked},
                            {"days_absent", absent},
                            {"net_salary", net},
                            {"status", pendingStatus.toStdString()}});
        total += net;
    }
    m_store.update(payrolls, payrollId, {{"total_amount", cents(total)}});
    return FakeReply::json(201, {{"success", true}, {"id", payrollId}, {"data", payrollWithLines(payrollId)}});
}

// A payroll is paid once approved, line by line or all at once; each payment books the
// salaries paid from the bank (the main cash when the shop has no bank account).
FakeReply TenantApi::payrollStep(const PayrollStep &step)
{
    // PayLine starts from a line and finds its payroll through payroll_id; the other steps carry
    // the payroll's id. Below, a non-null line means that a single line is being paid.
    const Json *line = step.kind == PayrollStep::PayLine && step.id ? m_store.find(payrollLines, *step.id) : nullptr;
    if (step.kind == PayrollStep::PayLine && !line)
        return FakeReply::json(404, {{"message", "Not found"}});
    const std::optional<qint64> payrollId = line ? idOf(line->value("payroll_id", Json())) : step.id;
    const Json *payroll = payrollId ? m_store.find(payrolls, *payrollId) : nullptr;
    if (!payroll)
        return FakeReply::json(404, {{"message", "Not found"}});
    const QString status = textOf(payroll->value("status", Json()));
    if (step.kind == PayrollStep::Approve) {
        if (status != u"draft")
            return refused("Only draft payrolls can be approved");
        m_store.update(payrolls, *payrollId, {{"status", approvedStatus.toStdString()}});
        return FakeReply::json(200, {{"success", true}, {"id", *payrollId}, {"data", payrollWithLines(*payrollId)}});
    }
    if (status != approvedStatus)
        return refused(status == u"draft" ? "Approve the payroll before paying it" : "The payroll is already paid");
    // The ids are collected once, so the lines booked are exactly those marked paid afterwards.
    // Lines paid singly before are no longer pending and are left out.
    QList<qint64> paying;
    for (const auto &[id, each] : m_store.items(payrollLines)) {
        if ((line ? id == *step.id : idOf(each.value("payroll_id", Json())) == payrollId)
            && textOf(each.value("status", Json())) == pendingStatus)
            paying.append(id);
    }
    if (line && paying.isEmpty())
        return refused("This payroll line is already paid");
    // Booking comes before the status changes: when the ledger refuses, the lines stay pending and
    // can be paid later.
    if (const FakeReply refusal = paySalaries(*payrollId, paying); refusal.status != 200)
        return refusal;
    for (const qint64 id : std::as_const(paying))
        m_store.update(payrollLines, id, {{"status", "paid"}});
    const auto &all = m_store.items(payrollLines);
    // With three pending lines, two single payments leave the payroll approved and the third makes
    // it paid.
    const bool anyPending = std::any_of(all.begin(), all.end(), [&](const auto &entry) {
        return idOf(entry.second.value("payroll_id", Json())) == payrollId
            && textOf(entry.second.value("status", Json())) == pendingStatus;
    });
    if (!anyPending)
        m_store.update(payrolls, *payrollId, {{"status", "paid"}});
    if (line)
        return FakeReply::json(200, {{"success", true}, {"id", *step.id}});
    return FakeReply::json(200, {{"success", true}, {"id", *payrollId}, {"data", payrollWithLines(*payrollId)}});
}

// Debits the salaries account once per line, under its employee, and credits the sum once: nets of
// 1000 and 1500 give two debits and a credit of 2500. Each id must exist in payrollLines, because
// the result of find is used directly. Status 200 tells payrollStep to go on.
FakeReply TenantApi::paySalaries(qint64 payrollId, const QList<qint64> &lines)
{
    TenantLedger ledger(m_store);
    // Cash is required even when there is a bank account, since the argument of value_or below is
    // evaluated in either case.
    for (const TenantLedger::Use use : {TenantLedger::Use::Salaries, TenantLedger::Use::Cash}) {
        if (const TenantLedger::Refusal refusal = ledger.lacking(use))
            return refused(*refusal);
    }
    const qint64 from = ledger.account(TenantLedger::Use::Bank).value_or(*ledger.account(TenantLedger::Use::Cash));
    // This account id hides the file's own salaries, which names a collection.
    const qint64 salaries = *ledger.account(TenantLedger::Use::Salaries);
    TenantLedger::Lines booked;
    Money total;
    for (const qint64 id : lines) {
        const Json &line = *m_store.find(payrollLines, id);
        const Money net = TenantLedger::amountOf(line.value("net_salary", Json())).value_or(Money());
        booked.push_back({salaries, net, Money(), line.value("admin_id", Json())});
        total += net;
    }
    booked.push_back({from, Money(), total, nullptr});
    const TenantLedger::Refusal refusal =
        ledger.book({"payroll", payrollId, QStringLiteral("Salaries of payroll %1").arg(payrollId), std::move(booked)});
    // Lines of no pay (a month of absence) book nothing.
    if (refusal && total.isPositive())
        return refused(*refusal);
    return FakeReply::json(200, Json::object());
}

FakeReply TenantApi::payrollList(const RecordedRequest &request) const
{
    const ListQuery query(request);
    if (!query.valid())
        return refused("limit and offset must be whole numbers");
    ListQuery::Page page = query.page(m_store.items(payrolls), false);
    Json list = Json::array();
    for (const Json &payroll : page.items)
        list.push_back(payrollWithLines(payroll.value("id", Json(0)).get<qint64>()));
    return FakeReply::json(200, shapedList(ListShape::Direct, "payrolls", std::move(list)));
}

// Gives null for an unknown payroll. The lines are added to a copy, so "items" never enters the
// stored record.
Json TenantApi::payrollWithLines(qint64 id) const
{
    const Json *payroll = m_store.find(payrolls, id);
    if (!payroll)
        return Json();
    Json shaped = *payroll;
    Json lines = Json::array();
    for (const auto &[lineId, line] : m_store.items(payrollLines)) {
        if (line.value("payroll_id", Json()) == id)
            lines.push_back(line);
    }
    shaped["items"] = std::move(lines);
    return shaped;
}
