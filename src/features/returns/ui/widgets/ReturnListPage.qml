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
        LChipRow {
            objectName: "returnStatusChips"
            Layout.preferredHeight: 36
            Layout.topMargin: 8
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            chips: DocumentStatuses.chips(screen.kind, ResponsiveContext.l10n)
            selectedValue: screen.status
            onChosen: value => screen.statusChosen(value)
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
