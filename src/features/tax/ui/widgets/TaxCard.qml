import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One tax configuration: its rate on a square, its display name (greyed and struck through
// while inactive) with the default's pill, its type and description, and at the end its
// active switch with "Set Default" under it. A tap edits it.
LCard {
    id: card

    // One row of TaxController.taxes.
    property var tax: ({
        id: "", name: "", nameAr: "", inclusive: false, isDefault: false, isActive: true, description: "",
        canSetDefault: false, badgeText: "", bannerText: "", rateText: ""
    })
    readonly property string shownName: DisplayName.of(tax.name, tax.nameAr, ResponsiveContext.isRtl)
    readonly property color amber: "#F59E0B"
    readonly property color darkAmber: StatusColors.darkShade(amber)
    readonly property color grey: ResponsiveContext.colors.onSurfaceVariant

    signal editRequested()

    objectName: "taxCard_" + tax.name
    Accessible.name: shownName + " " + tax.badgeText
    tapAction: () => card.editRequested()

    RowLayout {
        width: parent.width
        spacing: 12

        Rectangle {
            implicitWidth: 56
            implicitHeight: 56
            radius: 10
            color: card.tax.isActive ? Qt.alpha(ResponsiveContext.colors.primary, 0.1) : Qt.alpha(card.grey, 0.08)
            Label {
                objectName: "taxRate"
                anchors.centerIn: parent
                width: parent.width - 4
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: card.tax.badgeText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: card.tax.isActive ? ResponsiveContext.colors.primary : card.grey
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            RowLayout {
                id: nameRow
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "taxName"
                    // The room the mark leaves, cut only when the name is longer (a width
                    // taken from the row itself would loop and leave the name a few pixels wide).
                    Layout.fillWidth: true
                    text: card.shownName
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.weight: Font.DemiBold
                    font.strikeout: !card.tax.isActive
                    color: card.tax.isActive ? ResponsiveContext.colors.onSurface : card.grey
                }
                Rectangle {
                    id: defaultPill
                    objectName: "defaultPill"
                    visible: card.tax.isDefault
                    implicitWidth: pill.implicitWidth + 12
                    implicitHeight: pill.implicitHeight + 4
                    radius: 4
                    color: Qt.alpha(card.amber, 0.15)
                    Row {
                        id: pill
                        anchors.centerIn: parent
                        spacing: 2
                        LIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "star"
                            size: 12
                            color: card.amber
                        }
                        Label {
                            text: qsTr("Default")
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: card.darkAmber
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TaxTypePill {
                    objectName: "taxType"
                    inclusive: card.tax.inclusive
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                Label {
                    objectName: "taxDescription"
                    Layout.fillWidth: true
                    visible: card.tax.description !== ""
                    text: card.tax.description
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    color: card.grey
                }
            }
        }
        ColumnLayout {
            spacing: 0
            Switch {
                objectName: "taxActiveSwitch"
                Layout.alignment: Qt.AlignHCenter
                checked: card.tax.isActive
                Accessible.name: qsTr("Active") + ": " + card.shownName
                onToggled: TaxController.toggleActive(card.tax.id)
            }
            LTextButton {
                objectName: "setDefaultButton"
                Layout.alignment: Qt.AlignHCenter
                visible: card.tax.canSetDefault
                text: qsTr("Set Default")
                onClicked: TaxController.setDefault(card.tax.id)
            }
        }
    }
}
