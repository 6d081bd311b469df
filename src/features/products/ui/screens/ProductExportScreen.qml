import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Writes the active products to a CSV file in the documents folder and offers it to share.
Page {
    id: screen

    objectName: "productExportScreen"

    readonly property color green: "#16A34A"

    title: qsTr("Export Products")

    ProductExportController {
        id: controller
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Export Products")
        scrolledUnder: !scroller.atYBeginning
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 2 * ResponsiveContext.contentPadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: (scroller.width - width) / 2
            y: ResponsiveContext.contentPadding
            width: Math.min(ResponsiveContext.isTablet ? 720 : scroller.width,
                            scroller.width - 2 * ResponsiveContext.contentPadding)
            spacing: 16

            LCard {
                Layout.fillWidth: true

                RowLayout {
                    width: parent.width
                    spacing: 16
                    LIcon {
                        name: "document"
                        size: 40
                        color: ResponsiveContext.colors.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Export as CSV")
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                            font.weight: ResponsiveContext.textTheme.titleMedium.weight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "CSV (Comma-Separated Values)"
                            horizontalAlignment: Text.AlignLeft
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                    }
                }
            }

            LButton {
                objectName: "exportButton"
                Layout.fillWidth: true
                label: qsTr("Export Products")
                iconName: "cloudDownload"
                isLoading: controller.exporting
                pressAction: () => controller.startExport()
            }

            TintedMessageCard {
                objectName: "exportError"
                Layout.fillWidth: true
                visible: controller.noProducts || controller.errorText !== ""
                iconName: "error"
                tint: ResponsiveContext.colors.error
                text: controller.noProducts ? qsTr("No products to export")
                                            : qsTr("Error") + ": " + controller.errorText
            }

            TintedMessageCard {
                objectName: "exportDone"
                Layout.fillWidth: true
                visible: controller.hasResult
                iconName: "check"
                tint: screen.green
                text: qsTr("Export completed successfully")
            }

            LCard {
                objectName: "exportFileCard"
                Layout.fillWidth: true
                visible: controller.hasResult

                ColumnLayout {
                    width: parent.width
                    spacing: 4
                    Label {
                        objectName: "exportCount"
                        Layout.fillWidth: true
                        text: controller.productCount + " " + qsTr("Products")
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                        font.weight: ResponsiveContext.textTheme.titleMedium.weight
                    }
                    Label {
                        objectName: "exportPath"
                        Layout.fillWidth: true
                        text: controller.filePath
                        wrapMode: Text.WrapAnywhere
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
            }

            LButton {
                objectName: "shareButton"
                Layout.fillWidth: true
                visible: controller.hasResult
                variant: LButton.Outlined
                label: qsTr("Share File")
                iconName: "share"
                pressAction: () => controller.share()
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
