import QtQuick
import QtQuick.Controls
import Ledrova.Core

// An amount rounded to a whole number with thousands grouping and no symbol, in the given
// text style or the body-medium one.
Label {
    property real amount
    property var textStyle: Theme.textTheme.bodyMedium

    text: Formatters.amount(amount, 0, "")
    font.pixelSize: textStyle.size
    font.weight: textStyle.weight
}
