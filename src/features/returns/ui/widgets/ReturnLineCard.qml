import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One line of a return: the product, "quantity x price" (and its unit, when it has one),
// the line total in bold, and, where the line can still go, a delete button that reports
// removeRequested().
LCard {
    id: card

    // {"productName", "productNameAr" (where known), "quantityText", "unitPriceText",
    // "totalText", "unitName", "unitNameAr" (where known)}.
    property var line: ({})
    property bool removable: false
    readonly property string productShown: DisplayName.of(line.productName ?? "", line.productNameAr,
                                                          ResponsiveContext.isRtl)
    readonly property string unitShown: DisplayName.of(line.unitName ?? "", line.unitNameAr, ResponsiveContext.isRtl)

    signal removeRequested()

    Accessible.name: productShown + " " + (line.totalText ?? "")

    RowLayout {
        width: parent.width
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "lineName"
                Layout.fillWidth: true
                text: card.productShown
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
            Label {
                objectName: "lineDetail"
                Layout.fillWidth: true
                text: (card.line.quantityText ?? "") + (card.unitShown ? " " + card.unitShown : "") + " x "
                      + (card.line.unitPriceText ?? "")
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                color: ResponsiveContext.colors.onSurfaceVariant
            }
        }
        Label {
            objectName: "lineTotal"
            text: card.line.totalText ?? ""
            font.weight: Font.Bold
        }
        LIconButton {
            objectName: "removeLine"
            visible: card.removable
            iconName: "delete"
            iconColor: ResponsiveContext.colors.error
            label: qsTr("Delete") + " " + card.productShown
            onClicked: card.removeRequested()
        }
    }
}
