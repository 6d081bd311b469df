/*
 * Holds two constant records, one for receipts and one for payments, and picks between them by
 * voucher type. Their labels stay as untranslated source text: QT_TRANSLATE_NOOP only marks them
 * for extraction, and text() translates at the moment of the call, so a label fetched again after
 * a change of language comes out in the new one.
 */
#include "features/vouchers/providers/quick_voucher_kind.h"

#include <QCoreApplication>

using Role = QuickVoucherKind::CashRole;

// The colour's alpha byte is zero, so QColor(QRgb), which ignores alpha, gives the opaque green,
// while QColor::fromRgba would give a fully transparent one.
const QuickVoucherKind QuickVoucherKind::receipt{
    .type = u"RV",
    .colour = 0x22C55E,
    .title = QT_TRANSLATE_NOOP("QuickVoucherKind", "Quick Receipt"),
    .headerName = "quickReceipt",
    .headerDescName = "quickReceiptDesc",
    .cashSideFirst = false,
    .cashLabel = QT_TRANSLATE_NOOP("QuickVoucherKind", "Deposit Into"),
    .cashIcon = "money",
    .counterLabel = QT_TRANSLATE_NOOP("QuickVoucherKind", "Received From"),
    .counterIcon = "person",
    .cashRoles = {Role::mainCash, Role::bank},
    .contactLabel = QT_TRANSLATE_NOOP("QuickVoucherKind", "Customer"),
    .contactHintName = "selectCustomer",
    .contactKind = "customer",
    .pickerTitle = QT_TRANSLATE_NOOP("QuickVoucherKind", "Select Customer"),
    .pickerEmpty = QT_TRANSLATE_NOOP("QuickVoucherKind", "No customers found"),
};

const QuickVoucherKind QuickVoucherKind::payment{
    .type = u"PV",
    .colour = 0xEF4444,
    .title = QT_TRANSLATE_NOOP("QuickVoucherKind", "Quick Payment"),
    .headerName = "quickPayment",
    .headerDescName = "quickPaymentDesc",
    .cashSideFirst = true,
    .cashLabel = QT_TRANSLATE_NOOP("QuickVoucherKind", "Pay From"),
    .cashIcon = "money",
    .counterLabel = QT_TRANSLATE_NOOP("QuickVoucherKind", "Pay To / For"),
    .counterIcon = "receipt",
    .cashRoles = {Role::mainCash, Role::bank, Role::pettyCash},
    .contactLabel = QT_TRANSLATE_NOOP("QuickVoucherKind", "Supplier"),
    .contactHintName = "selectSupplier",
    .contactKind = "supplier",
    .pickerTitle = QT_TRANSLATE_NOOP("QuickVoucherKind", "Select Supplier"),
    .pickerEmpty = QT_TRANSLATE_NOOP("QuickVoucherKind", "No suppliers found"),
};

QString QuickVoucherKind::text(const char *source)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks above, or the lookup finds no
    // entry and returns the English source.
    return QCoreApplication::translate("QuickVoucherKind", source);
}

const QuickVoucherKind &QuickVoucherKind::of(const QString &type)
{
    return type == QStringView(receipt.type) ? receipt : payment;
}
