import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The units a cart line can be sold in (its row's `units`), one row each with its mark and
// its factor badge; choosing one hands it on and closes the sheet.
LBottomSheet {
    id: sheet

    property var units: []

    signal chosen(string unitId, string unitName, double factor)

    function show(lineUnits) {
        units = lineUnits
        open()
    }

    objectName: "unitPickerSheet"
    title: qsTr("Select Unit")

    Repeater {
        model: sheet.units

        delegate: LTile {
            id: row

            required property var modelData
            required property int index

            objectName: "unitChoice" + index
            Layout.fillWidth: true
            text: DisplayName.of(modelData.unitName, modelData.unitNameAr, ResponsiveContext.isRtl)
            Accessible.name: text
            Accessible.checked: modelData.chosen
            onClicked: {
                sheet.chosen(modelData.unitId, modelData.unitName, modelData.factor)
                sheet.close()
            }
            contentItem: RowLayout {
                spacing: 12

                Rectangle {
                    objectName: "unitChoiceMark"
                    implicitWidth: 20
                    implicitHeight: 20
                    radius: 10
                    color: "transparent"
                    border.width: 2
                    border.color: row.modelData.chosen ? Theme.colors.primary : Theme.colors.outline

                    Rectangle {
                        anchors.centerIn: parent
                        width: 10
                        height: 10
                        radius: 5
                        visible: row.modelData.chosen
                        color: Theme.colors.primary
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: row.text
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    objectName: "unitChoiceBadge"
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 2
                    bottomPadding: 2
                    text: row.modelData.badge !== "" ? row.modelData.badge : qsTr("Base Unit")
                    font.pixelSize: Theme.textTheme.bodySmall.size
                    color: Theme.colors.primary
                    background: Rectangle {
                        radius: 8
                        color: Theme.colors.chipBackground
                    }
                }
            }
        }
    }
}
