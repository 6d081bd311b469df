import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One account of the chart: its code, names, type and nature, its current and opening
// balance, what kind of account it is and its role; from here its statement and, but for a
// system account, its form. The account shown follows the row, so an edit shows on return.
Page {
    id: screen

    objectName: "accountDetailScreen"

    property string recordId
    readonly property var account: detail.account
    readonly property string shownName: DisplayName.of(account.name ?? "", account.nameAr,
                                                       ResponsiveContext.isRtl)

    title: header.title

    AccountDetail {
        id: detail
        accountId: screen.recordId
    }

    header: LAppBar {
        title: detail.found ? screen.shownName : qsTr("Account Detail")

        LIconButton {
            objectName: "accountEditButton"
            visible: detail.found && !screen.account.isSystem
            iconName: "edit"
            label: qsTr("Edit")
            onClicked: Router.pushNamed("account-edit", { id: screen.recordId })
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
        iconName: "bank"
        title: qsTr("No accounts found")
    }

    Flickable {
        id: page
        anchors.fill: parent
        anchors.rightMargin: pageBar.room
        visible: detail.found
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: LScrollBar {
            id: pageBar
            view: page
        }

        ColumnLayout {
            id: column
            x: ResponsiveContext.contentPadding
            y: ResponsiveContext.contentPadding
            width: parent.width - 2 * ResponsiveContext.contentPadding
            spacing: 12

            RecordRefusal {
                Layout.fillWidth: true
                entityType: "account"
                recordId: screen.recordId
                settles: true
                onGone: {
                    if (Router.canPop())
                        Router.pop()
                }
            }
            LCard {
                objectName: "accountInfoCard"
                Layout.fillWidth: true
                title: qsTr("Account Detail")

                ColumnLayout {
                    width: parent.width
                    spacing: 12

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        AccountCodeChip {
                            code: screen.account.code ?? ""
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "infoName"
                                Layout.fillWidth: true
                                text: screen.shownName
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.WordWrap
                                font.weight: Font.DemiBold
                            }
                            Label {
                                objectName: "infoOtherName"
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: LedgerFacts.otherName(screen.account.name ?? "", screen.account.nameAr,
                                                            ResponsiveContext.isRtl)
                                horizontalAlignment: Text.AlignLeft
                                color: ResponsiveContext.colors.onSurfaceVariant
                                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                            }
                        }
                    }
                    RowLayout {
                        spacing: 8
                        AccountTypeBadge {
                            type: screen.account.type ?? ""
                        }
                        Rectangle {
                            id: natureBadge
                            objectName: "natureBadge"
                            readonly property bool debit: screen.account.nature === "debit"
                            readonly property color tone: debit ? "#1976D2" : "#00796B"
                            implicitWidth: natureText.implicitWidth + 12
                            implicitHeight: natureText.implicitHeight + 4
                            radius: 6
                            color: Qt.alpha(tone, 0.12)
                            Label {
                                id: natureText
                                objectName: "natureText"
                                anchors.centerIn: parent
                                text: LedgerFacts.natureLabel(natureBadge.debit ? "debit" : "credit")
                                color: natureBadge.tone
                                font.pixelSize: ResponsiveContext.textTheme.labelSmall.size
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                }
            }

            LCard {
                objectName: "accountBalanceCard"
                Layout.fillWidth: true
                title: qsTr("Account Balance")

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("Current Balance")
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                    Label {
                        objectName: "currentBalance"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: Formatters.amount(screen.account.currentBalance ?? 0)
                        color: LedgerFacts.balanceColour(screen.account.currentBalance ?? 0)
                        font.family: "monospace"
                        font.weight: Font.Bold
                        font.pixelSize: ResponsiveContext.textTheme.headlineMedium.size
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("Opening Balance")
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            objectName: "openingBalance"
                            text: Formatters.amount(screen.account.openingBalance ?? 0)
                            font.family: "monospace"
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }

            LCard {
                objectName: "accountIndicators"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    Indicator {
                        objectName: "indicatorKind"
                        textName: "kindText"
                        iconName: screen.account.isParent ? "folder" : "document"
                        tone: screen.account.isParent ? ResponsiveContext.colors.primary
                                                      : Qt.alpha(ResponsiveContext.colors.onSurface, 0.5)
                        text: screen.account.isParent ? qsTr("Parent Account") : qsTr("Leaf Account")
                    }
                    Indicator {
                        objectName: "indicatorSystem"
                        textName: "systemText"
                        visible: screen.account.isSystem ?? false
                        iconName: "lock"
                        tone: ResponsiveContext.colors.error
                        text: qsTr("System Account")
                    }
                    Indicator {
                        objectName: "indicatorRole"
                        textName: "roleText"
                        visible: (screen.account.defaultFor ?? "") !== ""
                        iconName: "checkCircle"
                        tone: "#FFA000"
                        text: qsTr("Default For") + ": " + LedgerFacts.roleLabel(screen.account.defaultFor ?? "")
                    }
                }
            }

            LButton {
                objectName: "viewTransactionsButton"
                Layout.fillWidth: true
                fullWidth: true
                variant: LButton.Outlined
                iconName: "receipt"
                label: qsTr("View Transactions")
                pressAction: () => Router.pushNamed("account-statement", { id: screen.recordId }, {}, screen.shownName)
            }
        }
    }

    // An 18 icon and a medium-weight text, both in the row's colour.
    component Indicator: RowLayout {
        id: indicator

        property string iconName
        property color tone
        property string text
        property string textName

        Layout.fillWidth: true
        spacing: 8

        LIcon {
            name: indicator.iconName
            size: 18
            color: indicator.tone
        }
        Label {
            objectName: indicator.textName
            Layout.fillWidth: true
            text: indicator.text
            horizontalAlignment: Text.AlignLeft
            color: indicator.tone
            font.weight: Font.Medium
        }
    }
}
