import QtQuick
import Ledrova.Core

// A placeholder while content loads: grey shapes with a light band sweeping across them.
// List: itemCount rows (a square and two bars); Grid: itemCount tiles in two columns;
// Card: one box. `height` of a row or the card defaults by type (72 and 160).
Item {
    id: shimmer

    enum Type { List, Grid, Card }

    property int type: LLoadingShimmer.List
    property int itemCount: 6
    property real shapeHeight: NaN

    readonly property real effectiveHeight: !isNaN(shapeHeight) ? shapeHeight : (type === LLoadingShimmer.Card ? 160 : 72)
    readonly property color baseColor: Qt.alpha(Theme.colors.onSurface, 0.06)
    readonly property color highlightColor: Qt.alpha(Theme.colors.onSurface, 0.12)
    property real sweep: 0

    implicitWidth: 320
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    NumberAnimation on sweep {
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: shimmer.visible
    }

    component Block: Rectangle {
        color: shimmer.baseColor
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height
            x: (shimmer.sweep * 2 - 1) * width
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: shimmer.highlightColor }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    Loader {
        id: loader
        // Hidden, it makes no shapes.
        active: shimmer.visible
        width: shimmer.width
        sourceComponent: [listComponent, gridComponent, cardComponent][shimmer.type]
    }

    Component {
        id: listComponent

        Column {
            spacing: 12

            Repeater {
                model: shimmer.itemCount

                Item {
                    objectName: "shimmerRow"
                    width: shimmer.width
                    height: square.height

                    Block {
                        id: square
                        width: 0.7 * shimmer.effectiveHeight
                        height: width
                        radius: 12
                        anchors.left: parent.left
                    }
                    Block {
                        anchors.left: square.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        height: 14
                        radius: 6
                    }
                    Block {
                        anchors.left: square.right
                        anchors.leftMargin: 12
                        y: 14 + 8
                        width: 120
                        height: 12
                        radius: 6
                    }
                }
            }
        }
    }

    Component {
        id: gridComponent

        Grid {
            columns: 2
            spacing: 12

            Repeater {
                model: shimmer.itemCount

                Block {
                    objectName: "shimmerTile"
                    width: (shimmer.width - 12) / 2
                    height: width / 0.85
                    radius: 16
                }
            }
        }
    }

    Component {
        id: cardComponent

        Block {
            objectName: "shimmerCard"
            width: shimmer.width
            height: shimmer.effectiveHeight
            implicitHeight: height
            radius: 16
        }
    }
}
