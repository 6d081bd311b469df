#include "features/reports/data/aging_report.h"

#include "core/db/counted_vouchers.h"
#include "core/db/database.h"
#include "core/utils/local_days.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/data/party_openings.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// The counted party lines (on the receivable and payable accounts) summed by contact and
// bucket in cents, each line to the cent as Money rounds it: the role's lines by their
// voucher's date (0 current, 1 31-60 days, 2 61-90, 3 older; the bounds are bound as L30,
// L60, L90), the other side's in 4. One read of the lines gives the buckets and what the
// amounts brought forward take off the balances. The lines are found from the accounts (the
// index on a line's account) and the net is written once per line.
QString partyLinesText()
{
    const QString net = money::sqlCents(QStringLiteral("vi.debit")) + QStringLiteral(" - ")
        + money::sqlCents(QStringLiteral("vi.credit"));
    return QStringLiteral("SELECT v.contact_id AS contact_id, "
                          "CASE WHEN vi.account_id IN (SELECT id FROM accounts WHERE default_for = ?1) THEN "
                          "(CASE WHEN v.voucher_date >= ?4 THEN 0 WHEN v.voucher_date >= ?5 THEN 1 "
                          "WHEN v.voucher_date >= ?6 THEN 2 ELSE 3 END) ELSE 4 END AS bucket, "
                          "SUM(%2) AS cents "
                          "FROM voucher_items vi JOIN vouchers v ON v.id = vi.voucher_id "
                          "WHERE vi.account_id IN (SELECT id FROM accounts WHERE default_for IN (?2, ?3)) "
                          "AND v.status IN (%1) AND v.contact_id IS NOT NULL "
                          "GROUP BY v.contact_id, bucket ORDER BY v.contact_id")
        .arg(countedvouchers::sqlList(), net);
}

// A contact's party lines by bucket (partyLinesText), in order of contact id.
struct ContactLines
{
    QString contactId;
    std::array<qint64, 5> cents{};
    bool onRole = false; // it has lines on the role's accounts

    qint64 total() const { return std::accumulate(cents.begin(), cents.end(), qint64(0)); }
};

QList<ContactLines> readLines(db::Connection &connection, const QString &role, qint64 l30, qint64 l60, qint64 l90)
{
    constexpr qint64 otherSide = 4;
    QList<ContactLines> lines;
    for (const db::QueryRow &row : connection.rawSelect(
             partyLinesText(),
             db::sqlValues(role, AccountRole::accountsReceivable, AccountRole::accountsPayable, l30, l60, l90))) {
        const QString contactId = row.read<QString>(QStringLiteral("contact_id"));
        if (lines.isEmpty() || lines.constLast().contactId != contactId)
            lines.append(ContactLines{.contactId = contactId});
        const qint64 bucket = row.read<qint64>(QStringLiteral("bucket"));
        lines.last().cents[size_t(bucket)] = row.read<qint64>(QStringLiteral("cents"));
        lines.last().onRole = lines.last().onRole || bucket != otherSide;
    }
    return lines;
}

// A contact's history on the server (contact_history) by bucket, in cents, with the same
// bounds in the same order.
QString historyText()
{
    const QString cents = money::sqlCents(QStringLiteral("amount"));
    return QStringLiteral("SELECT contact_id, "
                          "SUM(CASE WHEN date >= ? THEN %1 ELSE 0 END) AS bucket_current, "
                          "SUM(CASE WHEN date >= ? AND date < ? THEN %1 ELSE 0 END) AS bucket_31_60, "
                          "SUM(CASE WHEN date >= ? AND date < ? THEN %1 ELSE 0 END) AS bucket_61_90, "
                          "SUM(CASE WHEN date < ? THEN %1 ELSE 0 END) AS bucket_90_plus "
                          "FROM contact_history GROUP BY contact_id")
        .arg(cents);
}

} // namespace

