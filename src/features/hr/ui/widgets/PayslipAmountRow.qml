import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A payslip row: the label at the start and the value at the end. An amount row shows the
// amount with "+" in green (`sign` 1), "-" in the error colour (-1) or plainly (0); a
// subtotal sits on a tinted strip; an info row shows its text faded label first.
Rectangle {
    id: row

    enum Kind { Info, Amount, Subtotal }

    property int kind: PayslipAmountRow.Amount
    property string label
    property real amount
    property int sign: 0
    property string valueText: (sign > 0 ? "+" : sign < 0 ? "-" : "")
                               + Formatters.amount(amount, 2, BaseCurrency.symbol)

    implicitHeight: line.implicitHeight + (kind === PayslipAmountRow.Subtotal ? 16 : 8)
    radius: 8
    color: kind === PayslipAmountRow.Subtotal ? Qt.alpha(ResponsiveContext.colors.primary, 0.06) : "transparent"
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + valueText

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: row.kind === PayslipAmountRow.Subtotal ? 12 : 0
        anchors.rightMargin: anchors.leftMargin

        Label {
            Layout.fillWidth: true
            text: row.label
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
            color: row.kind === PayslipAmountRow.Info ? ResponsiveContext.colors.onSurfaceVariant
                                                      : ResponsiveContext.colors.onSurface
            font.weight: row.kind === PayslipAmountRow.Subtotal ? Font.DemiBold : Font.Normal
        }
        Label {
            objectName: "value"
            text: row.valueText
            color: row.sign > 0 ? "#22C55E" : row.sign < 0 ? ResponsiveContext.colors.error
                                                           : ResponsiveContext.colors.onSurface
            font.weight: row.kind === PayslipAmountRow.Subtotal ? Font.Bold : Font.Medium
        }
    }
}
