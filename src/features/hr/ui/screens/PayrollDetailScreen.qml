import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One payroll: its period, reference and status over the listed lines' total and the paid
// and pending counts, the approve or pay-all button its status offers, and its lines, each
// opening the employee's payslip.
Page {
    id: screen

    objectName: "payrollDetailScreen"

    property string recordId

    title: qsTr("Payroll Detail")

    PayrollDetailController {
        id: detail
        payrollId: screen.recordId
        onDone: message => snack.show(message, LSnackBar.Success)
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("Payroll Detail")
    }

    BusyIndicator {
        objectName: "detailLoading"
        anchors.centerIn: parent
        running: visible
        visible: (detail.status === FutureState.Loading && !detail.found)
                 || (detail.found && !detail.lines.loaded && detail.lines.errorText === "")
        Accessible.name: qsTr("Loading")
    }

    Label {
        objectName: "detailMessage"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: detail.status === FutureState.Failed && !detail.found ? detail.errorText
            : detail.status === FutureState.Ready && !detail.found ? qsTr("No data available")
            : detail.found ? detail.lines.errorText : ""
    }

    ColumnLayout {
        anchors.fill: parent
        visible: detail.found && detail.lines.loaded
        spacing: 0

        Rectangle {
            objectName: "payrollHeader"
            Layout.fillWidth: true
            implicitHeight: headerColumn.implicitHeight + 2 * ResponsiveContext.contentPadding
            color: Qt.alpha(ResponsiveContext.colors.primary, 0.06)

            ColumnLayout {
                id: headerColumn
                anchors.fill: parent
                anchors.margins: ResponsiveContext.contentPadding
                spacing: 16

                RefusedChangeBox {
                    Layout.fillWidth: true
                    recordId: screen.recordId
                }

                RowLayout {
                    Layout.fillWidth: true

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2

                        Label {
                            objectName: "detailPeriod"
                            Layout.fillWidth: true
                            text: detail.period
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                            font.weight: Font.Bold
                        }
                        Label {
                            objectName: "detailReference"
                            Layout.fillWidth: true
                            text: detail.reference
                            horizontalAlignment: Text.AlignLeft
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                    }
                    LDocumentStatusBadge {
                        objectName: "detailStatus"
                        kind: "payroll"
                        status: detail.payrollStatus
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Repeater {
                        model: [
                            { key: "total", label: qsTr("Total Payroll"),
                              value: Formatters.amount(detail.linesTotal, 2, BaseCurrency.symbol),
                              tint: ResponsiveContext.colors.primary },
                            { key: "paid", label: qsTr("Paid", "payroll"), value: String(detail.paidCount),
                              tint: "#22C55E" },
                            { key: "pending", label: qsTr("Pending", "payroll"), value: String(detail.pendingCount),
                              tint: "#F59E0B" }
                        ]

                        ColumnLayout {
                            required property var modelData
                            objectName: "summaryTile_" + modelData.key
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            spacing: 2

                            Label {
                                objectName: "value"
                                Layout.fillWidth: true
                                text: modelData.value
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                                color: modelData.tint
                                font.weight: Font.Bold
                                font.pixelSize: ResponsiveContext.textTheme.titleMedium.size
                            }
                            Label {
                                Layout.fillWidth: true
                                text: modelData.label
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                                color: Qt.alpha(modelData.tint, 0.8)
                                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                            }
                        }
                    }
                }
            }
        }

        LButton {
            objectName: "approveButton"
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 0
            visible: detail.canApprove
            fullWidth: true
            iconName: "check"
            label: qsTr("Approve Payroll")
            pressAction: () => detail.approve(screen)
        }
        LButton {
            objectName: "payAllButton"
            Layout.fillWidth: true
            Layout.margins: ResponsiveContext.contentPadding
            Layout.bottomMargin: 0
            visible: detail.canPayAll
            fullWidth: true
            iconName: "money"
            label: qsTr("Mark as Paid")
            pressAction: () => detail.payAll(screen)
        }

        ListView {
            id: lines
            objectName: "payrollLines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: ResponsiveContext.contentPadding
            spacing: 8
            clip: true
            model: detail.lines
            delegate: PayrollLineCard {
                required property var model

                width: ListView.view.width
                lineId: model.id
                name: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
                daysWorked: model.daysWorked
                daysAbsent: model.daysAbsent
                baseSalary: model.baseSalary
                allowances: model.allowances
                deductions: model.deductions
                netSalary: model.netSalary
                paid: model.paid
                payable: model.payable
                tapAction: () => Router.pushNamed("hr-payslip", { payrollId: screen.recordId,
                                                                  contactId: model.contactId })
                onPayRequested: detail.payLine(screen, lineId)
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
