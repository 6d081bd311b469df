#pragma once

#include "shared/documents/document_detail.h"

#include <QHash>

// The voucher detail: the document base over the voucher kind, with each line's account in the
// screen's language (DisplayName over the account's names; the name the line was stored with
// while they are read or when the account is gone), its debit and credit as the table shows
// them and the lines' totals.
class VoucherDetail : public DocumentDetail
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString totalDebitText READ totalDebitText NOTIFY documentChanged)
    Q_PROPERTY(QString totalCreditText READ totalCreditText NOTIFY documentChanged)
    // Green while the two totals agree (VoucherFacts::totalsAgree), red else.
    Q_PROPERTY(QColor totalsColour READ totalsColour NOTIFY documentChanged)

public:
    // `scope`: the container it reads from; none: the one handed to the QML engine that made it.
    explicit VoucherDetail(QObject *parent = nullptr, AppScope *scope = nullptr);

    QString totalDebitText() const;
    QString totalCreditText() const;
    QColor totalsColour() const;

protected:
    // Adds debitText and creditText (an amount not above 0 reads "-"); description "" for none;
    // accountName in the screen's language.
    QVariantMap lineView(const QVariantMap &line) const override;
    // The voucher engine's refusal as it says it; any other failure "Error: " and its text.
    QString failureText(const std::exception &error) const override;

private:
    QCoro::Task<> readNames();
    // The sums of the lines' debits and credits, each line rounded to the cent.
    std::pair<double, double> totals() const;

    // The accounts and language m_accountNames were read for.
    QString m_namesOf;
    QHash<QString, QString> m_accountNames;
};
