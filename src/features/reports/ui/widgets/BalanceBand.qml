import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Whether a report's two sides agree to the cent: green "Balanced", or red "Unbalanced"
// with the difference. Extra lines (the totals) stand at the band's end.
Rectangle {
    id: band

    property bool balanced: true
    property string differenceText
    default property alias trailing: ends.data

    readonly property color tone: balanced ? "#2E7D32" : "#C62828"

    objectName: "balanceBand"
    implicitHeight: Math.max(row.implicitHeight, 40) + 24
    radius: 8
    color: Qt.alpha(tone, 0.1)
    border.color: tone
    Accessible.role: Accessible.StaticText
    Accessible.name: status.text

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        LIcon {
            name: band.balanced ? "check" : "warning"
            color: band.tone
            size: 22
        }
        Label {
            id: status
            objectName: "balanceText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: band.tone
            font.bold: true
            text: band.balanced ? qsTr("Balanced")
                                : qsTr("Unbalanced") + " (" + qsTr("Difference") + ": " + band.differenceText + ")"
        }
        ColumnLayout {
            id: ends
            spacing: 2
        }
    }
}
