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
        "warning": "M12 3 L22 20 H2 Z M12 10 V14 M12 17 V17.5",
        "person": "M12 4a4 4 0 1 0 0.01 0 M4 21 C4 15 20 15 20 21",
        "people": "M9 5a3.5 3.5 0 1 0 0.01 0 M2 20 C2 14.5 16 14.5 16 20 M16 4.5a3 3 0 1 1 0 6 M18 14.5 C20.5 15.5 22 17 22 20",
        "shield": "M12 3 L20 6 V12 C20 16.5 16.5 19.5 12 21 C7.5 19.5 4 16.5 4 12 V6 Z",
        "adminShield": "M12 3 L20 6 V12 C20 16.5 16.5 19.5 12 21 C7.5 19.5 4 16.5 4 12 V6 Z M8.5 12 L11 14.5 L15.5 9.5",
        "email": "M3 6 H21 V18 H3 Z M3 6 L12 13 L21 6",
        "phone": "M7 3 H17 V21 H7 Z M11 18 H13",
        "lock": "M6 11 H18 V20 H6 Z M8.5 11 V8 A3.5 3.5 0 0 1 15.5 8 V11",
        "translate": "M4 5 H13 M8.5 3 V5 M11 5 C10 10 7 13 4 15 M7 9 C8.5 12 10.5 13.5 13 14.5 M12 21 L16.5 10 L21 21 M13.5 17.5 H19.5",
        "moreVert": "M12 5 V5.5 M12 12 V12.5 M12 19 V19.5",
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
