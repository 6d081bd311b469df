import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One conversion: the two units' names, the factor and a delete button. A tap does
// nothing; a swipe from the end asks to delete, as the button does.
LSwipeToDeleteRow {
    id: tile

    property string conversionKey
    property string title
    property string factorText

    signal removeRequested()

    objectName: "conversionTile_" + conversionKey
    padding: 0
    Accessible.name: title
    onDeleteRequested: {
        swipe.close()
        removeRequested()
    }

    contentItem: RowLayout {
        spacing: 16

        LIcon {
            Layout.leftMargin: ResponsiveContext.contentPadding
            name: "swap"
            size: 22
            color: ResponsiveContext.colors.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 2
            Label {
                objectName: "conversionTitle"
                Layout.fillWidth: true
                text: tile.title
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodyLarge.size
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Conversion Factor") + ": " + tile.factorText
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            RecordRefusal {
                Layout.fillWidth: true
                entityType: "unit_conversion"
                recordId: tile.conversionKey
                settles: true
            }
        }
        LIconButton {
            objectName: "deleteConversion"
            Layout.rightMargin: 8
            iconName: "delete"
            label: qsTr("Delete")
            iconColor: ResponsiveContext.colors.error
            onClicked: tile.removeRequested()
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: ResponsiveContext.colors.outlineVariant
    }
}
