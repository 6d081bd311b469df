import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The body of both return lists: the returns of `kind` with the newest return date first,
// the status chips (the filter is the screen's, kept for the run: `status` shows it and
// statusChosen() asks to change it), one card per return leading to `detailRoute`, and the
// add button to `createRoute`. The list follows the table: a return saved elsewhere shows
// once it is stored.
DocumentListPage {
    id: screen

    property string status
    property string createRoute
    property string emptyText
    property string addLabel

    signal statusChosen(string status)

    Binding {
        target: screen.documents
        property: "status"
        value: screen.status
    }

    pane.searchable: false
    pane.empty.iconName: "assignmentReturn"
    pane.empty.title: screen.emptyText
    pane.chips: [
        ListView {
            objectName: "returnStatusChips"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            Layout.topMargin: 8
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: DocumentStatuses.chips(screen.kind, ResponsiveContext.l10n)
            delegate: VoucherFilterChip {
                required property var modelData
                objectName: "statusChip_" + (modelData.value || "all")
                text: modelData.label
                tone: modelData.colour ?? ResponsiveContext.colors.primary
                selected: screen.status === modelData.value
                onClicked: screen.statusChosen(modelData.value)
            }
        }
    ]
    pane.list.spacing: 10
    pane.list.topMargin: 8
    pane.list.delegate: ReturnCard {
        required property string documentId
        required property var row
        required refusal

        width: ListView.view.width
        kind: screen.kind
        returnId: documentId
        returnRow: row
        onClicked: Router.pushNamed(screen.detailRoute, { id: documentId })
    }
    pane.list.footer: Item {
        width: screen.pane.list.width
        // Room for the floating add button under the last card.
        height: 88
    }

    LFloatingButton {
        objectName: "addReturnButton"
        label: screen.addLabel
        onClicked: Router.pushNamed(screen.createRoute)
    }
}
