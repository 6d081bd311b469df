import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Converts an amount between two active currencies through the base currency. The amount
// field starts empty each time the tab is made; the amount, source and target are kept by
// CurrencyController for the whole run.
Flickable {
    id: tab

    objectName: "currencyConverter"
    contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        x: ResponsiveContext.contentPadding
        y: ResponsiveContext.contentPadding
        width: tab.width - 2 * ResponsiveContext.contentPadding

        LCard {
            Layout.fillWidth: true
            title: qsTr("Currency Converter")

            ColumnLayout {
                width: parent.width
                spacing: 12

                LTextField {
                    objectName: "converterAmount"
                    Layout.fillWidth: true
                    label: qsTr("Amount")
                    prefixIconName: "money"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onTextChanged: CurrencyController.setAmountText(text)
                }
                CurrencyChoiceBox {
                    objectName: "converterFrom"
                    Layout.fillWidth: true
                    label: qsTr("From Currency")
                    currencies: CurrencyController.converterChoices
                    currencyId: CurrencyController.fromId
                    onChosen: id => CurrencyController.fromId = id
                }
                LIconButton {
                    objectName: "converterSwap"
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "swap"
                    iconColor: ResponsiveContext.colors.primary
                    label: qsTr("Swap")
                    onClicked: CurrencyController.swap()
                }
                CurrencyChoiceBox {
                    objectName: "converterTo"
                    Layout.fillWidth: true
                    label: qsTr("To Currency")
                    currencies: CurrencyController.converterChoices
                    currencyId: CurrencyController.toId
                    onChosen: id => CurrencyController.toId = id
                }
                Rectangle {
                    objectName: "converterResult"
                    visible: CurrencyController.showsResult
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    implicitHeight: result.implicitHeight + 32
                    radius: 12
                    color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)

                    ColumnLayout {
                        id: result
                        anchors.centerIn: parent
                        spacing: 4
                        Label {
                            Layout.alignment: Qt.AlignHCenter
                            text: qsTr("Result")
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                        Label {
                            objectName: "converterResultText"
                            Layout.alignment: Qt.AlignHCenter
                            text: CurrencyController.resultText
                            font.pixelSize: ResponsiveContext.textTheme.headlineMedium.size
                            font.weight: Font.Bold
                            color: ResponsiveContext.colors.primary
                        }
                    }
                }
            }
        }
    }
}
