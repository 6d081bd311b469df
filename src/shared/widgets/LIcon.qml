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
        "visibilityOff": "M2 12 C5 6.5 19 6.5 22 12 C19 17.5 5 17.5 2 12 Z M12 9a3 3 0 1 0 0.01 0 M4 4 L20 20",
        "archive": "M3 4 H21 V8 H3 Z M5 8 V20 H19 V8 M10 12 H14",
        "cloudUpload": "M7 18 H6 A4 4 0 0 1 6 10 A6 6 0 0 1 17.5 9 A4.5 4.5 0 0 1 18 18 H17 M12 12 V20 M9 15 L12 12 L15 15",
        "cloudDownload": "M7 18 H6 A4 4 0 0 1 6 10 A6 6 0 0 1 17.5 9 A4.5 4.5 0 0 1 18 18 H17 M12 12 V20 M9 17 L12 20 L15 17",
        "mail": "M3 6 H21 V18 H3 Z M3 6 L12 13 L21 6",
        "logout": "M10 4 H5 V20 H10 M14 8 L18 12 L14 16 M18 12 H9",
        "clock": "M12 3a9 9 0 1 0 0.01 0 M12 7 V12 L15.5 14",
        "list": "M8 6 H20 M8 12 H20 M8 18 H20 M4 6 V6.1 M4 12 V12.1 M4 18 V18.1",
        "printer": "M7 9 V3 H17 V9 M7 17 H4 V9 H20 V17 H17 M7 14 H17 V21 H7 Z",
        "receipt": "M6 3 H18 V21 L15 19 L12 21 L9 19 L6 21 Z M9 8 H15 M9 12 H15",
        "globe": "M12 3a9 9 0 1 0 0.01 0 M3 12 H21 M12 3 C8.5 7 8.5 17 12 21 M12 3 C15.5 7 15.5 17 12 21",
        "shield": "M12 3 L20 6 V12 C20 16.5 16.5 20 12 21 C7.5 20 4 16.5 4 12 V6 Z",
        "document": "M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19 M9 13 H16 M9 17 H16",
        "sun": "M12 8a4 4 0 1 0 0.01 0 M12 2 V4 M12 20 V22 M2 12 H4 M20 12 H22 M4.9 4.9 L6.3 6.3 M17.7 17.7 L19.1 19.1 M4.9 19.1 L6.3 17.7 M17.7 6.3 L19.1 4.9",
        "moon": "M20 14.5 A8 8 0 1 1 9.5 4 A6.5 6.5 0 0 0 20 14.5 Z",
        "themeAuto": "M12 3a9 9 0 1 0 0.01 0 M12 3 V21",
        "minus": "M5 12 H19",
        "store": "M4 9 L5.5 4 H18.5 L20 9 Z M5 9 V20 H19 V9 M10 20 V14 H14 V20",
        "sweep": "M14 3 L10 11 M5 11 H15 L17 21 H3 Z M8 15 V21 M12 15 V21"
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
