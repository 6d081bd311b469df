import Ledrova

// Books money that goes out: a payment voucher ("PV") from one amount.
QuickVoucherForm {
    objectName: "quickPaymentScreen"
    voucherType: "PV"
}
