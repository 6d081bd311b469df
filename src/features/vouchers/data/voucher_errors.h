#pragma once

#include "core/utils/app_error.h"

// The voucher engine's refusals, caught by type in the screens; each is raised before
// anything is written, or rolls its transaction back. what() is the text form: the class
// name, ": " and the values, doubles in their shortest form with whole values as "150.0";
// messageEn()/messageAr() are what a screen shows.
class VoucherEngineError : public AppError
{
public:
    const char *what() const noexcept override { return m_textForm.constData(); }
    QString textForm() const { return QString::fromUtf8(m_textForm); }

protected:
    VoucherEngineError(const QString &textForm, QString messageEn, QString messageAr);

private:
    QByteArray m_textForm;
};

// A voucher refused by one of the engine's rules (no lines, not found, wrong status, ...).
// Text form: "VoucherValidationException: " and the English message.
class VoucherValidationException : public VoucherEngineError
{
public:
    enum class Reason {
        NoItemsGiven,       // "Voucher must have at least one item"
        TotalNotPositive,   // "Voucher total amount must be > 0"
        NotFound,           // "Voucher not found"
        ApproveNotDraft,    // "Only draft vouchers can be approved"
        ReverseNotApproved, // "Only approved vouchers can be reversed"
        DeleteNotDraft,     // "Only draft vouchers can be deleted"
        NoItemsStored,      // "Voucher has no items"
        TooFewValidLines,   // "Voucher must have at least 2 valid line items"
        AmountNotPositive,  // "Amount must be greater than 0"
        // "Accounts Payable account not found. Please set up default accounts." (a supplier
        // payment's; English in both languages, as purchasing's refusals are)
        PayableAccountMissing,
        ReversalNotReversed, // "A reversal voucher cannot be reversed"
    };

    explicit VoucherValidationException(Reason reason);

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

// The debits and credits differ by more than a cent.
// Text form: "VoucherUnbalancedException: debit=100.0, credit=99.0".
class VoucherUnbalancedException : public VoucherEngineError
{
public:
    VoucherUnbalancedException(double totalDebit, double totalCredit);

    double totalDebit() const { return m_totalDebit; }
    double totalCredit() const { return m_totalCredit; }

private:
    double m_totalDebit;
    double m_totalCredit;
};

// An approval that would take a cash account (code beginning "111") below zero. Text form:
// "CashNegativeBalanceException: Cash (1111) balance=30.0, change=-50.0".
class CashNegativeBalanceException : public VoucherEngineError
{
public:
    CashNegativeBalanceException(const QString &accountName, const QString &accountCode, double balance, double change);

    const QString &accountName() const { return m_accountName; }
    const QString &accountCode() const { return m_accountCode; }
    // The account's balance before the line, and the line's change to it.
    double balance() const { return m_balance; }
    double change() const { return m_change; }

private:
    QString m_accountName;
    QString m_accountCode;
    double m_balance;
    double m_change;
};
