import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One contact: its information and balance above two tabs, the statement over the shared
// date range and the contact's orders. The header scrolls away; the tabs stay at the top.
// The contact shown follows the row, so an edit shows on return.
Page {
    id: screen

    objectName: "contactDetailScreen"

    property string recordId
    readonly property var contact: detail.contact
    readonly property bool statementShown: tabs.currentIndex === 0
    readonly property FutureState tabState: statementShown ? statement : orders
    readonly property int tabCount: statementShown ? statement.entries.count : orders.orders.count

    title: header.title

    ContactDetail {
        id: detail
        contactId: screen.recordId
    }
    ContactBalanceState {
        id: balanceState
        contactId: screen.recordId
        storedBalance: screen.contact.balance ?? 0
    }
    ContactStatementState {
        id: statement
        contactId: screen.recordId
    }
    ContactOrdersState {
        id: orders
        contactId: screen.recordId
    }

    header: LAppBar {
        title: detail.found ? DisplayName.of(screen.contact.name ?? "", screen.contact.nameAr, ResponsiveContext.isRtl)
                            : qsTr("Contact Detail")

        LIconButton {
            objectName: "contactEditButton"
            visible: detail.found
            iconName: "edit"
            label: qsTr("Edit")
            onClicked: Router.pushNamed("contact-edit", { id: screen.recordId })
        }
    }

    LLoadingShimmer {
        objectName: "detailLoading"
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        visible: detail.status === FutureState.Loading
        type: LLoadingShimmer.List
        itemCount: 6
    }

    ColumnLayout {
        objectName: "detailError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: detail.status === FutureState.Failed
        spacing: 8

        LIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "error"
            size: 48
            color: ResponsiveContext.colors.error
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Error")
        }
        Label {
            Layout.fillWidth: true
            text: detail.errorText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
        }
        LButton {
            Layout.alignment: Qt.AlignHCenter
            variant: LButton.Outlined
            label: qsTr("Retry")
            pressAction: () => detail.reload()
        }
    }

    LEmptyState {
        objectName: "detailNotFound"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: detail.status === FutureState.Ready && !detail.found
        iconName: "searchOff"
        title: qsTr("No contacts found")
    }

    ListView {
        id: body
        objectName: "contactDetailBody"
        anchors.fill: parent
        anchors.rightMargin: bodyBar.room
        visible: detail.found
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: LScrollBar {
            id: bodyBar
            view: body
        }
        model: screen.statementShown ? statement.entries : orders.orders

        header: ColumnLayout {
            // Where the tabs sit while the header shows.
            readonly property real tabSlotY: tabSlot.y

            width: body.width
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.margins: ResponsiveContext.contentPadding
                spacing: 12

                // A change the server refused for good (a deletion among them: the contact is
                // back), settled from here.
                RecordRefusal {
                    objectName: "contactRefusal"
                    Layout.fillWidth: true
                    entityType: "contact"
                    recordId: screen.recordId
                    settles: true
                    onGone: {
                        if (Router.canPop())
                            Router.pop()
                    }
                }
                ContactInfoCard {
                    objectName: "contactInfoCard"
                    Layout.fillWidth: true
                    contact: screen.contact
                }
                BalanceSummary {
                    objectName: "contactBalanceCard"
                    Layout.fillWidth: true
                    balance: balanceState.balance
                    balanceText: balanceState.balanceText
                    totalDebitText: balanceState.totalDebitText
                    totalCreditText: balanceState.totalCreditText
                }
            }
            Item {
                id: tabSlot
                Layout.fillWidth: true
                Layout.preferredHeight: tabs.height
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: ResponsiveContext.contentPadding
                Layout.bottomMargin: 4
                visible: screen.statementShown
                spacing: 8

                LButton {
                    objectName: "rangeButton"
                    Layout.fillWidth: true
                    variant: LButton.Outlined
                    iconName: "calendar"
                    label: ContactStatementRange.hasRange ? ContactStatementRange.rangeText : qsTr("Date Range")
                    pressAction: () => startPicker.openAt(ContactStatementRange.hasRange
                                                          ? ContactStatementRange.start
                                                          : ContactStatementRange.latestDay)
                }
                LIconButton {
                    objectName: "rangeClearButton"
                    visible: ContactStatementRange.hasRange
                    iconName: "close"
                    iconColor: ResponsiveContext.colors.error
                    label: qsTr("Cancel")
                    onClicked: ContactStatementRange.clear()
                }
            }
        }

        delegate: Loader {
            required property var model
            required property int index
            width: ListView.view.width
            sourceComponent: screen.statementShown ? entryRow : orderRow

            Component {
                id: entryRow
                Column {
                    StatementEntryCard {
                        width: body.width
                        entry: model
                    }
                    Rectangle {
                        width: body.width
                        height: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                }
            }
            Component {
                id: orderRow
                Item {
                    implicitHeight: orderCard.implicitHeight + 8
                    ContactOrderCard {
                        id: orderCard
                        x: ResponsiveContext.contentPadding
                        y: 4
                        width: body.width - 2 * ResponsiveContext.contentPadding
                        orderId: model.orderId
                        shortId: model.shortId
                        createdAt: model.createdAt
                        orderAmount: model.orderAmount
                        orderStatus: model.orderStatus
                        tapAction: () => Router.pushNamed("order-details", { id: model.orderId })
                    }
                }
            }
        }

        // The tab's own states below the header: loading, failure with Retry, empty.
        footer: Item {
            width: body.width
            height: Math.max(220, body.height - (body.headerItem ? body.headerItem.height : 0))

            BusyIndicator {
                objectName: "tabLoading"
                anchors.centerIn: parent
                visible: screen.tabState.status === FutureState.Loading && screen.tabCount === 0
                running: visible
            }
            ColumnLayout {
                objectName: "tabError"
                anchors.centerIn: parent
                width: parent.width - 32
                visible: screen.tabState.status === FutureState.Failed
                spacing: 8
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Error") + ": " + screen.tabState.errorText
                }
                LButton {
                    Layout.alignment: Qt.AlignHCenter
                    variant: LButton.Outlined
                    label: qsTr("Retry")
                    pressAction: () => screen.tabState.reload()
                }
            }
            LEmptyState {
                objectName: "tabEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: screen.tabState.status === FutureState.Ready && screen.tabCount === 0
                iconName: screen.statementShown ? "receipt" : "cart"
                title: screen.statementShown ? qsTr("No transactions found") : qsTr("No orders found")
            }
        }
    }

    // The tabs sit in the header's slot while it shows, and stay at the top once it has
    // scrolled away.
    LTabBar {
        id: tabs
        objectName: "contactTabs"
        visible: detail.found
        width: body.width
        y: body.headerItem ? Math.max(0, body.headerItem.y + body.headerItem.tabSlotY - body.contentY) : 0
        background: Rectangle { color: ResponsiveContext.colors.surface }

        LTabButton {
            objectName: "statementTab"
            text: qsTr("Statement")
        }
        LTabButton {
            objectName: "ordersTab"
            text: qsTr("Orders")
        }
    }

    LDatePickerDialog {
        id: startPicker
        objectName: "rangeStartPicker"
        firstDate: ContactStatementRange.earliestDay
        lastDate: ContactStatementRange.latestDay
        onPicked: date => {
            endPicker.firstDate = date
            endPicker.openAt(ContactStatementRange.hasRange ? ContactStatementRange.end : date)
        }
    }
    LDatePickerDialog {
        id: endPicker
        objectName: "rangeEndPicker"
        lastDate: ContactStatementRange.latestDay
        onPicked: date => ContactStatementRange.setRange(endPicker.firstDate, date)
    }
}
