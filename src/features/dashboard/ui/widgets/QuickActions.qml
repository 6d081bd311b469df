import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Four shortcuts: a new sale, a quick receipt or payment (over the dashboard) and the
// voucher list.
DashboardCard {
    id: card

    objectName: "quickActions"
    title: qsTr("Quick Actions")
    titleGap: 16

    RowLayout {
        Layout.fillWidth: true
        spacing: 0

        Repeater {
            model: [
                { name: "quickNewSale", icon: "pointOfSale", label: qsTr("New Sale"),
                  color: ResponsiveContext.colors.primary, run: () => Router.go("/pos") },
                { name: "quickReceipt", icon: "arrowDown", label: qsTr("Quick Receipt"),
                  color: "#22C55E", run: () => Router.pushNamed("quick-receipt") },
                { name: "quickPayment", icon: "arrowUp", label: qsTr("Quick Payment"),
                  color: "#EF4444", run: () => Router.pushNamed("quick-payment") },
                { name: "quickNewVoucher", icon: "longReceipt", label: qsTr("New Voucher"),
                  color: "#009688", run: () => Router.go("/vouchers") }
            ]

            AbstractButton {
                id: action

                required property var modelData

                objectName: modelData.name
                Layout.fillWidth: true
                Accessible.name: modelData.label
                onClicked: modelData.run()

                contentItem: Column {
                    spacing: 6

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 48
                        height: 48
                        radius: 12
                        color: Qt.alpha(action.modelData.color, 0.12)
                        LIcon {
                            anchors.centerIn: parent
                            name: action.modelData.icon
                            size: 24
                            color: action.modelData.color
                        }
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 68
                        text: action.modelData.label
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pixelSize: 11
                    }
                }
                background: Item {}
            }
        }
    }
}
