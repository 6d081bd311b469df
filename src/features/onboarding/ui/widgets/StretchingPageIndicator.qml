import QtQuick
import Ledrova.Core

// One dot per page; the active dot, in the primary colour, stretches from one dot to the
// next as the pages move (`position` is the page position, 1.5 halfway from page 2 to 3).
Item {
    id: indicator

    property int count
    property real position

    readonly property real dotSize: 8
    readonly property real gap: 8
    readonly property real step: dotSize + gap
    // The worm's ends: the leading end runs ahead over the first half of a move, the
    // trailing end catches up over the second.
    readonly property int from: Math.floor(position)
    readonly property real fraction: position - from
    readonly property real startAt: from + Math.max(0, 2 * fraction - 1)
    readonly property real endAt: from + Math.min(1, 2 * fraction)

    // x counted from the start side: the first dot stands at the right in Arabic.
    function mirrored(startX, itemWidth) {
        return LayoutMirroring.enabled ? width - startX - itemWidth : startX
    }

    implicitWidth: count * dotSize + (count - 1) * gap
    implicitHeight: dotSize
    Accessible.ignored: true

    Repeater {
        model: indicator.count

        Rectangle {
            required property int index
            x: indicator.mirrored(index * indicator.step, width)
            width: indicator.dotSize
            height: indicator.dotSize
            radius: height / 2
            color: ResponsiveContext.colors.outline
        }
    }

    Rectangle {
        objectName: "activeDot"
        x: indicator.mirrored(indicator.startAt * indicator.step, width)
        width: (indicator.endAt - indicator.startAt) * indicator.step + indicator.dotSize
        height: indicator.dotSize
        radius: height / 2
        color: ResponsiveContext.colors.primary
    }
}
