import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The body of both return detail screens: the header card (number, status badge, date,
// the refund method of a sales return, reason and notes when there are any), the lines, the
// total and the next step of the return's life: Approve for a draft, Reverse for an
// approved return. ReturnDetail asks first, runs the step under the busy flag, tells the
// outcome and reads the return again.
DocumentDetailPage {
    id: screen

    readonly property var returnHeader: detail.document

    notFoundTitle: qsTr("No data available")
    linesShown: false
    actionsShown: false
    detail: ReturnDetail {
        kind: screen.kind
        documentId: screen.recordId
    }

    LCard {
        objectName: "returnHeaderCard"
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "headerNumber"
                    Layout.fillWidth: true
                    text: screen.returnHeader.returnNumber ?? ""
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    font.family: "monospace"
                    font.weight: Font.Bold
                    font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                }
                LDocumentStatusBadge {
                    objectName: "headerStatus"
                    kind: screen.kind
                    status: screen.returnHeader.status ?? ""
                }
            }
            InfoRow {
                objectName: "infoDate"
                label: qsTr("Return Date")
                value: screen.returnHeader.returnDateText ?? ""
            }
            InfoRow {
                objectName: "infoRefundMethod"
                visible: screen.kind === "sales_return" && value !== ""
                label: qsTr("Refund Method")
                value: RefundMethods.label(screen.returnHeader.refundMethod ?? "")
            }
            InfoRow {
                objectName: "infoReason"
                visible: value !== ""
                label: qsTr("Reason")
                value: screen.returnHeader.reason ?? ""
            }
            InfoRow {
                objectName: "infoNotes"
                visible: value !== ""
                label: qsTr("Notes")
                value: screen.returnHeader.notes ?? ""
            }
        }
    }

    Label {
        objectName: "itemsTitle"
        Layout.fillWidth: true
        text: qsTr("Return Items")
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
        font.weight: Font.DemiBold
    }

    Repeater {
        model: screen.detail.lines
        ReturnLineCard {
            required property var modelData
            required property int index
            objectName: "returnLine_" + index
            Layout.fillWidth: true
            line: modelData
        }
    }

    ReturnTotalCard {
        objectName: "returnTotalCard"
        Layout.fillWidth: true
        totalText: screen.returnHeader.totalText ?? ""
    }

    Repeater {
        model: screen.detail.actions
        LButton {
            required property var modelData
            objectName: "action_" + modelData.action
            Layout.fillWidth: true
            fullWidth: true
            label: modelData.label
            variant: modelData.destructive ? LButton.Outlined : LButton.Primary
            color: modelData.destructive ? ResponsiveContext.colors.error : "transparent"
            isLoading: !modelData.destructive && screen.detail.busy
            enabled: !screen.detail.busy
            pressAction: () => screen.detail.act(modelData.action, screen)
        }
    }

    // A faint label in a column 120 wide and its value filling the rest, both at the top.
    component InfoRow: RowLayout {
        id: info

        property string label
        property string value

        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 8

        Label {
            Layout.preferredWidth: 120
            Layout.alignment: Qt.AlignTop
            text: info.label
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            color: Qt.alpha(ResponsiveContext.colors.onSurface, 0.6)
        }
        Label {
            objectName: "infoValue"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: info.value
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
        }
    }
}
