import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Gives back some or all units of the lines of one past order: the order's header, a tick
// and a quantity within what is left for each line, the reason (kept for the run), a note
// and the running summary; the button asks, refunds and closes the screen. Nothing can be
// refunded until what was given back before has been read.
Page {
    id: screen

    objectName: "refundScreen"

    property string recordId
    readonly property string view: refund.status === FutureState.Failed ? "failed" : refund.view

    title: qsTr("Refund Order")

    header: LAppBar {
        title: qsTr("Refund Order")
    }

    RefundController {
        id: refund
        orderId: screen.recordId
        onDone: message => {
            SnackBarHost.dismiss()
            SnackBarHost.announce(message, LSnackBar.Success)
            if (Router.canPop())
                Router.pop()
        }
        onTold: (message, kind) => snack.show(message, kind)
    }

    LLoadingShimmer {
        objectName: "refundLoading"
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        visible: screen.view === "loading"
        type: LLoadingShimmer.List
        itemCount: 6
    }

    LEmptyState {
        objectName: "refundError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: screen.view === "failed"
        iconName: "error"
        title: qsTr("Error")
        subtitle: refund.errorText
    }

    LEmptyState {
        objectName: "refundUnavailable"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: ["missing", "cancelled", "refunded"].includes(screen.view)
        iconName: screen.view === "cancelled" ? "block" : screen.view === "refunded" ? "checkCircle" : "receipt"
        title: screen.view === "cancelled" ? qsTr("Cannot refund a cancelled order")
             : screen.view === "refunded" ? qsTr("This order has already been fully refunded")
             : qsTr("No orders found")
    }

    Flickable {
        objectName: "refundContent"
        anchors.fill: parent
        visible: screen.view === "open"
        contentHeight: column.implicitHeight + 2 * 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 16

            LCard {
                objectName: "refundOrderHeader"
                Layout.fillWidth: true
                title: qsTr("Order Details")

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    SummaryRow {
                        objectName: "headerNumber"
                        label: qsTr("Order #") + refund.numberText
                        value: refund.dateText
                    }
                    SummaryRow {
                        objectName: "headerTotal"
                        label: qsTr("Grand Total")
                        value: refund.grandTotalText
                        bold: true
                    }
                }
            }

            Label {
                Layout.fillWidth: true
                text: qsTr("Select items to refund")
                horizontalAlignment: Text.AlignLeft
                font.weight: Font.DemiBold
            }

            Repeater {
                model: refund.lines
                LCard {
                    id: lineCard
                    required property var modelData
                    required property int index
                    objectName: "refundLine_" + index
                    Layout.fillWidth: true

                    RowLayout {
                        width: parent.width
                        spacing: 8

                        CheckBox {
                            objectName: "lineTick"
                            checked: lineCard.modelData.selected
                            enabled: lineCard.modelData.refundable
                            Accessible.name: lineCard.modelData.productName
                            onToggled: refund.setSelected(lineCard.index, checked)
                            Keys.onReturnPressed: toggle(), toggled()
                            Keys.onEnterPressed: toggle(), toggled()
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "lineName"
                                Layout.fillWidth: true
                                text: lineCard.modelData.productName
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.weight: Font.Medium
                                color: lineCard.modelData.refundable ? ResponsiveContext.colors.onSurface
                                                                     : Qt.alpha(ResponsiveContext.colors.onSurface, 0.4)
                            }
                            Label {
                                objectName: "lineDetail"
                                Layout.fillWidth: true
                                text: lineCard.modelData.detailText
                                horizontalAlignment: Text.AlignLeft
                                color: ResponsiveContext.colors.onSurfaceVariant
                                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                            }
                            Label {
                                objectName: "lineRefunded"
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: lineCard.modelData.refundedText
                                horizontalAlignment: Text.AlignLeft
                                color: Qt.alpha(ResponsiveContext.colors.error, 0.7)
                                font.pixelSize: 11
                            }
                        }
                        QuantitySpinner {
                            objectName: "lineSpinner"
                            visible: lineCard.modelData.selected
                            name: lineCard.modelData.productName
                            value: lineCard.modelData.quantity
                            maximum: lineCard.modelData.available
                            onChanged: value => refund.setQuantity(lineCard.index, value)
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Refund Reason")
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: Theme.components.input.label.size
                    font.weight: Theme.components.input.label.weight
                }
                ComboBox {
                    id: reasonBox
                    objectName: "refundReason"
                    Layout.fillWidth: true
                    model: [qsTr("Customer Request"), qsTr("Defective"), qsTr("Wrong Item"), qsTr("Price Error"),
                        qsTr("Other", "refund reason")]
                    currentIndex: RefundState.reasonIndex
                    displayText: currentIndex < 0 ? "" : currentText
                    Accessible.name: qsTr("Refund Reason")
                    onActivated: index => RefundState.reasonIndex = index
                    contentItem: Label {
                        leftPadding: 12
                        rightPadding: 12
                        text: reasonBox.displayText
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                    }
                }
            }

            LTextField {
                objectName: "refundNote"
                Layout.fillWidth: true
                label: qsTr("Refund Note (optional)")
                maxLines: 3
                onEdited: text => refund.note = text
            }

            LCard {
                objectName: "refundSummary"
                Layout.fillWidth: true
                title: qsTr("Refund Summary")

                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    SummaryRow {
                        objectName: "summaryItems"
                        label: qsTr("Refund Items")
                        value: refund.itemCount
                    }
                    SummaryRow {
                        objectName: "summaryTax"
                        label: qsTr("Tax")
                        value: refund.taxText
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: ResponsiveContext.colors.outlineVariant
                    }
                    SummaryRow {
                        objectName: "summaryAmount"
                        label: qsTr("Refund Amount")
                        value: refund.amountText
                        bold: true
                        valueColour: ResponsiveContext.colors.error
                    }
                }
            }
        }
    }

    footer: Rectangle {
        visible: screen.view === "open"
        implicitHeight: processButton.implicitHeight + 24
        color: ResponsiveContext.colors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: ResponsiveContext.colors.outlineVariant
        }
        LButton {
            id: processButton
            objectName: "processRefundButton"
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            implicitHeight: 48
            fullWidth: true
            color: ResponsiveContext.colors.error
            label: refund.busy ? qsTr("Processing...") : qsTr("Process Refund")
            iconName: "undo"
            isLoading: refund.busy
            enabled: refund.canProcess
            pressAction: () => refund.process(screen)
        }
    }

    LSnackBar {
        id: snack
    }

    // A label at the start and its value at the end.
    component SummaryRow: RowLayout {
        id: summaryRow

        property string label
        property string value
        property bool bold: false
        property color valueColour: ResponsiveContext.colors.onSurface

        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: summaryRow.label
            horizontalAlignment: Text.AlignLeft
            font.weight: summaryRow.bold ? Font.Bold : Font.Normal
        }
        Label {
            objectName: "summaryValue"
            text: summaryRow.value
            color: summaryRow.valueColour
            font.weight: summaryRow.bold ? Font.Bold : Font.DemiBold
        }
    }

    // A bordered minus, value, plus: minus while above 1, plus while below `maximum`.
    component QuantitySpinner: Rectangle {
        id: spinner

        property string name
        property int value: 1
        property int maximum: 1

        signal changed(int value)

        implicitWidth: spinRow.implicitWidth + 8
        implicitHeight: spinRow.implicitHeight + 4
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: ResponsiveContext.colors.outlineVariant

        RowLayout {
            id: spinRow
            anchors.centerIn: parent
            spacing: 4
            LIconButton {
                objectName: "spinnerMinus"
                iconName: "minus"
                iconSize: 18
                label: qsTr("Decrease") + " " + spinner.name
                enabled: spinner.value > 1
                onClicked: spinner.changed(spinner.value - 1)
            }
            Label {
                objectName: "spinnerValue"
                text: spinner.value
                font.weight: Font.DemiBold
            }
            LIconButton {
                objectName: "spinnerPlus"
                iconName: "add"
                iconSize: 18
                label: qsTr("Increase") + " " + spinner.name
                enabled: spinner.value < spinner.maximum
                onClicked: spinner.changed(spinner.value + 1)
            }
        }
    }
}
