import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The active partners' total capital, their number and the sum of their shares, orange with
// a warning while the shares do not make exactly 100 %.
LCard {
    id: card

    readonly property color orange: "#EA580C"

    Accessible.name: qsTr("Total Capital") + ": " + PartnersController.totalCapitalText

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            LIcon {
                name: "bank"
                color: ResponsiveContext.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Total Capital")
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    objectName: "totalCapital"
                    Layout.fillWidth: true
                    text: PartnersController.totalCapitalText
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 24
                    font.weight: Font.Bold
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: [
                    { name: "activePartners", icon: "people", label: qsTr("Partners"),
                      value: String(PartnersController.activePartners), off: false },
                    { name: "totalPercentage", icon: "percent", label: qsTr("Total %"),
                      value: PartnersController.totalPercentageText, off: PartnersController.percentageOff }
                ]
                RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    LIcon {
                        name: modelData.icon
                        size: 20
                        color: modelData.off ? card.orange : ResponsiveContext.colors.onSurfaceVariant
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            Layout.fillWidth: true
                            text: modelData.label
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                        Label {
                            objectName: modelData.name
                            Layout.fillWidth: true
                            text: modelData.value
                            horizontalAlignment: Text.AlignLeft
                            font.weight: Font.Bold
                            color: modelData.off ? card.orange : ResponsiveContext.colors.onSurface
                        }
                    }
                }
            }
        }
        RowLayout {
            objectName: "shareWarning"
            Layout.fillWidth: true
            visible: PartnersController.showsWarning
            spacing: 8
            LIcon {
                name: "warning"
                size: 18
                color: card.orange
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Total contribution % does not equal 100%")
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                color: card.orange
            }
        }
    }
}
