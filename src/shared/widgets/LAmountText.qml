import QtQuick
import QtQuick.Controls
import Ledrova.Core

// An amount rounded to a whole number with thousands grouping and no symbol, in the given
// text style or the body-medium one.
Label {
    property real amount
    property var textStyle: Theme.textTheme.bodyMedium
    readonly property string amountText: Formatters.amount(amount, 0, "")

    // A left-to-right mark first, so that "-1" does not read "1-" in Arabic.
    text: "\u200E" + amountText
    font.pixelSize: textStyle.size
    font.weight: textStyle.weight
}
