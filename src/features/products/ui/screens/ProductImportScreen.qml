import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Choose a CSV file, import it with its progress, and read the result with the rejected
// rows; the app bar hands out the empty template.
Page {
    id: screen

    objectName: "productImportScreen"

    readonly property color green: "#16A34A"

    title: qsTr("Import Products")

    ProductImportController {
        id: controller
        onTemplateSaved: path => snack.show(qsTr("Template") + ": " + path, LSnackBar.Info)
        onFailed: message => snack.show(qsTr("Error") + ": " + message, LSnackBar.Error)
    }

    // The desktop's file picker asks for this dialog; tests answer without it.
    Connections {
        target: controller.filePicker
        function onDialogRequested(extension) {
            fileDialog.nameFilters = ["CSV (*." + extension + ")"]
            fileDialog.open()
        }
    }
    FileDialog {
        id: fileDialog
        objectName: "csvFileDialog"
        title: qsTr("Choose CSV File")
        fileMode: FileDialog.OpenFile
        onAccepted: controller.filePicker.accept(selectedFile)
        onRejected: controller.filePicker.cancel()
    }

    header: LAppBar {
        title: qsTr("Import Products")
        scrolledUnder: !scroller.atYBeginning

        LTextButton {
            objectName: "templateButton"
            text: qsTr("Template")
            onClicked: controller.downloadTemplate()
            contentItem: RowLayout {
                spacing: 6
                LIcon {
                    name: "cloudDownload"
                    size: 18
                    color: Theme.components.textButton.foreground
                }
                Label {
                    text: qsTr("Template")
                    color: Theme.components.textButton.foreground
                    font.pixelSize: Theme.components.textButton.label.size
                    font.weight: Theme.components.textButton.label.weight
                }
            }
        }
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

            // The file box.
            Rectangle {
                id: fileBox
                objectName: "fileBox"
                Layout.fillWidth: true
                implicitHeight: fileColumn.implicitHeight + 48
                radius: 12
                color: fileTap.pressed ? Qt.alpha(ResponsiveContext.colors.primary, 0.08) : "transparent"
                border.width: 1.5
                border.color: controller.hasFile ? ResponsiveContext.colors.primary
                                                 : ResponsiveContext.colors.outlineVariant
                opacity: controller.importing ? 0.6 : 1
                Accessible.role: Accessible.Button
                Accessible.name: controller.hasFile ? qsTr("File Selected") + ": " + controller.fileName
                                                    : qsTr("Choose CSV File")
                Accessible.onPressAction: controller.pickFile()

                TapHandler {
                    id: fileTap
                    enabled: !controller.importing
                    onTapped: controller.pickFile()
                }

                ColumnLayout {
                    id: fileColumn
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 8

                    LIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: controller.hasFile ? "document" : "cloudUpload"
                        size: 48
                        color: controller.hasFile ? ResponsiveContext.colors.primary
                                                  : Qt.alpha(ResponsiveContext.colors.onSurfaceVariant, 0.6)
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: controller.hasFile ? qsTr("File Selected") : qsTr("Choose CSV File")
                        font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                        font.weight: ResponsiveContext.textTheme.titleMedium.weight
                    }
                    Label {
                        objectName: "chosenFileName"
                        Layout.fillWidth: true
                        visible: controller.hasFile
                        horizontalAlignment: Text.AlignHCenter
                        text: controller.fileName
                        wrapMode: Text.WrapAnywhere
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
            }

            LButton {
                objectName: "importButton"
                Layout.fillWidth: true
                label: qsTr("Import Products")
                iconName: "cloudUpload"
                isLoading: controller.importing
                enabled: controller.canImport
                pressAction: () => controller.startImport()
            }

            ColumnLayout {
                objectName: "importProgress"
                Layout.fillWidth: true
                visible: controller.importing
                spacing: 8

                ProgressBar {
                    Layout.fillWidth: true
                    value: controller.progress
                    Accessible.name: progressText.text
                }
                Label {
                    id: progressText
                    objectName: "progressText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Importing...") + "  " + controller.percent + "%"
                }
            }

            // The failure of the whole import.
            TintedMessageCard {
                objectName: "importError"
                Layout.fillWidth: true
                visible: controller.errorText !== ""
                iconName: "error"
                tint: ResponsiveContext.colors.error
                text: qsTr("Error") + ": " + controller.errorText
            }

            LCard {
                objectName: "resultCard"
                Layout.fillWidth: true
                visible: controller.hasResult
                title: qsTr("Import Result")

                Flow {
                    width: parent.width
                    spacing: 12

                    ImportStatChip {
                        objectName: "importedChip"
                        iconName: "check"
                        tint: screen.green
                        text: controller.importedCount + " " + qsTr("Imported")
                    }
                    ImportStatChip {
                        objectName: "errorsChip"
                        visible: controller.errorCount > 0
                        iconName: "warning"
                        tint: ResponsiveContext.colors.error
                        text: controller.errorCount + " " + qsTr("Errors")
                    }
                }
            }

            LCard {
                objectName: "errorCard"
                Layout.fillWidth: true
                visible: controller.hasResult && controller.errorLines.length > 0

                ColumnLayout {
                    width: parent.width
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 12
                        text: qsTr("Errors")
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.error
                        font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                        font.weight: ResponsiveContext.textTheme.titleMedium.weight
                    }
                    ImportErrorLine {
                        Layout.fillWidth: true
                        isHeader: true
                        row: qsTr("Row")
                        field: qsTr("Field")
                        message: qsTr("Error", "column")
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        Layout.bottomMargin: 4
                        implicitHeight: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                    Repeater {
                        model: controller.errorLines
                        delegate: ImportErrorLine {
                            required property var modelData
                            objectName: "errorLine"
                            Layout.fillWidth: true
                            row: String(modelData.row)
                            field: modelData.field
                            message: modelData.message
                        }
                    }
                    Label {
                        objectName: "moreErrors"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        visible: controller.hiddenErrorCount > 0
                        text: "... +" + controller.hiddenErrorCount
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
