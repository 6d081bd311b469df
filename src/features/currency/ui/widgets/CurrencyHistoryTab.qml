import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The rates one currency (not a base one) has had during this run, newest first; the
// newest is marked as the current one.
ColumnLayout {
    id: tab

    objectName: "currencyHistory"
    spacing: 0

    CurrencyChoiceBox {
        objectName: "historyCurrency"
        Layout.fillWidth: true
        Layout.margins: ResponsiveContext.contentPadding
        label: qsTr("Select Currency")
        currencies: CurrencyController.historyChoices
        currencyId: CurrencyController.historyId
        onChosen: id => CurrencyController.historyId = id
    }
    LEmptyState {
        objectName: "noRateHistory"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: CurrencyController.historyRows.length === 0
        iconName: "schedule"
        title: qsTr("No rate history")
    }
    ListView {
        objectName: "rateHistoryList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: CurrencyController.historyRows.length > 0
        clip: true
        model: CurrencyController.historyRows
        delegate: ItemDelegate {
            id: entry
            required property var modelData
            required property int index
            readonly property bool current: modelData.current

            objectName: "rateHistoryRow"
            width: ListView.view.width
            leftPadding: ResponsiveContext.contentPadding
            rightPadding: ResponsiveContext.contentPadding
            Accessible.name: modelData.rateText + " " + modelData.dateText
            // Shows a rate; nothing to do on a tap.
            focusPolicy: Qt.NoFocus

            contentItem: RowLayout {
                spacing: 12
                Rectangle {
                    implicitWidth: 36
                    implicitHeight: 36
                    radius: 18
                    color: entry.current ? Qt.alpha(ResponsiveContext.colors.primary, 0.12)
                                         : Qt.alpha(ResponsiveContext.colors.outline, 0.12)
                    LIcon {
                        anchors.centerIn: parent
                        name: "currencyExchange"
                        size: 18
                        color: entry.current ? ResponsiveContext.colors.primary
                                             : ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        objectName: "historyRate"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: entry.modelData.rateText
                        font.weight: entry.current ? Font.Bold : Font.Normal
                        color: entry.current ? ResponsiveContext.colors.primary : ResponsiveContext.colors.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: entry.modelData.dateText
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                Label {
                    objectName: "currentRateBadge"
                    visible: entry.current
                    text: qsTr("Current")
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 2
                    bottomPadding: 2
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "#16A34A"
                    background: Rectangle {
                        radius: 4
                        color: Qt.alpha("#16A34A", 0.12)
                    }
                }
            }

            Rectangle {
                visible: entry.index > 0
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: ResponsiveContext.colors.outlineVariant
            }
        }
    }
}