namespace agingreport {

AgingReportData select(db::Connection &connection, AgingType type, const QDateTime &now)
{
    // Whole calendar days back from today's start, each limit at a local midnight.
    const qint64 l30 = localdays::daysBefore(now, 30).toSecsSinceEpoch();
    const qint64 l60 = localdays::daysBefore(now, 60).toSecsSinceEpoch();
    const qint64 l90 = localdays::daysBefore(now, 90).toSecsSinceEpoch();
    const QString role =
        type == AgingType::Receivables ? AccountRole::accountsReceivable : AccountRole::accountsPayable;
    // Receivables are owed when debits exceed credits, payables the other way round.
    const bool owedOnDebit = type == AgingType::Receivables;
    const auto signedOf = [owedOnDebit](qint64 cents) {
        const Money money = Money::fromCents(cents);
        return owedOnDebit ? money : -money;
    };

    const QList<ContactLines> lines = readLines(connection, role, l30, l60, l90);
    QHash<QString, qint64> linesCents;
    for (const ContactLines &contact : lines)
        linesCents.insert(contact.contactId, contact.total());
    const QList<partyopenings::Party> parties = partyopenings::parties(connection);
    QHash<QString, const partyopenings::Party *> partyById;
    partyById.reserve(parties.size());
    // A contact's balance brought forward (partyopenings) ages by the dates of its history on
    // the server (contact_history); what that history does not explain is older than every
    // line here, in the oldest bucket.
    const partyopenings::Side side = owedOnDebit ? partyopenings::Side::Receivable : partyopenings::Side::Payable;
    QHash<QString, partyopenings::Opening> openings;
    for (const partyopenings::Party &party : parties) {
        partyById.insert(party.contactId, &party);
        if (std::optional<partyopenings::Opening> opening =
                partyopenings::openingOf(party, linesCents.value(party.contactId), side))
            openings.insert(party.contactId, std::move(*opening));
    }
    QHash<QString, AgingEntry> brought;
    for (const db::QueryRow &row : connection.rawSelect(historyText(), {l30, l60, l30, l90, l60, l90})) {
        const QString contactId = row.read<QString>(QStringLiteral("contact_id"));
        const auto opening = openings.constFind(contactId);
        if (opening == openings.cend())
            continue;
        AgingEntry aged{.current = signedOf(row.read<qint64>(QStringLiteral("bucket_current"))),
                        .days31to60 = signedOf(row.read<qint64>(QStringLiteral("bucket_31_60"))),
                        .days61to90 = signedOf(row.read<qint64>(QStringLiteral("bucket_61_90"))),
                        .days90Plus = signedOf(row.read<qint64>(QStringLiteral("bucket_90_plus")))};
        aged.days90Plus +=
            signedOf(opening->amount.cents()) - aged.current - aged.days31to60 - aged.days61to90 - aged.days90Plus;
        brought.insert(contactId, aged);
    }
    const auto addOpening = [&brought, &signedOf](AgingEntry &entry, const partyopenings::Opening &opening) {
        const auto aged = brought.constFind(opening.contactId);
        if (aged == brought.cend()) {
            entry.days90Plus += signedOf(opening.amount.cents());
            return;
        }
        entry.current += aged->current;
        entry.days31to60 += aged->days31to60;
        entry.days61to90 += aged->days61to90;
        entry.days90Plus += aged->days90Plus;
    };
    QList<AgingEntry> entries;
    for (const ContactLines &contact : lines) {
        const partyopenings::Party *party = partyById.value(contact.contactId);
        if (!contact.onRole || !party || !(owedOnDebit ? party->customer : party->supplier))
            continue;
        AgingEntry entry{
            .contactName = party->name,
            .contactNameAr = party->nameAr,
            .current = signedOf(contact.cents[0]),
            .days31to60 = signedOf(contact.cents[1]),
            .days61to90 = signedOf(contact.cents[2]),
            .days90Plus = signedOf(contact.cents[3]),
            .total = {},
        };
        if (const auto opening = openings.constFind(contact.contactId); opening != openings.cend()) {
            addOpening(entry, *opening);
            openings.erase(opening);
        }
        entries.append(std::move(entry));
    }
    for (const partyopenings::Opening &opening : std::as_const(openings)) {
        AgingEntry entry{.contactName = opening.name, .contactNameAr = opening.nameAr};
        addOpening(entry, opening);
        entries.append(std::move(entry));
    }

    AgingReportData data;
    data.type = type;
    for (AgingEntry &entry : entries) {
        // The total as the four shown buckets add up, so a row agrees to the cent.
        entry.total = entry.current + entry.days31to60 + entry.days61to90 + entry.days90Plus;
        // A customer in credit or a supplier in debit owes nothing in this direction.
        if (entry.total <= money::tolerance)
            continue;
        data.totalCurrent += entry.current;
        data.total31to60 += entry.days31to60;
        data.total61to90 += entry.days61to90;
        data.total90Plus += entry.days90Plus;
        data.grandTotal += entry.total;
        data.entries.append(std::move(entry));
    }
    std::stable_sort(data.entries.begin(), data.entries.end(), [](const AgingEntry &a, const AgingEntry &b) {
        if (a.total != b.total)
            return a.total > b.total;
        return a.contactName < b.contactName;
    });
    return data;
}

QCoro::Task<AgingReportData> get(AppDatabase &database, AgingType type, QDateTime now)
{
    return database.run(
        [type, now = std::move(now)](db::Connection &connection) { return select(connection, type, now); });
}

} // namespace agingreport
