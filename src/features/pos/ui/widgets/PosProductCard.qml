import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One product of the sales grid: its picture (or a placeholder) on the upper three fifths;
// the name, the price and the stock dot below. Only a product in stock answers a tap.
AbstractButton {
    id: card

    property string productId
    property string name
    property string nameAr
    property real sellingPrice
    property bool inStock
    property string pictureUrl

    readonly property string displayName: DisplayName.of(name, nameAr, ResponsiveContext.isRtl)
    readonly property string stockText: inStock ? qsTr("In Stock") : qsTr("Out of Stock")

    signal tapped()

    objectName: "posProduct_" + productId
    // Out of stock the card looks the same, only its dot is red: it just takes no taps.
    enabled: inStock
    padding: 0
    hoverEnabled: true
    Accessible.name: displayName
    Accessible.description: stockText
    onClicked: tapped()
    Keys.onReturnPressed: if (inStock) tapped()
    Keys.onEnterPressed: if (inStock) tapped()

    background: Rectangle {
        radius: 12
        color: card.hovered && card.inStock ? Qt.alpha(ResponsiveContext.colors.primary, 0.04) : ResponsiveContext.colors.card
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? ResponsiveContext.colors.primary : ResponsiveContext.colors.outlineVariant
    }

    contentItem: ColumnLayout {
        spacing: 0

        Item {
            objectName: "posProductPicture"
            Layout.fillWidth: true
            Layout.preferredHeight: card.height * 0.6
            Layout.margins: 1
            clip: true

            Rectangle {
                anchors.fill: parent
                // Rounded at the top only: the lower corners hang below the picture's edge.
                anchors.bottomMargin: -radius
                radius: 11
                color: Qt.alpha(ResponsiveContext.colors.primary, 0.05)
            }
            Image {
                id: picture
                anchors.fill: parent
                source: card.pictureUrl
                sourceSize.width: 320
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
            LIcon {
                objectName: "posProductPlaceholder"
                anchors.centerIn: parent
                visible: picture.status !== Image.Ready
                name: "inventory"
                size: 36
                opacity: 0.35
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 8
            spacing: 4

            Label {
                objectName: "posProductName"
                Layout.fillWidth: true
                text: card.displayName
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
                font.weight: Font.DemiBold
                color: ResponsiveContext.colors.onSurface
            }
            Item {
                Layout.fillHeight: true
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                Label {
                    objectName: "posProductPrice"
                    Layout.fillWidth: true
                    text: Formatters.amount(card.sellingPrice, 2, BaseCurrency.symbol)
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: ResponsiveContext.textTheme.bodyMedium.size
                    font.weight: Font.Bold
                    color: ResponsiveContext.colors.primary
                }
                Rectangle {
                    objectName: "posStockDot"
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: card.inStock ? "#16A34A" : ResponsiveContext.colors.error

                    HoverHandler {
                        id: dotHover
                    }
                    ToolTip.text: card.stockText
                    ToolTip.visible: dotHover.hovered
                }
            }
        }
    }
}
