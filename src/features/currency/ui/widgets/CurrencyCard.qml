import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One currency of the list: its symbol on a badge, code and name; a base currency is marked
// and has no actions, any other shows its rate with Update Rate and Delete. A tap edits it.
LCard {
    id: card

    // One row of CurrencyController.currencies.
    property var currency: ({
        id: "", code: "", name: "", nameAr: "", symbol: "", isBase: false, rateLine: "", rateText: "",
        decimalPlaces: 2
    })
    readonly property bool isBase: currency.isBase
    readonly property color amber: "#F59E0B"
    readonly property color darkAmber: StatusColors.darkShade(amber)

    signal editRequested()
    signal rateRequested()
    signal deleteRequested()

    objectName: "currencyCard_" + currency.code
    Accessible.name: currency.code + " " + DisplayName.of(currency.name, currency.nameAr, ResponsiveContext.isRtl)
    tapAction: () => card.editRequested()

    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: 10
            color: card.isBase ? Qt.alpha(card.amber, 0.15) : Qt.alpha(ResponsiveContext.colors.primary, 0.1)
            Label {
                anchors.centerIn: parent
                width: parent.width - 4
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: card.currency.symbol
                font.pixelSize: 18
                font.weight: Font.Bold
                color: card.isBase ? card.darkAmber : ResponsiveContext.colors.primary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: card.currency.code
                    font.weight: Font.Bold
                    color: ResponsiveContext.colors.onSurface
                }
                Label {
                    objectName: "baseBadge"
                    visible: card.isBase
                    text: qsTr("Base Currency")
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 2
                    bottomPadding: 2
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: card.darkAmber
                    background: Rectangle {
                        radius: 4
                        color: Qt.alpha(card.amber, 0.15)
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Label {
                Layout.fillWidth: true
                text: DisplayName.of(card.currency.name, card.currency.nameAr, ResponsiveContext.isRtl)
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Label {
                objectName: "rateLine"
                visible: !card.isBase
                Layout.fillWidth: true
                text: card.currency.rateLine
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                color: ResponsiveContext.colors.primary
            }
        }
        LIconButton {
            objectName: "updateRateButton"
            visible: !card.isBase
            iconName: "currencyExchange"
            iconColor: ResponsiveContext.colors.primary
            label: qsTr("Update Rate")
            ToolTip.text: label
            ToolTip.visible: hovered
            onClicked: card.rateRequested()
        }
        LIconButton {
            objectName: "deleteCurrencyButton"
            visible: !card.isBase
            iconName: "delete"
            iconColor: ResponsiveContext.colors.error
            label: qsTr("Delete")
            onClicked: card.deleteRequested()
        }
    }
}
