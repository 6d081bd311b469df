import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The purchase orders a new invoice can start from (PurchaseOrderPicker: open ones, approved
// first, then drafts); a tap closes the sheet and opens the order's invoice when it is
// approved, else its detail, where it can be approved first.
LBottomSheet {
    id: sheet

    objectName: "poPickerSheet"
    title: qsTr("Purchase Orders")
    height: parent ? parent.height * 0.6 : implicitHeight

    PurchaseOrderPicker {
        id: picker
    }

    LPickList {
        loaded: picker.loaded
        emptyText: qsTr("No data available")
        empty.objectName: "noOrdersToPick"
        list.objectName: "poPickList"
        list.model: picker.rows

        list.delegate: LTile {
            id: row

            required property var modelData
            readonly property color tone: modelData.approved ? "#22C55E" : "#F59E0B"
            readonly property string supplierShown: DisplayName.of(modelData.supplierName, modelData.supplierNameAr,
                                                                   ResponsiveContext.isRtl)

            objectName: "poPick_" + modelData.id
            width: ListView.view.width
            Accessible.name: modelData.poNumber + ", " + supplierShown
            onClicked: {
                const route = modelData.route
                const id = modelData.id
                sheet.close()
                Router.pushNamed(route, { id: id })
            }

            contentItem: RowLayout {
                spacing: 12
                LIcon {
                    name: "receipt"
                    size: 24
                    color: row.modelData.approved ? "#22C55E" : Theme.colors.onSurfaceVariant
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            objectName: "pickNumber"
                            text: row.modelData.poNumber
                            font.weight: Font.DemiBold
                        }
                        Label {
                            objectName: "pickStatus"
                            text: DocumentStatuses.badge("purchase_order", row.modelData.status, ResponsiveContext.l10n, Theme.isDark).label
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Qt.darker(row.tone, 1.4)
                            leftPadding: 8
                            rightPadding: 8
                            topPadding: 2
                            bottomPadding: 2
                            background: Rectangle {
                                radius: height / 2
                                color: Qt.alpha(row.tone, 0.15)
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                    }
                    Label {
                        objectName: "pickSupplier"
                        Layout.fillWidth: true
                        text: row.supplierShown
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        font.pixelSize: Theme.textTheme.bodySmall.size
                        color: Theme.colors.onSurfaceVariant
                    }
                }
                Label {
                    objectName: "pickTotal"
                    text: row.modelData.totalText
                    font.weight: Font.Bold
                }
            }
        }
    }
}
