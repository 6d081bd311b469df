import Ledrova

// Books money that comes in: a receipt voucher ("RV") from one amount.
QuickVoucherForm {
    objectName: "quickReceiptScreen"
    voucherType: "RV"
}
