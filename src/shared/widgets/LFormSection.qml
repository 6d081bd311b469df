import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A titled part of an entry form: an icon and the title over its children.
ColumnLayout {
    id: section

    property string title
    property string iconName
    default property alias content: body.data

    Layout.fillWidth: true
    spacing: 8

    RowLayout {
        spacing: 8
        LIcon {
            name: section.iconName
            size: 18
            color: Theme.colors.primary
        }
        Label {
            objectName: "sectionTitle"
            text: section.title
            font.weight: Font.DemiBold
        }
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        spacing: 8
    }
}
