import QtQuick

// The dark veil behind a modal dialog or sheet, in both themes (Material's own is light).
Rectangle {
    color: Qt.rgba(0, 0, 0, 0.54)

    Behavior on opacity {
        NumberAnimation { duration: 150 }
    }
}
