import QtQuick
import QtQuick.Shapes

// A line icon drawn from a path on a 24 x 24 grid, so no image format is needed.
// Icons that point along the reading direction turn round in Arabic.
Item {
    id: icon

    property string name
    property color color: "black"
    property real size: 24
    property real strokeWidth: 2

    readonly property var paths: ({
        "folder": "M3 6 H10 L12 8 H21 V19 H3 Z",
        "category": "M4 4 H10 V10 H4 Z M14 4 H20 V10 H14 Z M4 14 H10 V20 H4 Z M17 14a3 3 0 1 0 0.01 0",
        "chevronDown": "M5 9 L12 16 L19 9",
        "label": "M3 7 V17 H16 L21 12 L16 7 Z",
        "translate": "M3 5 H13 M8 3 V5 M5 5 C6 10 9 13 13 14 M11 5 C10 10 7 13 3 15 M13 21 L17 11 L21 21 M14.5 17.5 H19.5",
        "swap": "M7 4 V20 M3 8 L7 4 L11 8 M17 20 V4 M13 16 L17 20 L21 16",
        "brand": "M4 12 L12 4 H20 V12 L12 20 Z M16 8 V8.01",
        "edit": "M4 20 H8 L19 9 L15 5 L4 16 Z M13 7 L17 11",
        "search": "M10.5 4a6.5 6.5 0 1 0 0.01 0 M15.5 15.5 L20 20",
        "close": "M6 6 L18 18 M18 6 L6 18",
        "calendar": "M4 6 H20 V20 H4 Z M4 10 H20 M8 3 V7 M16 3 V7",
        "chevronStart": "M15 5 L8 12 L15 19",
        "chevronEnd": "M9 5 L16 12 L9 19",
        "arrowBack": "M19 12 H5 M11 6 L5 12 L11 18",
        "inbox": "M3 13 L6 5 H18 L21 13 V19 H3 Z M3 13 H8 L9.5 15.5 H14.5 L16 13 H21",
        "delete": "M5 7 H19 M9 7 V4 H15 V7 M7 7 L8 20 H16 L17 7 M10 11 V16 M14 11 V16",
        "add": "M12 5 V19 M5 12 H19",
        "refresh": "M19 12 A7 7 0 1 1 16.95 7.05 M19 4 V8 H15",
        "check": "M5 12.5 L10 17 L19 7",
        "info": "M12 3a9 9 0 1 0 0.01 0 M12 11 V17 M12 7.5 V8",
        "error": "M12 3a9 9 0 1 0 0.01 0 M12 7 V13 M12 16.5 V17",
        "language": "M12 3a9 9 0 1 0 0.01 0 M3 12 H21 M12 3 C8.5 7 8.5 17 12 21 M12 3 C15.5 7 15.5 17 12 21",
        "visibility": "M2 12 C5 6.5 19 6.5 22 12 C19 17.5 5 17.5 2 12 Z M12 9a3 3 0 1 0 0.01 0",
        "visibilityOff": "M2 12 C5 6.5 19 6.5 22 12 C19 17.5 5 17.5 2 12 Z M12 9a3 3 0 1 0 0.01 0 M4 4 L20 20"
    })
    readonly property bool followsReading: name === "chevronStart" || name === "chevronEnd" || name === "arrowBack"

    implicitWidth: size
    implicitHeight: size

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        transform: Scale {
            origin.x: icon.size / 2
            xScale: icon.followsReading && icon.LayoutMirroring.enabled ? -1 : 1
        }

        ShapePath {
            scale: Qt.size(icon.size / 24, icon.size / 24)
            strokeColor: icon.color
            strokeWidth: icon.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin

            PathSvg {
                path: icon.paths[icon.name] ?? ""
            }
        }
    }
}
