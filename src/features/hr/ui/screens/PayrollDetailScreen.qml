import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One payroll: its period, reference and status over the listed lines' total and the paid
// and pending counts, the approve or pay-all button its status offers, and its lines, each
// opening the employee's payslip.
DocumentDetailPage {
    id: screen

    objectName: "payrollDetailScreen"

    readonly property var payroll: detail.document

    kind: "payroll"
    title: qsTr("Payroll Detail")
    notFoundTitle: qsTr("No data available")
    linesShown: false
    actionsShown: false
    detail: PayrollDetail {
        documentId: screen.recordId
    }

    Label {
        objectName: "detailMessage"
        Layout.fillWidth: true
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: screen.detail.lineRows.errorText
    }

    Rectangle {
        objectName: "payrollHeader"
        Layout.fillWidth: true
        implicitHeight: headerColumn.implicitHeight + 2 * ResponsiveContext.contentPadding
        radius: 12
        color: Qt.alpha(ResponsiveContext.colors.primary, 0.06)

        ColumnLayout {
            id: headerColumn
            anchors.fill: parent
            anchors.margins: ResponsiveContext.contentPadding
            spacing: 16

            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "detailPeriod"
                        Layout.fillWidth: true
                        text: screen.payroll.period ?? ""
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                        font.weight: Font.Bold
                    }
                    Label {
                        objectName: "detailReference"
                        Layout.fillWidth: true
                        text: screen.payroll.reference ?? ""
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                LDocumentStatusBadge {
                    objectName: "detailStatus"
                    kind: "payroll"
                    status: screen.payroll.status ?? ""
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: [
                        { key: "total", label: qsTr("Total Payroll"),
                          value: Formatters.amount(screen.detail.linesTotal, 2, BaseCurrency.symbol),
                          tint: ResponsiveContext.colors.primary },
                        { key: "paid", label: qsTr("Paid", "payroll"), value: String(screen.detail.paidCount),
                          tint: "#22C55E" },
                        { key: "pending", label: qsTr("Pending", "payroll"),
                          value: String(screen.detail.pendingCount), tint: "#F59E0B" }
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

    DocumentActionButtons {
        Layout.fillWidth: true
        detail: screen.detail
        context: screen
    }

    Column {
        objectName: "payrollLines"
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: screen.detail.lineRows
            delegate: PayrollLineCard {
                required property var model

                width: parent ? parent.width : 0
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
                onPayRequested: screen.detail.payLine(screen, lineId)
            }
        }
    }
}
