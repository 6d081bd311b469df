import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The body of a report screen: the band of the chosen days, the filters (`filters`, shown in
// every state), then a progress indicator until
// the first figures, the error with Retry, or the content (the children). A refresh keeps the
// figures or the error shown, with a thin bar at the top while it reads.
ColumnLayout {
    id: frame

    property ReportFrame report: null
    readonly property int status: report ? report.status : FutureState.Loading
    property string bandText
    // A word on what the figures leave out ("": none), under the band.
    property string noteText
    default property alias content: body.data
    property alias filters: filterSlot.data

    spacing: 0

    Component.onCompleted: if (report) report.ensureLoaded()

    Rectangle {
        objectName: "reportRangeBand"
        Layout.fillWidth: true
        visible: frame.bandText !== ""
        implicitHeight: bandLabel.implicitHeight + 16
        color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
        Label {
            id: bandLabel
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: ResponsiveContext.contentPadding
            text: frame.bandText
        }
    }
    Label {
        objectName: "reportNote"
        Layout.fillWidth: true
        Layout.margins: 8
        visible: frame.noteText !== ""
        wrapMode: Text.WordWrap
        color: ResponsiveContext.colors.error
        text: frame.noteText
    }
    ColumnLayout {
        id: filterSlot
        Layout.fillWidth: true
        visible: children.length > 0
        spacing: 0
    }
    ProgressBar {
        objectName: "reportRefreshing"
        Layout.fillWidth: true
        visible: frame.report !== null && frame.report.refreshing
        indeterminate: true
        Accessible.name: qsTr("Refreshing")
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        BusyIndicator {
            objectName: "reportLoading"
            anchors.centerIn: parent
            visible: frame.status === FutureState.Loading
            running: visible
            Accessible.name: qsTr("Loading")
        }
        ColumnLayout {
            objectName: "reportError"
            anchors.centerIn: parent
            width: parent.width - 32
            visible: frame.status === FutureState.Failed
            spacing: 8
            Label {
                objectName: "reportErrorText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Error") + ": " + (frame.report ? frame.report.errorText : "")
            }
            LButton {
                objectName: "reportRetry"
                Layout.alignment: Qt.AlignHCenter
                label: qsTr("Retry")
                pressAction: () => frame.report.refresh()
            }
        }
        Item {
            id: body
            anchors.fill: parent
            visible: frame.status === FutureState.Ready
        }
    }
}
