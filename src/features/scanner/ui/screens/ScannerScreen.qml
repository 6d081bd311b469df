import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The barcode page that screens open to read a product code, told who asked (`mode`). This
// platform has no camera scanning: the page only says so, the same in every mode, and
// leaving it by the back button hands the opener no code.
Page {
    id: screen

    objectName: "scannerScreen"

    // The ScanMode the route took from its "mode" query parameter.
    property int mode

    title: qsTr("Barcode Scanner")

    header: LAppBar {
        title: qsTr("Barcode Scanner")
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * ResponsiveContext.contentPadding, 420)
        spacing: 16

        LIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "noCamera"
            size: 64
            strokeWidth: 1.5
            color: Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.4)
        }
        Label {
            objectName: "scannerUnsupported"
            Layout.fillWidth: true
            // The same English text in both languages.
            text: "Camera scanner is not supported on this platform"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
}
