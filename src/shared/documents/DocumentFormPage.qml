import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The base of a document's form screen: the fields the screen gives (its children), the
// form's failure text and the save button. `form` (a DocumentForm of the feature) saves
// through the kind's writer; the screen is replaced by the new document's detail at
// `detailRoute`.
Page {
    id: screen

    property DocumentForm form
    property string detailRoute
    property string saveLabel: qsTr("Save")
    default property alias fields: fieldColumn.data

    header: LAppBar {
        title: screen.title
    }

    Connections {
        target: screen.form
        function onCreated(documentId) {
            if (screen.detailRoute !== "")
                Router.replaceNamed(screen.detailRoute, { id: documentId })
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 16

            ColumnLayout {
                id: fieldColumn
                Layout.fillWidth: true
                spacing: 12
            }

            Label {
                objectName: "formFailure"
                Layout.fillWidth: true
                visible: text !== ""
                text: screen.form ? screen.form.failure : ""
                color: ResponsiveContext.colors.error
                wrapMode: Text.WordWrap
            }

            LButton {
                objectName: "formSave"
                Layout.fillWidth: true
                label: screen.saveLabel
                isLoading: screen.form ? screen.form.saving : false
                enabled: screen.form ? screen.form.canSave && !screen.form.saving : false
                pressAction: () => screen.form.save()
            }
        }
    }
}
