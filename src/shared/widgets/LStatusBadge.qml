import QtQuick
import QtQuick.Controls
import Ledrova.Core

// A pill with a status label in the colour pair of its status family.
Control {
    id: badge

    enum Status { Pending, Completed, Delivered, Cancelled, Failed, Draft, Approved, Synced, Processing }

    property string label
    property int status: LStatusBadge.Draft

    // The base colour of each status, in the order of the enumeration.
    readonly property var baseColors: ["#F59E0B", "#22C55E", "#22C55E", "#EF4444", "#EF4444", "#64748B",
                                       "#3B82F6", "#3B82F6", "#8B5CF6"]
    readonly property var colors: StatusColors.resolve(baseColors[status], Theme.brightness)

    leftPadding: 10
    rightPadding: 10
    topPadding: 3
    bottomPadding: 3

    contentItem: Label {
        objectName: "badgeLabel"
        text: badge.label
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: badge.colors.foreground
    }

    background: Rectangle {
        objectName: "badgeBackground"
        radius: height / 2
        color: badge.colors.background
    }
}
