import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One product of the list: picture, name, code and expiry badge at the start; price,
// quantity pill and stock label at the end. Swiping from the end asks the screen to delete;
// the row stays until the screen drops it.
LSwipeToDeleteRow {
    id: tile

    // One row of ProductListController, role by role.
    property string productId
    property string name
    property string nameAr
    property string code
    property real sellingPrice
    property string quantityText
    property int stockStatus: ProductListController.InStock
    property var expiryDays
    property string pictureUrl

    readonly property string displayName: DisplayName.of(name, nameAr, ResponsiveContext.isRtl)
    readonly property color stockColor: ["#16A34A", "#D97706", "#DC2626"][stockStatus]
    readonly property string stockLabel: stockStatus === ProductListController.Out ? qsTr("Out of Stock")
                                       : stockStatus === ProductListController.Low ? qsTr("Low Stock") : ""
    readonly property bool hasExpiryBadge: expiryDays !== undefined && expiryDays !== null

    signal longPressed()

    objectName: "productTile_" + productId
    width: ListView.view ? ListView.view.width : implicitWidth
    padding: 12
    leftPadding: ResponsiveContext.contentPadding
    rightPadding: ResponsiveContext.contentPadding
    Accessible.name: displayName
    onPressAndHold: tile.longPressed()

    contentItem: RowLayout {
        spacing: 12

        Rectangle {
            objectName: "productPicture"
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            radius: 8
            color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)

            Image {
                id: picture
                anchors.fill: parent
                source: tile.pictureUrl
                sourceSize.width: 96
                sourceSize.height: 96
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
            LIcon {
                anchors.centerIn: parent
                visible: picture.status !== Image.Ready
                name: "inventory"
                size: 24
                color: ResponsiveContext.colors.primary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "productTitle"
                Layout.fillWidth: true
                text: tile.displayName
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.titleSmall.size
                font.weight: Font.DemiBold
                color: ResponsiveContext.colors.onSurface
            }
            Label {
                Layout.fillWidth: true
                visible: tile.code !== ""
                text: tile.code
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Pill {
                objectName: "expiryBadge"
                visible: tile.hasExpiryBadge
                tone: tile.hasExpiryBadge && tile.expiryDays < 0 ? "#DC2626" : "#EA580C"
                iconName: tile.hasExpiryBadge && tile.expiryDays < 0 ? "error" : "schedule"
                text: !tile.hasExpiryBadge ? "" : tile.expiryDays < 0 ? qsTr("Expired")
                    : tile.expiryDays + " " + qsTr("days left")
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Label {
                objectName: "productPrice"
                Layout.alignment: Qt.AlignRight
                text: Formatters.amount(tile.sellingPrice, 2, BaseCurrency.symbol)
                font.pixelSize: ResponsiveContext.textTheme.titleSmall.size
                font.weight: Font.Bold
                color: ResponsiveContext.colors.primary
            }
            Pill {
                objectName: "quantityPill"
                Layout.alignment: Qt.AlignRight
                tone: tile.stockColor
                text: tile.quantityText
            }
            Pill {
                objectName: "stockLabel"
                Layout.alignment: Qt.AlignRight
                visible: tile.stockLabel !== ""
                tone: tile.stockColor
                text: tile.stockLabel
                small: true
            }
        }
    }

    // A rounded label tinted in its colour.
    component Pill: Rectangle {
        property color tone
        property string text
        property string iconName
        property bool small: false

        implicitWidth: pillRow.implicitWidth + 12
        implicitHeight: pillRow.implicitHeight + 4
        radius: height / 2
        color: Qt.alpha(tone, 0.12)

        RowLayout {
            id: pillRow
            anchors.centerIn: parent
            spacing: 4

            LIcon {
                visible: parent.parent.iconName !== ""
                name: parent.parent.iconName
                size: 12
                color: parent.parent.tone
            }
            Label {
                text: parent.parent.text
                font.pixelSize: parent.parent.small ? 10 : 12
                font.weight: Font.DemiBold
                color: parent.parent.tone
            }
        }
    }
}
