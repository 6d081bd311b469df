import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The base of a document list screen: the title bar, the search on the number, and the
// documents of `kind` (DocumentListModel) page by page with their states. A row opens
// `detailRoute` with the document's id; a screen gives its own `delegate` and chips.
Page {
    id: screen

    property alias kind: documents.kind
    property string detailRoute
    property alias pane: pane
    readonly property DocumentListModel documents: documents

    property string screenTitle

    title: screenTitle

    header: LAppBar {
        title: screen.screenTitle
        scrolledUnder: !pane.list.atYBeginning
    }

    DocumentListModel {
        id: documents
    }

    LListPane {
        id: pane
        anchors.fill: parent
        listPadding: ResponsiveContext.contentPadding
        loading: documents.loading
        errorText: documents.errorText
        onSearchEdited: text => documents.search = text
        onRetryRequested: documents.reload()
        onNearEnd: documents.loadMore()
        onNearStart: documents.loadEarlier()
        refreshable: false
        error.objectName: "documentsError"
        error.title: qsTr("Error")
        error.subtitle: documents.errorText
        empty.objectName: "documentsEmpty"
        empty.title: qsTr("Nothing here yet")
        list.objectName: "documentList"
        list.model: documents
        list.spacing: 8
        list.delegate: LTile {
            required property string documentId
            required property string number
            required property string status
            required property string refusal
            objectName: "document_" + documentId
            width: ListView.view.width
            text: number
            Accessible.name: number + " " + statusBadge.label
            onClicked: Router.pushNamed(screen.detailRoute, { id: documentId })

            LDocumentStatusBadge {
                id: statusBadge
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 16
                kind: screen.kind
                status: parent.status
            }
            DocumentRefusal {
                objectName: "documentRefused"
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: 16
                message: parent.refusal
            }
        }
    }
}
