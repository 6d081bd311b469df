import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Every shared component in its usual states, for looking at them side by side in both
// languages and themes. Two columns of cards on a tablet width, one on a phone.
Page {
    id: gallery

    objectName: "galleryPage"
    // Fixed, so that the page's size does not feed back into the scrolled content's width.
    implicitWidth: 390
    implicitHeight: 844

    header: LAppBar {
        title: qsTr("Components")
        canGoBack: false
        scrolledUnder: !scroll.contentItem.atYBeginning

        LChip {
            text: "English"
            checked: LocaleNotifier.activeLanguage === "en"
            onClicked: LocaleNotifier.setLocale("en")
        }
        LChip {
            text: "العربية"
            checked: LocaleNotifier.activeLanguage === "ar"
            onClicked: LocaleNotifier.setLocale("ar")
        }
        LChip {
            text: Theme.isDark ? "☾" : "☀"
            checked: Theme.isDark
            Accessible.name: qsTr("Dark theme")
            onClicked: ThemeModeNotifier.setMode(Theme.isDark ? ThemeModeNotifier.Light : ThemeModeNotifier.Dark)
        }
    }

    LSnackBar {
        id: snack
    }

    LBottomSheet {
        id: sheet
        title: qsTr("Choose a payment method")

        Repeater {
            model: [qsTr("Cash"), qsTr("Card"), qsTr("Bank transfer")]

            ItemDelegate {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                onClicked: sheet.close()
            }
        }
    }

    LDatePickerDialog {
        id: picker
        firstDate: new Date(2026, 11, 1)
        lastDate: new Date(2027, 1, 28)
        onPicked: date => snack.show(Formatters.date(date), LSnackBar.Info)
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        // The grid stands inside a padding on every side, the bottom one included.
        contentHeight: cards.implicitHeight + 2 * ResponsiveContext.contentPadding

        GridLayout {
            id: cards
            width: scroll.availableWidth - 2 * ResponsiveContext.contentPadding
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            columns: ResponsiveContext.isTablet ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            LCard {
                title: "LButton"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        LButton { label: qsTr("Save"); pressAction: () => snack.show(qsTr("Saved"), LSnackBar.Success) }
                        LButton { label: qsTr("Add"); iconName: "add"; pressAction: () => {} }
                        LButton { label: qsTr("Cancel", "gallery"); variant: LButton.Outlined; pressAction: () => {} }
                        LButton { label: qsTr("Delete", "gallery"); color: Theme.colors.error; iconName: "delete"; pressAction: () => {} }
                        LButton { label: qsTr("Delete", "gallery"); variant: LButton.Outlined; color: Theme.colors.error; pressAction: () => {} }
                        LButton { label: qsTr("Save"); isLoading: true; pressAction: () => {} }
                        LButton { label: qsTr("Save"); variant: LButton.Outlined; isLoading: true; pressAction: () => {} }
                        LButton { label: qsTr("Unavailable") }
                    }
                    LButton {
                        fullWidth: true
                        label: qsTr("Full width")
                        pressAction: () => {}
                    }
                }
            }

            LCard {
                title: "LTextField"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    LTextField {
                        Layout.fillWidth: true
                        label: qsTr("Name")
                        hint: qsTr("Type here")
                        prefixIconName: "search"
                    }
                    LTextField {
                        id: requiredField
                        Layout.fillWidth: true
                        label: qsTr("Password")
                        obscureText: true
                        validate: text => text === "" ? qsTr("Required") : null
                        Component.onCompleted: runValidation()

                        Connections {
                            target: LocaleNotifier
                            // After the new translation is installed, which happens in another handler of the change.
                            function onActiveLanguageChanged() { Qt.callLater(requiredField.runValidation) }
                        }
                    }
                    LTextField {
                        Layout.fillWidth: true
                        label: qsTr("Notes")
                        maxLines: 3
                    }
                    LTextField {
                        Layout.fillWidth: true
                        label: qsTr("Unavailable")
                        hint: qsTr("Type here")
                        enabled: false
                    }
                }
            }

            LCard {
                title: "LSearchBar · LAmountText · LStatusBadge"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    LSearchBar {
                        id: search
                        Layout.fillWidth: true
                        property string lastSearch
                        onSearchChanged: text => lastSearch = text
                    }
                    Label {
                        text: qsTr("Last search: %1").arg(search.lastSearch)
                        color: Theme.colors.onSurfaceVariant
                    }
                    RowLayout {
                        spacing: 16
                        LAmountText { amount: 1234.5 }
                        LAmountText { amount: -0.5 }
                        LAmountText { amount: 2500000; textStyle: Theme.textTheme.titleLarge }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6

                        Repeater {
                            model: [
                                [qsTr("Pending"), LStatusBadge.Pending], [qsTr("Completed"), LStatusBadge.Completed],
                                [qsTr("Delivered"), LStatusBadge.Delivered], [qsTr("Cancelled"), LStatusBadge.Cancelled],
                                [qsTr("Failed"), LStatusBadge.Failed], [qsTr("Draft"), LStatusBadge.Draft],
                                [qsTr("Approved"), LStatusBadge.Approved], [qsTr("Synced"), LStatusBadge.Synced],
                                [qsTr("Processing"), LStatusBadge.Processing]
                            ]

                            LStatusBadge {
                                required property var modelData
                                label: modelData[0]
                                status: modelData[1]
                            }
                        }
                    }
                }
            }

            LCard {
                title: "LChip · LTabBar · LConfirmDialog · LBottomSheet · LDatePickerDialog · LSnackBar"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        LChip { text: qsTr("All"); checked: true; autoExclusive: true }
                        LChip { text: qsTr("Paid"); autoExclusive: true }
                        LChip { text: qsTr("Unpaid"); autoExclusive: true }
                        LChip { text: qsTr("Cash"); checkable: false; removable: true }
                    }
                    LTabBar {
                        Layout.fillWidth: true
                        LTabButton { text: qsTr("Paid") }
                        LTabButton { text: qsTr("Unpaid") }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        LButton {
                            objectName: "galleryAsk"
                            variant: LButton.Outlined
                            label: qsTr("Ask")
                            pressAction: () => LConfirmDialog.show(gallery, qsTr("Approve voucher"),
                                                                   qsTr("Approve this voucher now?")).then(
                                             confirmed => snack.show(confirmed ? qsTr("Confirmed") : qsTr("Not confirmed")))
                        }
                        LButton {
                            variant: LButton.Outlined
                            color: Theme.colors.error
                            label: qsTr("Delete", "gallery")
                            pressAction: () => LConfirmDialog.show(gallery, qsTr("Delete product"),
                                                                   qsTr("Delete this product?"), qsTr("Delete", "gallery"), true)
                        }
                        LButton { variant: LButton.Outlined; label: qsTr("Sheet"); pressAction: () => sheet.open() }
                        LButton { variant: LButton.Outlined; iconName: "calendar"; label: qsTr("Date"); pressAction: () => picker.openAt(new Date(2026, 11, 13)) }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        LButton { label: qsTr("Info"); variant: LButton.Outlined; pressAction: () => snack.show(qsTr("Sync started"), LSnackBar.Info) }
                        LButton { label: qsTr("Success"); variant: LButton.Outlined; pressAction: () => snack.show(qsTr("Saved"), LSnackBar.Success) }
                        LButton { label: qsTr("Warning"); variant: LButton.Outlined; pressAction: () => snack.show(qsTr("Low stock"), LSnackBar.Warning) }
                        LButton { label: qsTr("Error"); variant: LButton.Outlined; color: Theme.colors.error; pressAction: () => snack.show(qsTr("Sync failed"), LSnackBar.Error) }
                    }
                }
            }

            LCard {
                title: "LSwipeToDeleteRow · LPullToRefresh"
                tapAction: () => snack.show(qsTr("Card tapped"))
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    Repeater {
                        model: 2

                        LSwipeToDeleteRow {
                            required property int index
                            Layout.fillWidth: true
                            text: qsTr("Swipe this row") + " " + (index + 1)
                            onDeleteRequested: swipe.close()
                        }
                    }
                    ListView {
                        id: list
                        Layout.fillWidth: true
                        Layout.preferredHeight: 132
                        clip: true
                        model: 3
                        boundsBehavior: Flickable.DragOverBounds
                        delegate: ItemDelegate {
                            required property int index
                            width: list.width
                            text: qsTr("Pull down to refresh") + " " + (index + 1)
                        }

                        LPullToRefresh {
                            id: pull
                            anchors.fill: parent
                            target: list
                            onRefreshRequested: {
                                refreshing = true
                                refreshDone.start()
                            }
                        }
                        Timer {
                            id: refreshDone
                            interval: 1200
                            onTriggered: pull.refreshing = false
                        }
                    }
                }
            }

            LCard {
                title: "LListPane · LFloatingButton"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                Item {
                    width: parent.width
                    height: 320

                    LListPane {
                        id: paneDemo
                        property int rows: 0
                        anchors.fill: parent
                        empty.title: qsTr("No products yet")
                        list.model: rows
                        list.delegate: ItemDelegate {
                            required property int index
                            width: ListView.view.width
                            text: qsTr("Pull down to refresh") + " " + (index + 1)
                        }
                        onRefreshRequested: {
                            refreshing = true
                            paneRefreshDone.start()
                        }
                    }
                    Timer {
                        id: paneRefreshDone
                        interval: 1200
                        onTriggered: paneDemo.refreshing = false
                    }
                    LFloatingButton {
                        label: qsTr("Add product")
                        onClicked: paneDemo.rows++
                    }
                }
            }

            LCard {
                title: "LEmptyState · LLoadingShimmer"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    LEmptyState {
                        Layout.fillWidth: true
                        title: qsTr("No products yet")
                        subtitle: qsTr("Add your first product to start selling")
                        actionLabel: qsTr("Add product")
                        action: () => {}
                    }
                    LLoadingShimmer {
                        Layout.fillWidth: true
                        itemCount: 2
                    }
                    LLoadingShimmer {
                        Layout.fillWidth: true
                        type: LLoadingShimmer.Grid
                        itemCount: 2
                        visible: false
                    }
                    LLoadingShimmer {
                        Layout.fillWidth: true
                        type: LLoadingShimmer.Card
                        shapeHeight: 90
                    }
                }
            }
        }
    }
}
