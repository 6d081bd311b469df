import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// What can be done with one line of sold or purchased goods: open its document, correct it
// while its document is open (else a locked row says why not), open its product. Each
// action closes the sheet first.
LBottomSheet {
    id: sheet

    objectName: "goodsLineSheet"

    property GoodsReport report: null
    property var line: ({})
    property string openLabel
    property string editLabel
    property string lockedText

    signal editRequested(var line)

    function show(row) {
        line = row
        open()
    }

    accessibleName: line.title ?? ""

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: sheet.line.title ?? ""
        font.bold: true
        font.pixelSize: 16
        elide: Text.ElideRight
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: ResponsiveContext.colors.divider
    }
    ActionRow {
        objectName: "openDocumentAction"
        iconName: "receipt"
        label: sheet.openLabel
        detail: sheet.line.documentText ?? ""
        onClicked: {
            sheet.close()
            sheet.report.openDocument(sheet.line.documentId)
        }
    }
    ActionRow {
        objectName: "editLineAction"
        visible: sheet.line.editable === true
        iconName: "edit"
        label: sheet.editLabel
        detail: sheet.line.editHint ?? ""
        onClicked: {
            const line = sheet.line
            sheet.close()
            sheet.editRequested(line)
        }
    }
    RowLayout {
        objectName: "lineLocked"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: sheet.line.editable === false
        spacing: 16
        Accessible.role: Accessible.StaticText
        Accessible.name: sheet.lockedText
        LIcon {
            name: "lock"
            size: 20
            color: ResponsiveContext.colors.onSurfaceVariant
        }
        Label {
            Layout.fillWidth: true
            text: sheet.lockedText
            color: ResponsiveContext.colors.onSurfaceVariant
            wrapMode: Text.WordWrap
        }
    }
    ActionRow {
        objectName: "editProductAction"
        iconName: "inventory"
        label: qsTr("Edit Product")
        onClicked: {
            sheet.close()
            sheet.report.openProduct(sheet.line.productId)
        }
    }

    component ActionRow: LTile {
        id: action

        property string iconName
        property string label
        property string detail

        Layout.fillWidth: true
        Accessible.name: detail !== "" ? label + ", " + detail : label

        contentItem: RowLayout {
            spacing: 16
            LIcon {
                name: action.iconName
                size: 20
                color: ResponsiveContext.colors.primary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: action.label
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    Layout.fillWidth: true
                    visible: action.detail !== ""
                    text: action.detail
                    horizontalAlignment: Text.AlignLeft
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: 12
                }
            }
        }
    }
}
