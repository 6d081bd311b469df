import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A labelled drop-down of currencies, each shown as its code and name; `chosen` is the id of
// the currency chosen, "" for none.
ColumnLayout {
    id: choice

    property string label
    property string iconName: "currencyExchange"
    // Rows of CurrencyController (id, code, name, nameAr).
    property var currencies: []
    property string currencyId
    readonly property var entries: currencies.map(currency => ({
        id: currency.id,
        text: currency.code + " - " + DisplayName.of(currency.name, currency.nameAr, ResponsiveContext.isRtl)
    }))

    signal chosen(string id)

    spacing: 6

    Label {
        Layout.fillWidth: true
        text: choice.label
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: Theme.components.input.label.size
        font.weight: Theme.components.input.label.weight
        color: ResponsiveContext.colors.onSurface
    }
    ComboBox {
        id: combo
        objectName: choice.objectName + "Combo"
        Layout.fillWidth: true
        model: choice.entries
        textRole: "text"
        valueRole: "id"
        currentIndex: choice.entries.findIndex(entry => entry.id === choice.currencyId)
        displayText: currentIndex < 0 ? "" : currentText
        leftPadding: LayoutMirroring.enabled ? 12 : 44
        rightPadding: LayoutMirroring.enabled ? 44 : 12
        Accessible.name: choice.label
        onActivated: index => choice.chosen(choice.entries[index].id)

        background: Rectangle {
            implicitHeight: 48
            color: Theme.components.input.fill
            radius: Theme.components.input.radius
            border.width: combo.activeFocus ? Theme.components.input.focusedBorderWidth
                                            : Theme.components.input.borderWidth
            border.color: combo.activeFocus ? Theme.components.input.focusedBorderColor
                                            : Theme.components.input.borderColor

            LIcon {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 12
                name: choice.iconName
                size: 20
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }

        // A label, not the style's read-only text field, which no reader would name.
        contentItem: Label {
            text: combo.displayText
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }
    }
}
