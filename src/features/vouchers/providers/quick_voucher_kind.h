#pragma once

#include <QColor>
#include <QList>
#include <QString>

// What sets the quick receipt and the quick payment apart; everything else they share.
// Texts are English sources of the QuickVoucherKind context, or named texts by name.
struct QuickVoucherKind
{
    enum class CashRole { mainCash, bank, pettyCash };

    const char16_t *type;   // the voucher type: "RV" or "PV"
    QRgb colour;            // the header's
    const char *title;      // the app bar's
    const char *headerName; // named texts of the header's title and subtitle
    const char *headerDescName;
    bool cashSideFirst; // the cash side's section comes before the counter account's
    const char *cashLabel;
    const char *cashIcon;
    const char *counterLabel;
    const char *counterIcon;
    QList<CashRole> cashRoles; // the cash-side chips, in order
    const char *contactLabel;  // "Customer": the section reads "Customer (None)"
    const char *contactHintName;
    const char *contactKind; // the contacts the picker lists
    const char *pickerTitle;
    const char *pickerEmpty;

    // A text of the kind (an English source above) in the active language.
    static QString text(const char *source);

    static const QuickVoucherKind receipt;
    static const QuickVoucherKind payment;
    // The receipt for "RV", else the payment.
    static const QuickVoucherKind &of(const QString &type);
};
