import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The settings' "Scale Labels": the prefixes whose labels carry a weight and those that carry
// a price, the item number's digits and the decimals of each value. ScaleLabelSettings stores
// each as it changes; prefixes it refuses say why under their field and store nothing.
ColumnLayout {
    id: fields

    property string weightError
    property string priceError

    Layout.fillWidth: true
    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 8

        LTextField {
            objectName: "scaleWeightPrefixesField"
            Layout.fillWidth: true
            label: qsTr("Weight Prefixes")
            hint: "20, 21, 22, 23, 24"
            leftToRight: true
            inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
            errorText: fields.weightError
            controller: TextController {
                Component.onCompleted: text = ScaleLabelSettings.weightPrefixes
            }
            onEdited: text => fields.weightError = ScaleLabelSettings.setWeightPrefixes(text)
        }
        LTextField {
            objectName: "scalePricePrefixesField"
            Layout.fillWidth: true
            label: qsTr("Price Prefixes")
            hint: "25, 26, 27, 28, 29"
            leftToRight: true
            inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
            errorText: fields.priceError
            controller: TextController {
                Component.onCompleted: text = ScaleLabelSettings.pricePrefixes
            }
            onEdited: text => fields.priceError = ScaleLabelSettings.setPricePrefixes(text)
        }
    }

    SettingsRow {
        iconName: "barcode"
        title: qsTr("Item Digits")

        LChoiceBox {
            objectName: "scaleItemDigitsBox"
            name: qsTr("Item Digits")
            model: ScaleLabelSettings.itemDigitChoices
            chosenIndex: ScaleLabelSettings.itemDigitChoices.indexOf(ScaleLabelSettings.itemDigits)
            onActivated: index => ScaleLabelSettings.setItemDigits(ScaleLabelSettings.itemDigitChoices[index])
        }
    }
    SettingsRow {
        iconName: "ruler"
        title: qsTr("Weight Decimals")

        LChoiceBox {
            objectName: "scaleWeightDecimalsBox"
            name: qsTr("Weight Decimals")
            model: ScaleLabelSettings.decimalChoices
            chosenIndex: ScaleLabelSettings.decimalChoices.indexOf(ScaleLabelSettings.weightDecimals)
            onActivated: index => ScaleLabelSettings.setWeightDecimals(ScaleLabelSettings.decimalChoices[index])
        }
    }
    SettingsRow {
        iconName: "money"
        title: qsTr("Price Decimals")

        LChoiceBox {
            objectName: "scalePriceDecimalsBox"
            name: qsTr("Price Decimals")
            model: ScaleLabelSettings.decimalChoices
            chosenIndex: ScaleLabelSettings.decimalChoices.indexOf(ScaleLabelSettings.priceDecimals)
            onActivated: index => ScaleLabelSettings.setPriceDecimals(ScaleLabelSettings.decimalChoices[index])
        }
    }
}
