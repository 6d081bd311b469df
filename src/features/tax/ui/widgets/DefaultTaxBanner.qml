import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The default tax over the list: a star, its display name with its rate, and its type.
Rectangle {
    id: banner

    // TaxController.defaultTax.
    property var tax: ({})
    readonly property color amber: "#F59E0B"
    readonly property string shownName: DisplayName.of(tax.name || "", tax.nameAr || "", ResponsiveContext.isRtl)
    readonly property string line: shownName + " (" + (tax.bannerText || "") + ")"

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Qt.alpha(amber, 0.1)
    border.color: Qt.alpha(amber, 0.4)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Default Tax") + ": " + line

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12

        LIcon {
            name: "star"
            color: banner.amber
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: qsTr("Default Tax")
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Label {
                objectName: "defaultTaxLine"
                Layout.fillWidth: true
                text: banner.line
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.weight: Font.Bold
                color: ResponsiveContext.colors.onSurface
            }
        }
        TaxTypePill {
            inclusive: banner.tax.inclusive === true
            color: ResponsiveContext.colors.secondary
        }
    }
}
