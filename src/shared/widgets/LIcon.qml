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
        "chevronDown": "M5 9 L12 16 L19 9",
        "label": "M3 7 V17 H16 L21 12 L16 7 Z",
        "swap": "M7 4 V20 M3 8 L7 4 L11 8 M17 20 V4 M13 16 L17 20 L21 16",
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
        "share": "M18 2.5a2.5 2.5 0 1 0 0.01 0 M6 9.5a2.5 2.5 0 1 0 0.01 0 M18 16.5a2.5 2.5 0 1 0 0.01 0 M8.2 10.8 L15.8 6.2 M8.2 13.2 L15.8 17.8",
        "info": "M12 3a9 9 0 1 0 0.01 0 M12 11 V17 M12 7.5 V8",
        "error": "M12 3a9 9 0 1 0 0.01 0 M12 7 V13 M12 16.5 V17",
        "language": "M12 3a9 9 0 1 0 0.01 0 M3 12 H21 M12 3 C8.5 7 8.5 17 12 21 M12 3 C15.5 7 15.5 17 12 21",
        "warning": "M12 3 L22 20 H2 Z M12 10 V14 M12 17 V17.5",
        "person": "M12 4a4 4 0 1 0 0.01 0 M4 21 C4 15 20 15 20 21",
        "personAdd": "M10 4a4 4 0 1 0 0.01 0 M2 21 C2 15 18 15 18 21 M19 6 V12 M16 9 H22",
        "star": "M12 3 L14.6 8.6 L20.6 9.2 L16 13.2 L17.4 19.2 L12 16 L6.6 19.2 L8 13.2 L3.4 9.2 L9.4 8.6 Z",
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
        "pointOfSale": "M4 10 H20 V20 H4 Z M7 10 V4 H17 V10 M9.5 7 H14.5 M8 14 H10 M14 14 H16 M8 17 H10 M14 17 H16",
        "dashboard": "M4 4 H10 V12 H4 Z M14 4 H20 V8 H14 Z M14 12 H20 V20 H14 Z M4 16 H10 V20 H4 Z",
        "receipt": "M6 3 H18 V21 L15.5 19.5 L13 21 L10.5 19.5 L8 21 L6 19.5 Z M9 8 H15 M9 12 H15 M9 16 H12",
        "bank": "M3 10 L12 4 L21 10 Z M5.5 10 V17 M9.8 10 V17 M14.2 10 V17 M18.5 10 V17 M3 20 H21",
        "inventory": "M4 8 L12 4 L20 8 V16 L12 20 L4 16 Z M4 8 L12 12 L20 8 M12 12 V20",
        "contacts": "M3 5 H21 V19 H3 Z M9 8a2 2 0 1 0 0.01 0 M5.5 16 C6 13.5 12 13.5 12.5 16 M15 10 H19 M15 14 H18",
        "longReceipt": "M7 2 H17 V22 L14.5 20.5 L12 22 L9.5 20.5 L7 22 Z M10 6 H14 M10 10 H14 M10 14 H14",
        "cart": "M3 4 H5.5 L8 15 H18 L20 7 H6.5 M9 17.8a1.2 1.2 0 1 0 0.01 0 M17 17.8a1.2 1.2 0 1 0 0.01 0",
        "chart": "M4 4 H20 V20 H4 Z M8 16 V12 M12 16 V8 M16 16 V11",
        "factCheck": "M3 5 H21 V19 H3 Z M6 9 H11 M6 13 H11 M6 16 H9 M14 12 L16 14 L19.5 9.5",
        "badge": "M4 7 H20 V20 H4 Z M10 7 V4 H14 V7 M9 10.5a2 2 0 1 0 0.01 0 M6.5 17.5 C7 15.5 11 15.5 11.5 17.5 M14 12 H18 M14 15 H17",
        "building": "M4 21 V4 H14 V21 M14 9 H20 V21 M2 21 H22 M7 7.5 H8 M10 7.5 H11 M7 11 H8 M10 11 H11 M7 14.5 H8 M10 14.5 H11 M16.5 13 H17.5 M16.5 17 H17.5",
        "handshake": "M2 10 L6 6.5 L10 8 L13 6 L17 7 L22 10 M2 10 L5.5 14 M22 10 L18.5 14.5 L13 19 L11.5 18 M5.5 14 L11.5 18 M13 6 L9 10 A1.5 1.5 0 0 0 11 11.5 L14 9.5 L18.5 14.5 M9 15.5 L11.5 13 M11 17 L13.5 14.5",
        "currencyExchange": "M5 8 H19 M15 4 L19 8 L15 12 M19 16 H5 M9 12 L5 16 L9 20",
        "percent": "M6 18 L18 6 M7.5 5.5a2 2 0 1 0 0.01 0 M16.5 14.5a2 2 0 1 0 0.01 0",
        "people": "M9 5a3 3 0 1 0 0.01 0 M3 20 C3.5 14.5 14.5 14.5 15 20 M16 5.2 A3 3 0 0 1 16 10.8 M17.5 14 C19.5 14.5 20.8 16.5 21 20",
        "handyman": "M19.5 8.5 A4.5 4.5 0 0 1 13 12 L6.5 18.5 A1.8 1.8 0 0 1 4 16 L10.5 9.5 A4.5 4.5 0 0 1 14.5 3.5 L12.5 6.5 L13.5 8.5 L15.5 9.5 Z",
        "settings": "M12 9a3 3 0 1 0 0.01 0 M12 6a6 6 0 1 0 0.01 0 M12 2 V6 M12 18 V22 M2 12 H6 M18 12 H22 M4.9 4.9 L7.8 7.8 M16.2 16.2 L19.1 19.1 M4.9 19.1 L7.8 16.2 M16.2 7.8 L19.1 4.9",
        "sync": "M4 12 A8 8 0 0 1 18 6.5 M18 3 V7 H14 M20 12 A8 8 0 0 1 6 17.5 M6 21 V17 H10",
        "cloudDone": "M7 18 H17.5 A4 4 0 0 0 17.5 10 A5.5 5.5 0 0 0 7 9.5 A4.3 4.3 0 0 0 7 18 Z M9.5 13.5 L11.5 15.5 L15 12",
        "cloudOff": "M7 18 H17.5 A4 4 0 0 0 17.5 10 A5.5 5.5 0 0 0 7 9.5 A4.3 4.3 0 0 0 7 18 Z M3 3 L21 21",
        "money": "M3 7 H21 V17 H3 Z M12 9.5a2.5 2.5 0 1 0 0.01 0 M6 10 V14 M18 10 V14",
        "logout": "M10 4 H5 V20 H10 M15 8 L19 12 L15 16 M19 12 H9",
        "grid": "M4 4 H10 V10 H4 Z M14 4 H20 V10 H14 Z M4 14 H10 V20 H4 Z M14 14 H20 V20 H14 Z",
        "category": "M12 3 L16.5 10 H7.5 Z M17.5 14a3.5 3.5 0 1 0 0.01 0 M4 14 H10 V20 H4 Z",
        "brand": "M3 5 H21 V19 H3 Z M12 11 H18 V16 H12 Z",
        "ruler": "M2 8 H22 V16 H2 Z M6 8 V11 M10 8 V12 M14 8 V11 M18 8 V12",
        "assignmentReturn": "M6 4 H18 V21 H6 Z M9 4 V2.5 H15 V4 M16 12 H9 M12 9 L9 12 L12 15",
        "assignmentReturned": "M6 4 H18 V21 H6 Z M9 4 V2.5 H15 V4 M12 8 V16 M9 13 L12 16 L15 13",
        "warehouse": "M3 21 V9 L12 4 L21 9 V21 M7 21 V13 H17 V21 M7 17 H17",
        "wifiOff": "M2 8.5 A15 15 0 0 1 22 8.5 M5 12 A10 10 0 0 1 19 12 M8.5 15.5 A5 5 0 0 1 15.5 15.5 M12 19 H12.01 M3 3 L21 21",
        "devices": "M3 6 H15 V19 H3 Z M17 9 H21 V19 H17 Z M8 16.5 H10",
        "barcode": "M4 5 V19 M7 5 V19 M10 5 V19 M14 5 V19 M16 5 V19 M20 5 V19",
        "sort": "M4 7 H20 M7 12 H17 M10 17 H14",
        "schedule": "M12 3a9 9 0 1 0 0.01 0 M12 7 V12 L15.5 14",
        "camera": "M4 8 H8 L10 5 H14 L16 8 H20 V19 H4 Z M12 10a3.5 3.5 0 1 0 0.01 0",
        "noCamera": "M4 8 H8 L10 5 H14 L16 8 H20 V19 H4 Z M12 10a3.5 3.5 0 1 0 0.01 0 M3 3 L21 21",
        "edit": "M4 20 H8 L19 9 L15 5 L4 16 Z M13 7 L17 11",
        "archive": "M3 4 H21 V8 H3 Z M5 8 V20 H19 V8 M10 12 H14",
        "cloudUpload": "M7 18 H6 A4 4 0 0 1 6 10 A6 6 0 0 1 17.5 9 A4.5 4.5 0 0 1 18 18 H17 M12 12 V20 M9 15 L12 12 L15 15",
        "cloudDownload": "M7 18 H6 A4 4 0 0 1 6 10 A6 6 0 0 1 17.5 9 A4.5 4.5 0 0 1 18 18 H17 M12 12 V20 M9 17 L12 20 L15 17",
        "mail": "M3 6 H21 V18 H3 Z M3 6 L12 13 L21 6",
        "list": "M8 6 H20 M8 12 H20 M8 18 H20 M4 6 V6.1 M4 12 V12.1 M4 18 V18.1",
        "printer": "M7 9 V3 H17 V9 M7 17 H4 V9 H20 V17 H17 M7 14 H17 V21 H7 Z",
        "bluetooth": "M7 7 L17 16 L12 21 V3 L17 8 L7 17",
        "document": "M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19 M9 13 H16 M9 17 H16",
        "sun": "M12 8a4 4 0 1 0 0.01 0 M12 2 V4 M12 20 V22 M2 12 H4 M20 12 H22 M4.9 4.9 L6.3 6.3 M17.7 17.7 L19.1 19.1 M4.9 19.1 L6.3 17.7 M17.7 6.3 L19.1 4.9",
        "moon": "M20 14.5 A8 8 0 1 1 9.5 4 A6.5 6.5 0 0 0 20 14.5 Z",
        "themeAuto": "M12 3a9 9 0 1 0 0.01 0 M12 3 V21",
        "minus": "M5 12 H19",
        "save": "M5 4 H16 L20 8 V20 H5 Z M8 4 V9 H15 V4 M8 20 V14 H16 V20",
        "store": "M4 9 L5.5 4 H18.5 L20 9 Z M5 9 V20 H19 V9 M10 20 V14 H14 V20",
        "sweep": "M14 3 L10 11 M5 11 H15 L17 21 H3 Z M8 15 V21 M12 15 V21",
        "filter": "M3 5 H21 L14 13 V20 L10 18 V13 Z",
        "pendingActions": "M6 4 H18 V21 H6 Z M9 4 V2.5 H15 V4 M16.5 11.5a4.5 4.5 0 1 0 0.01 0 M16.5 13.5 V16 L18 17",
        "checkCircle": "M12 3a9 9 0 1 0 0.01 0 M8 12.5 L11 15.5 L16.5 9.5",
        "cancel": "M12 3a9 9 0 1 0 0.01 0 M9 9 L15 15 M15 9 L9 15",
        "noteEdit": "M5 3 H15 L19 7 V11 M19 21 H5 V3 M8 9 H14 M8 13 H12 M13 20 L14 17 L19.5 11.5 L21.5 13.5 L16 19 Z",
        "selectAll": "M4 4 H20 V20 H4 Z M8 12 L11 15 L16 9",
        "assignment": "M6 4 H18 V21 H6 Z M9 4 V2.5 H15 V4 M9 10 H15 M9 14 H15 M9 18 H13",
        "arrowUp": "M12 19 V5 M6 11 L12 5 L18 11",
        "arrowDown": "M12 5 V19 M6 13 L12 19 L18 13",
        "qrScanner": "M3 8 V3 H8 M16 3 H21 V8 M21 16 V21 H16 M8 21 H3 V16 M7 12 H17",
        "play": "M8 5 L19 12 L8 19 Z",
        "notes": "M4 6 H20 M4 10 H20 M4 14 H14 M4 18 H11",
        "tag": "M3 12 V4 H11 L21 14 L14 21 Z M7.5 8a0.5 0.5 0 1 0 0.01 0",
        "searchOff": "M10.5 4a6.5 6.5 0 1 0 0.01 0 M15.5 15.5 L20 20 M8 8.5 L13 13.5 M13 8.5 L8 13.5",
        "callReceived": "M18 6 L6 18 M6 9 V18 H15",
        "callMade": "M6 18 L18 6 M9 6 H18 V15",
        "swapHoriz": "M4 8 H20 M16 4 L20 8 L16 12 M20 16 H4 M8 12 L4 16 L8 20",
        "compareArrows": "M3 8 H15 M11 4 L15 8 L11 12 M21 16 H9 M13 12 L9 16 L13 20",
        "creditCard": "M3 6 H21 V18 H3 Z M3 10 H21 M7 15 H10",
        "trendingUp": "M3 17 L9 11 L13 15 L21 7 M15 7 H21 V13",
        "trendingDown": "M3 7 L9 13 L13 9 L21 17 M15 17 H21 V11",
        "undo": "M9 14 L4 9 L9 4 M4 9 H15 A5 5 0 0 1 15 19 H11",
        "block": "M12 3a9 9 0 1 0 0.01 0 M5.6 5.6 L18.4 18.4",
        "shoppingBag": "M5 8 H19 L18 21 H6 Z M9 8 V6 A3 3 0 0 1 15 6 V8"
    })
    // The arrows that point along the reading direction (logout points out of the door).
    readonly property bool followsReading: name === "chevronStart" || name === "chevronEnd" || name === "arrowBack"
                                           || name === "logout"

    implicitWidth: size
    implicitHeight: size

    // The turn is on an item of its own, around the layered shape: with the software scene
    // graph a layer whose own transform changes together with its path keeps the old
    // drawing (a tree's open arrow showed the closed one turned back in Arabic).
    Item {
        anchors.fill: parent
        transform: Scale {
            origin.x: icon.size / 2
            xScale: icon.followsReading && icon.LayoutMirroring.enabled ? -1 : 1
        }

        // With the software scene graph a shape remembers the node it last drew into; when the
        // icon leaves the window (a closed sheet) and comes back, a new node made at the old one's
        // address is taken for the old one, is never filled and drawing it crashes. A shape made
        // afresh for each stay in a window has no old node to mistake. An icon without a name
        // draws nothing and makes no shape.
        Loader {
            anchors.fill: parent
            active: Window.window !== null && icon.name !== ""
            sourceComponent: Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4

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
    }
}
