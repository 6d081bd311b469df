import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The purchasing hub: the ways to the purchase orders, the purchase invoices, the supplier
// payments and the supplier dues.
Page {
    id: screen

    objectName: "purchaseListScreen"

    title: qsTr("Purchase")

    header: LAppBar {
        title: qsTr("Purchase")
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 8

            Repeater {
                model: [
                    { route: "purchase-orders", icon: "longReceipt", colour: "#3B82F6",
                      title: qsTr("Purchase Orders"), subtitle: qsTr("Purchase") },
                    { route: "purchase-invoice-list", icon: "receipt", colour: "#22C55E",
                      title: qsTr("Purchase Invoices"), subtitle: ResponsiveContext.l10n.purchaseInvoiceDesc },
                    { route: "supplier-payment-list", icon: "money", colour: "#F59E0B",
                      title: qsTr("Supplier Payments"), subtitle: ResponsiveContext.l10n.supplierPaymentDesc },
                    { route: "supplier-dues", icon: "chart", colour: "#EF4444",
                      title: qsTr("Supplier Dues Report"), subtitle: qsTr("View outstanding balances for all suppliers") }
                ]

                LCard {
                    id: entry

                    required property var modelData

                    objectName: "hubEntry_" + modelData.route
                    Layout.fillWidth: true
                    Accessible.name: modelData.title
                    tapAction: () => Router.pushNamed(modelData.route)

                    RowLayout {
                        width: parent.width
                        spacing: 12

                        LIconBox {
                            radius: 12
                            tint: 0.15
                            iconName: entry.modelData.icon
                            tone: entry.modelData.colour
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: entry.modelData.title
                                horizontalAlignment: Text.AlignLeft
                                font.weight: Font.Bold
                            }
                            Label {
                                Layout.fillWidth: true
                                text: entry.modelData.subtitle
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.WordWrap
                                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                                color: ResponsiveContext.colors.onSurfaceVariant
                            }
                        }
                        LIcon {
                            name: "chevronEnd"
                            size: 20
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                    }
                }
            }
        }
    }
}
