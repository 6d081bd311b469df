import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// What the shop owes its suppliers, computed from the ledger when the screen opens and
// again on a pull or a retry: the total with the number of suppliers owed, then one card
// per supplier, largest balance first, leading to its transactions.
Page {
    id: screen

    objectName: "supplierDuesScreen"

    title: qsTr("Supplier Dues Report")

    SupplierDuesState {
        id: dues
    }

    header: LAppBar {
        title: screen.title
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchable: false
        gap: 10
        listPadding: ResponsiveContext.contentPadding
        loading: dues.status === FutureState.Loading
        errorText: dues.status === FutureState.Failed ? dues.errorText : ""
        onRetryRequested: dues.reload()
        refreshing: dues.refreshing
        onRefreshRequested: dues.reload()

        error.objectName: "duesError"
        error.title: qsTr("Error")
        error.subtitle: dues.errorText
        empty.objectName: "duesEmpty"
        empty.iconName: "chart"
        empty.title: qsTr("No supplier dues found")

        list.objectName: "duesList"
        list.topMargin: 12
        list.model: dues.rows
        list.spacing: 10
        list.header: Item {
            width: pane.list.width
            height: summary.implicitHeight + 10

            Rectangle {
                id: summary
                objectName: "duesSummary"
                width: parent.width
                implicitHeight: summaryColumn.implicitHeight + 32
                radius: 16
                border.color: Qt.alpha(dues.totalColour, 0.4)
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.alpha(dues.totalColour, 0.14) }
                    GradientStop { position: 1; color: Qt.alpha(dues.totalColour, 0.04) }
                }

                ColumnLayout {
                    id: summaryColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 6
                    LIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: dues.owing ? "warning" : "checkCircle"
                        size: 32
                        color: dues.totalColour
                    }
                    Label {
                        Layout.fillWidth: true
                        text: ResponsiveContext.l10n.totalOutstanding
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.colors.onSurfaceVariant
                    }
                    Label {
                        objectName: "duesTotal"
                        Layout.fillWidth: true
                        text: dues.totalText
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Theme.textTheme.headlineMedium.size
                        font.weight: Font.Bold
                        color: dues.totalColour
                    }
                    Label {
                        objectName: "duesCount"
                        Layout.alignment: Qt.AlignHCenter
                        text: dues.countText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: dues.totalColour
                        leftPadding: 10
                        rightPadding: 10
                        topPadding: 3
                        bottomPadding: 3
                        background: Rectangle {
                            radius: height / 2
                            color: Qt.alpha(dues.totalColour, 0.15)
                        }
                    }
                }
            }
        }
        list.delegate: LCard {
            id: card

            required property var modelData

            objectName: "dueCard_" + modelData.supplierId
            width: ListView.view.width
            Accessible.name: modelData.name
            tapAction: () => Router.pushNamed("supplier-due-detail", { id: card.modelData.supplierId }, {},
                                              card.modelData.name)

            RowLayout {
                width: parent.width
                spacing: 12

                Rectangle {
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 22
                    color: Qt.alpha(card.modelData.colour, 0.15)
                    Label {
                        anchors.centerIn: parent
                        text: card.modelData.initial
                        font.weight: Font.Bold
                        color: card.modelData.colour
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        objectName: "dueName"
                        Layout.fillWidth: true
                        text: card.modelData.name
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.weight: Font.DemiBold
                    }
                    RowLayout {
                        spacing: 16
                        MiniStat {
                            objectName: "duePurchases"
                            label: qsTr("Purchases")
                            value: card.modelData.purchasesText
                        }
                        MiniStat {
                            objectName: "duePayments"
                            label: qsTr("Payments")
                            value: card.modelData.paymentsText
                        }
                    }
                }
                ColumnLayout {
                    spacing: 2
                    Label {
                        objectName: "dueBalance"
                        Layout.alignment: Qt.AlignRight
                        text: card.modelData.balanceText
                        font.weight: Font.Bold
                        color: card.modelData.colour
                    }
                    Label {
                        objectName: "dueTag"
                        Layout.alignment: Qt.AlignRight
                        text: card.modelData.tag
                        font.pixelSize: 11
                        color: card.modelData.colour
                    }
                }
            }
        }
    }

    // A small label over its value, both faint.
    component MiniStat: ColumnLayout {
        id: stat

        property string label
        property string value

        spacing: 0
        Label {
            text: stat.label
            font.pixelSize: 10
            color: Qt.alpha(Theme.colors.onSurface, 0.5)
        }
        Label {
            objectName: "statValue"
            text: stat.value
            color: Qt.alpha(Theme.colors.onSurface, 0.5)
        }
    }
}
