import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The device's settings: the sign-in, language, theme, sync with its manual actions, the
// printer and the application's information. It stores nothing itself: every control
// writes through the object that owns the value. The sync log opens over it.
Page {
    id: screen

    objectName: "settingsScreen"

    readonly property bool hasPending: SettingsController.pendingCount !== undefined
                                      && SettingsController.pendingCount > 0
    readonly property bool hasLastSync: SyncStateController.lastSyncAt !== undefined
                                        && SyncStateController.lastSyncAt !== null

    function confirmLogout() {
        LConfirmDialog.show(screen, qsTr("Logout"), qsTr("Are you sure you want to logout?"),
                            qsTr("Logout")).then(confirmed => {
            if (confirmed)
                SettingsController.logout()
        })
    }

    function confirmClearSync() {
        LConfirmDialog.show(screen, qsTr("Clear", "failed sync items"),
                            "This will permanently remove all failed sync items. Data created offline that failed to sync will be lost on the server.\n\nAre you sure?",
                            qsTr("Clear", "failed sync items"), true).then(confirmed => {
            if (confirmed)
                SettingsController.clearFailed()
        })
    }

    function openSyncLog() {
        syncLog.visible = true
    }

    background: Rectangle {
        color: Theme.colors.pageBackground
    }

    header: LAppBar {
        title: qsTr("Settings")
        scrolledUnder: !scroller.atYBeginning
    }

    Connections {
        target: SettingsController

        function onRetried(count) {
            if (screen.visible)
                snack.show("Reset " + count + " items to retry")
        }
        function onCleared(count) {
            if (screen.visible)
                snack.show("Cleared " + count + " failed items")
        }
        function onNotice(message) {
            if (screen.visible)
                snack.show(message)
        }
    }

    Flickable {
        id: scroller

        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: sections.implicitHeight + 2 * ResponsiveContext.contentPadding + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: sections

            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: Math.min(scroller.width - 2 * ResponsiveContext.contentPadding, 840)
            spacing: 24

            SettingsSection {
                objectName: "accountSection"
                Layout.fillWidth: true
                title: qsTr("Account")

                SettingsRow {
                    iconName: "store"
                    title: qsTr("Tenant Domain")
                    subtitle: AuthNotifier.tenantDomain.length > 0 ? AuthNotifier.tenantDomain : "—"
                }
                SettingsRow {
                    iconName: "mail"
                    title: qsTr("Email")
                    subtitle: AuthNotifier.isSignedIn ? "****" : "—"
                }
                Label {
                    objectName: "signInFileNote"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 12
                    visible: SettingsController.signInKeptInFile
                    wrapMode: Text.WordWrap
                    text: qsTr("No keyring service: the sign-in is kept in a file of the app's settings folder that only you can read")
                    color: Theme.colors.onSurfaceVariant
                    font.pixelSize: Theme.textTheme.bodySmall.size
                }
                SettingsRow {
                    objectName: "logoutRow"
                    iconName: "logout"
                    iconColor: Theme.colors.error
                    titleColor: Theme.colors.error
                    title: qsTr("Logout")
                    tapAction: () => screen.confirmLogout()
                }
            }

            SettingsSection {
                Layout.fillWidth: true
                title: qsTr("Language")

                SettingsRow {
                    iconName: "language"
                    title: qsTr("Select Language")

                    Repeater {
                        model: [{ "code": "en", "label": "English" }, { "code": "ar", "label": qsTr("Arabic") }]

                        delegate: LChip {
                            required property var modelData
                            objectName: "language_" + modelData.code
                            text: modelData.label
                            checked: (LocaleNotifier.locale.length > 0 ? LocaleNotifier.locale : "en") === modelData.code
                            onClicked: LocaleNotifier.setLocale(modelData.code)
                        }
                    }
                }
            }

            SettingsSection {
                Layout.fillWidth: true
                title: qsTr("Theme")

                SettingsRow {
                    iconName: ["themeAuto", "sun", "moon"][ThemeModeNotifier.mode]
                    Accessible.name: qsTr("Theme")

                    Repeater {
                        model: [{ "mode": ThemeModeNotifier.System, "icon": "themeAuto", "label": qsTr("System theme") },
                                { "mode": ThemeModeNotifier.Light, "icon": "sun", "label": qsTr("Light theme") },
                                { "mode": ThemeModeNotifier.Dark, "icon": "moon", "label": qsTr("Dark theme") }]

                        delegate: LIconButton {
                            required property var modelData
                            objectName: "themeMode_" + modelData.mode
                            iconName: modelData.icon
                            label: modelData.label
                            checkable: true
                            checked: ThemeModeNotifier.mode === modelData.mode
                            iconColor: checked ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                            onClicked: ThemeModeNotifier.setMode(modelData.mode)
                        }
                    }
                }
            }

            SettingsSection {
                objectName: "syncSection"
                Layout.fillWidth: true
                title: qsTr("Sync")

                SettingsRow {
                    objectName: "lastSyncRow"
                    iconName: "schedule"
                    title: qsTr("Last Sync")
                    subtitle: screen.hasLastSync ? SettingsController.formatDateTime(SyncStateController.lastSyncAt)
                                                 : qsTr("Never synced")
                }
                SettingsRow {
                    objectName: "syncNowRow"
                    iconName: SyncStateController.isSyncing ? "" : "sync"
                    title: SyncStateController.isSyncing ? SettingsController.syncRunningText : qsTr("Sync Now")
                    tapAction: SyncStateController.isSyncing ? null : () => SettingsController.syncNow()

                    BusyIndicator {
                        visible: SyncStateController.isSyncing
                        running: visible
                        implicitWidth: 20
                        implicitHeight: 20
                    }
                    Label {
                        visible: SyncStateController.isSyncing
                        text: SyncStateController.progress + "%"
                        color: Theme.colors.onSurfaceVariant
                    }
                }
                SettingsRow {
                    objectName: "pendingRow"
                    iconName: "cloudUpload"
                    title: qsTr("Pending Sync")

                    BusyIndicator {
                        visible: SettingsController.pendingCount === undefined && !SettingsController.pendingCountFailed
                        running: visible
                        implicitWidth: 20
                        implicitHeight: 20
                    }
                    Label {
                        visible: SettingsController.pendingCountFailed
                        text: "—"
                    }
                    Rectangle {
                        objectName: "pendingChip"
                        visible: SettingsController.pendingCount !== undefined
                        implicitWidth: pendingLabel.implicitWidth + 20
                        implicitHeight: 28
                        radius: 8
                        color: screen.hasPending ? Qt.alpha(Theme.colors.error, 0.15) : Theme.colors.chipBackground

                        Label {
                            id: pendingLabel

                            objectName: "pendingChipLabel"
                            anchors.centerIn: parent
                            text: SettingsController.pendingCount + qsTr(" pending")
                            color: screen.hasPending ? Theme.colors.error : Theme.colors.onSurface
                            font.pixelSize: 12
                        }
                    }
                }
                Item {
                    visible: screen.hasPending
                    Layout.fillWidth: true
                    implicitHeight: pendingActions.implicitHeight + 16

                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.colors.divider
                    }
                    RowLayout {
                        id: pendingActions

                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        spacing: 12

                        LButton {
                            objectName: "retryFailedButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            variant: LButton.Outlined
                            iconName: "refresh"
                            label: qsTr("Retry", "failed sync items")
                            pressAction: () => SettingsController.retryFailed()
                        }
                        LButton {
                            objectName: "clearFailedButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            variant: LButton.Outlined
                            iconName: "sweep"
                            color: Theme.colors.error
                            label: qsTr("Clear", "failed sync items")
                            pressAction: () => screen.confirmClearSync()
                        }
                    }
                }
                SettingsRow {
                    objectName: "autoSyncRow"
                    iconName: "refresh"
                    title: qsTr("Auto Sync")
                    subtitle: qsTr("Sync automatically every 60 seconds") + (AutoSyncNotifier.enabled ? " (60s)" : "")

                    Switch {
                        objectName: "autoSyncSwitch"
                        checked: AutoSyncNotifier.enabled
                        Accessible.name: qsTr("Auto Sync")
                        onToggled: {
                            SettingsController.flipAutoSync()
                            checked = Qt.binding(() => AutoSyncNotifier.enabled)
                        }
                    }
                }
                SettingsRow {
                    objectName: "lastSyncTimeRow"
                    visible: screen.hasLastSync
                    dense: true
                    iconName: "schedule"
                    title: qsTr("Last Sync") + ": "
                           + (screen.hasLastSync ? SettingsController.formatTime(SyncStateController.lastSyncAt) : "")
                }
                SettingsRow {
                    objectName: "syncLogRow"
                    iconName: "list"
                    title: qsTr("Sync Log")
                    tapAction: () => screen.openSyncLog()

                    LIcon {
                        name: "chevronEnd"
                        size: 18
                        color: Theme.colors.onSurfaceVariant
                    }
                }
            }

            SettingsSection {
                objectName: "stockSection"
                Layout.fillWidth: true
                title: qsTr("Stock Settings")

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 16
                    spacing: 8

                    Label {
                        text: qsTr("Low Stock Threshold")
                        font.pixelSize: 15
                        color: Theme.colors.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Products with quantity at or below this threshold will be flagged as low stock.")
                        font.pixelSize: 12
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                    }
                    RowLayout {
                        spacing: 8

                        LIconButton {
                            objectName: "thresholdMinus"
                            iconName: "minus"
                            label: qsTr("Decrease threshold")
                            enabled: LowStockThreshold.threshold >= 2
                            onClicked: LowStockThreshold.setThreshold(LowStockThreshold.threshold - 1)
                        }
                        TextField {
                            id: thresholdField

                            objectName: "thresholdField"
                            Layout.preferredWidth: 80
                            horizontalAlignment: Text.AlignHCenter
                            inputMethodHints: Qt.ImhDigitsOnly
                            validator: RegularExpressionValidator { regularExpression: /[0-9٠-٩۰-۹]*/ }
                            text: LowStockThreshold.threshold.toString()
                            Accessible.name: qsTr("Low Stock Threshold")
                            onAccepted: SettingsController.commitThreshold(text)
                            onActiveFocusChanged: {
                                if (!activeFocus) {
                                    SettingsController.commitThreshold(text)
                                    text = Qt.binding(() => LowStockThreshold.threshold.toString())
                                }
                            }
                        }
                        LIconButton {
                            objectName: "thresholdPlus"
                            iconName: "add"
                            label: qsTr("Increase threshold")
                            onClicked: LowStockThreshold.setThreshold(LowStockThreshold.threshold + 1)
                        }
                    }
                }
            }

            SettingsSection {
                objectName: "printerSection"
                Layout.fillWidth: true
                title: qsTr("Printer")

                SettingsRow {
                    iconName: "printer"
                    title: qsTr("Printer Type")

                    LChoiceBox {
                        objectName: "printerTypeBox"
                        name: qsTr("Printer Type")
                        textRole: "label"
                        valueRole: "type"
                        model: [{ "type": PrinterType.Bluetooth, "label": qsTr("Bluetooth") },
                                { "type": PrinterType.Usb, "label": "USB" },
                                { "type": PrinterType.Network, "label": qsTr("Network") },
                                { "type": PrinterType.Serial, "label": qsTr("Serial Port") }]
                        chosenIndex: PrinterTypeNotifier.type // the model lists the types in their order
                        onActivated: index => PrinterTypeNotifier.setType(valueAt(index))
                    }
                }
                PrinterFields {
                    onReported: (message, failure) => snack.show(message, failure ? LSnackBar.Error
                                                                                  : LSnackBar.Success)
                }
                SettingsRow {
                    iconName: "receipt"
                    title: qsTr("Auto Print After Sale")
                    subtitle: qsTr("Automatically print receipt after completing a sale")

                    Switch {
                        objectName: "autoPrintSwitch"
                        checked: AutoPrintNotifier.enabled
                        Accessible.name: qsTr("Auto Print After Sale")
                        onToggled: {
                            AutoPrintNotifier.toggle()
                            checked = Qt.binding(() => AutoPrintNotifier.enabled)
                        }
                    }
                }
                SettingsRow {
                    iconName: "schedule"
                    title: qsTr("Require a shift to sell")

                    Switch {
                        objectName: "requireShiftSwitch"
                        checked: RequireShiftNotifier.enabled
                        Accessible.name: qsTr("Require a shift to sell")
                        onToggled: {
                            RequireShiftNotifier.toggle()
                            checked = Qt.binding(() => RequireShiftNotifier.enabled)
                        }
                    }
                }
                SettingsRow {
                    iconName: "receipt"
                    title: qsTr("Cash Over and Short")

                    ComboBox {
                        objectName: "overShortAccountBox"
                        Layout.preferredWidth: 200
                        model: OverShortAccount.accounts
                        textRole: "name"
                        currentIndex: OverShortAccount.chosenIndex
                        displayText: currentIndex < 0 ? qsTr("Cash Over and Short") : currentText
                        Accessible.name: qsTr("Cash Over and Short")
                        Component.onCompleted: OverShortAccount.refresh(LocaleNotifier.isRtl)
                        onActivated: index => OverShortAccount.choose(index)
                        // A read-only label in place of the style's text field.
                        contentItem: Label {
                            leftPadding: 12
                            rightPadding: 12
                            text: parent.displayText
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
                SettingsRow {
                    iconName: "info"
                    title: qsTr("Printer Status")

                    Rectangle {
                        implicitWidth: 8
                        implicitHeight: 8
                        radius: 4
                        color: PrinterSettings.printerName === "" ? Theme.colors.error : Theme.colors.primary
                    }
                    Label {
                        objectName: "printerStatusText"
                        text: PrinterSettings.printerName === "" ? qsTr("Not Connected") : PrinterSettings.printerName
                        color: PrinterSettings.printerName === "" ? Theme.colors.error : Theme.colors.onSurface
                        font.pixelSize: 12
                    }
                }
            }

            SettingsSection {
                objectName: "receiptSection"
                Layout.fillWidth: true
                title: qsTr("Receipt")

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: 16
                    spacing: 8

                    Repeater {
                        model: [{ "field": ReceiptSettings.ShopName, "label": qsTr("Shop Name"), "ltr": false },
                                { "field": ReceiptSettings.Address, "label": qsTr("Address"), "ltr": false },
                                { "field": ReceiptSettings.Phone, "label": qsTr("Phone"), "ltr": true },
                                { "field": ReceiptSettings.TaxNumber, "label": qsTr("Tax Number"), "ltr": true },
                                { "field": ReceiptSettings.Footer, "label": qsTr("Receipt Footer"), "ltr": false }]

                        delegate: LTextField {
                            required property var modelData
                            objectName: "receiptField_" + modelData.field
                            Layout.fillWidth: true
                            label: modelData.label
                            leftToRight: modelData.ltr
                            controller: TextController {
                                Component.onCompleted: text = ReceiptSettings.text(modelData.field)
                            }
                            onEdited: text => ReceiptSettings.setText(modelData.field, text)
                        }
                    }
                }
                SettingsRow {
                    iconName: "language"
                    title: qsTr("Receipt Language")

                    Repeater {
                        model: [{ "code": "screen", "label": qsTr("Screen's Language") },
                                { "code": "en", "label": "English" },
                                { "code": "ar", "label": qsTr("Arabic") }]

                        delegate: LChip {
                            required property var modelData
                            objectName: "receiptLanguage_" + modelData.code
                            text: modelData.label
                            checked: ReceiptSettings.language === modelData.code
                            onClicked: ReceiptSettings.setLanguage(modelData.code)
                        }
                    }
                }
            }

            SettingsSection {
                objectName: "scannerSection"
                Layout.fillWidth: true
                title: qsTr("Barcode Scanner")

                SettingsRow {
                    iconName: "qrScanner"
                    title: qsTr("Camera")
                    subtitle: cameraBox.hasCamera ? "" : qsTr("No camera")

                    CameraChoiceBox {
                        id: cameraBox
                    }
                }
            }

            SettingsSection {
                objectName: "scaleLabelSection"
                Layout.fillWidth: true
                title: qsTr("Scale Labels")

                ScaleLabelFields {}
            }

            SettingsSection {
                objectName: "aboutSection"
                Layout.fillWidth: true
                title: qsTr("About")

                SettingsRow {
                    objectName: "aboutRow"
                    iconName: "info"
                    title: "ledrova"
                    subtitle: qsTr("Version") + " " + SettingsController.appVersion + "  •  " + qsTr("Build") + " 1"
                }
                SettingsRow {
                    iconName: "mail"
                    title: qsTr("Support")
                    subtitle: SettingsController.supportEmail
                    tapAction: () => SettingsController.openSupportMail()
                }
                SettingsRow {
                    iconName: "language"
                    title: qsTr("Visit Website")
                    tapAction: () => SettingsController.openWebsite("")
                }
                SettingsRow {
                    iconName: "shield"
                    title: qsTr("Privacy Policy")
                    tapAction: () => SettingsController.openWebsite("/privacy")
                }
                SettingsRow {
                    iconName: "document"
                    title: qsTr("Terms of Service")
                    tapAction: () => SettingsController.openWebsite("/terms")
                }
            }
        }
    }

    LSnackBar {
        id: snack
    }

    // The sync log, as a page of its own over this one.
    SyncLogScreen {
        id: syncLog

        parent: screen.contentItem.parent
        anchors.fill: parent
        visible: false
        z: 10
        backAction: () => syncLog.visible = false
    }
}
