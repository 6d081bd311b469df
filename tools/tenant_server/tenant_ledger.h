#pragma once

#include "core/utils/money.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

class TenantStore;

// The tenant's double-entry books over its store's "accounts" and "vouchers", kept as a
// shop's server keeps them: every voucher balanced to the cent on accounts of this shop
// that are not headings, a cash account (code beginning "111") never taken below 0 by a
// booking, balances moved in cents on the side of each account's nature. Vouchers get
// their numbers from a counter per type kept with the changes. The documents the tenant
// books itself (sales, refunds, paid payrolls; later returns, purchase invoices and
// supplier payments) go through book(): an approved journal voucher naming the document.
class TenantLedger
{
public:
    using Json = nlohmann::ordered_json;

    // The collections of the books.
    static inline const QString accounts = QStringLiteral("accounts");
    static inline const QString vouchers = QStringLiteral("vouchers");

    // The accounts a booking uses, found by their role (default_for).
    enum class Use {
        Cash,
        Bank,
        Receivable,
        Inventory,
        Payable,
        VatInput,
        VatPayable,
        Capital,
        Sales,
        CostOfSales,
        Salaries
    };

    struct Line
    {
        qint64 account = 0;
        Money debit;
        Money credit;
        Json description; // a text or null
    };
    using Lines = std::vector<Line>;
    using Refusal = std::optional<QString>; // why a ledger refuses, or nothing

    // A document booked by the tenant: what it is ("order"), its id and the voucher's text;
    // the party it names (a contact's id, or null), whose balance its lines move; the day it
    // is booked on ("2026-12-16"), empty: today.
    struct Document
    {
        const char *kind;
        qint64 id;
        QString description;
        Lines lines;
        Json contactId = nullptr;
        QString date = {};
    };

    explicit TenantLedger(TenantStore &store) : m_store(store) { }

    // The account of the role that `use` stands for; the refusal names the missing role.
    std::optional<qint64> account(Use use) const;
    Refusal lacking(Use use) const;
    // A cash account (its code begins "111"), which no booking may take below 0.
    bool isCash(qint64 account) const;

    // An amount as a ledger takes it: a JSON number or a decimal text, from 0 to the largest
    // amount a form takes; none for words, negative, absurd and non-finite values.
    static std::optional<Money> amountOf(const Json &value);
    // The same value as sent, not rounded to the cent (a unit's price of 0.01865).
    static std::optional<double> numberOf(const Json &value);
    static const char *const amountRule; // the refusal of a value amountOf() does not take

    // The rules of every voucher: two lines or more, each on an account of this shop that is
    // not a heading, with either a debit or a credit above 0; debits equal to credits.
    Refusal check(const Lines &lines) const;
    // Whether moving `lines` (turned round by a negative sign) would take a cash account below
    // 0, each line seeing the balance the lines before it left.
    Refusal guardCash(const Lines &lines, int sign) const;
    // Moves each account's balance once, by the sum of its lines.
    void move(const Lines &lines, int sign);

    // A party's share of `lines`: their debits less their credits on the receivable and
    // payable accounts, the side a customer's or supplier's balance moves on.
    Money partyShare(const Lines &lines) const;
    // Moves the balance of the contact `contactId` names (none: nothing) by the party's
    // share of `lines`, turned round by a negative sign.
    void moveParty(const Json &contactId, const Lines &lines, int sign);

    // "RV-7": the next number of the type.
    QString nextNumber(const QString &type);

    // Checked, guarded, kept as an approved voucher and moved; the refusal when it is not.
    // Lines of zero are left out (a sale without tax books no tax line).
    Refusal book(Document document);

    static Json toJson(const Lines &lines);
    // Stored lines (as toJson() made them) back.
    static Lines linesOf(const Json &items);

private:
    Money balanceOf(const Json &account) const;

    TenantStore &m_store;
};
