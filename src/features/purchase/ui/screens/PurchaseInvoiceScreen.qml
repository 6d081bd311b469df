import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The invoice one purchase order makes: the order, its lines with their tax, the totals, the
// amount paid up front and the accounting entry it books; "Create Invoice" asks, books under
// the processing flag and closes the screen with the voucher's id, or tells the failure and
// keeps everything as typed.
Page {
    id: screen

    objectName: "purchaseInvoiceScreen"

    property string recordId

    title: ResponsiveContext.l10n.purchaseInvoice

    PurchaseInvoiceController {
        id: invoice
        orderId: screen.recordId
        onCreated: voucherId => {
            // Shown where the user lands.
            SnackBarHost.announce(qsTr("Purchase invoice created successfully"), LSnackBar.Success)
            Router.pop(voucherId)
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: screen.title
    }

    LLoadingShimmer {
        objectName: "invoiceLoading"
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        visible: invoice.status === FutureState.Loading
        type: LLoadingShimmer.List
        itemCount: 6
    }

    LEmptyState {
        objectName: "invoiceError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: invoice.status === FutureState.Failed
        iconName: "error"
        title: qsTr("Error")
        subtitle: invoice.errorText
        actionLabel: qsTr("Retry", "a failed read")
        action: () => invoice.retry()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: invoice.status === FutureState.Ready

        Flickable {
            id: list
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                x: ResponsiveContext.contentPadding
                y: ResponsiveContext.contentPadding
                width: list.width - 2 * ResponsiveContext.contentPadding
                spacing: 16

                Rectangle {
                    objectName: "invoiceHeader"
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight + 32
                    radius: 12
                    color: Qt.alpha("#3B82F6", 0.1)
                    border.color: Qt.alpha("#3B82F6", 0.3)

                    RowLayout {
                        id: headerRow
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 12
                        LIcon {
                            name: "receipt"
                            size: 28
                            color: "#3B82F6"
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Label {
                                Layout.fillWidth: true
                                text: ResponsiveContext.l10n.purchaseInvoice
                                horizontalAlignment: Text.AlignLeft
                                font.weight: Font.Bold
                                font.pixelSize: Theme.textTheme.titleMedium.size
                                color: "#3B82F6"
                            }
                            Label {
                                Layout.fillWidth: true
                                text: ResponsiveContext.l10n.purchaseInvoiceDesc
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.WordWrap
                                font.pixelSize: Theme.textTheme.bodySmall.size
                                color: Theme.colors.onSurfaceVariant
                            }
                        }
                        Label {
                            text: "PI"
                            color: "white"
                            font.weight: Font.Bold
                            leftPadding: 10
                            rightPadding: 10
                            topPadding: 4
                            bottomPadding: 4
                            background: Rectangle {
                                radius: 8
                                color: "#3B82F6"
                            }
                        }
                    }
                }

                LCard {
                    objectName: "orderDetailsCard"
                    Layout.fillWidth: true
                    title: ResponsiveContext.l10n.purchaseOrderDetails

                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        LInfoRow {
                            objectName: "infoNumber"
                            iconName: "tag"
                            label: ResponsiveContext.l10n.poNumber
                            value: invoice.poNumberText
                        }
                        LInfoRow {
                            objectName: "infoSupplier"
                            iconName: "building"
                            label: ResponsiveContext.l10n.supplier
                            value: invoice.supplierText
                        }
                        LInfoRow {
                            objectName: "infoDate"
                            iconName: "calendar"
                            label: ResponsiveContext.l10n.orderDate
                            value: invoice.dateText
                        }
                        LInfoRow {
                            objectName: "infoItems"
                            iconName: "inventory"
                            label: ResponsiveContext.l10n.items(invoice.itemCount)
                            value: String(invoice.itemCount)
                        }
                    }
                }

                LCard {
                    objectName: "invoiceItemsCard"
                    Layout.fillWidth: true
                    title: ResponsiveContext.l10n.orderItems + " (" + invoice.itemCount + ")"

                    ColumnLayout {
                        width: parent.width
                        spacing: 8

                        ItemRow {
                            bold: true
                            product: ResponsiveContext.l10n.productName
                            quantity: ResponsiveContext.l10n.quantity
                            price: ResponsiveContext.l10n.price
                            total: ResponsiveContext.l10n.total
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Theme.colors.outlineVariant
                        }
                        Repeater {
                            model: invoice.lines
                            ColumnLayout {
                                id: line
                                required property var modelData
                                required property int index
                                objectName: "invoiceLine_" + index
                                Layout.fillWidth: true
                                spacing: 4

                                Rectangle {
                                    visible: line.index > 0
                                    Layout.fillWidth: true
                                    implicitHeight: 1
                                    color: Qt.alpha(Theme.colors.outlineVariant, 0.6)
                                }
                                ItemRow {
                                    product: line.modelData.productName
                                    quantity: line.modelData.quantityText
                                    price: line.modelData.priceText
                                    total: line.modelData.totalText
                                }
                                Label {
                                    objectName: "lineTax"
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: line.modelData.taxText
                                    horizontalAlignment: Text.AlignLeft
                                    font.pixelSize: Theme.textTheme.bodySmall.size
                                    color: Theme.colors.onSurfaceVariant
                                }
                            }
                        }
                    }
                }

                InvoiceSummaryCard {
                    Layout.fillWidth: true
                    itemCount: invoice.itemCount
                    subtotalText: invoice.subtotalText
                    taxTotalText: invoice.taxTotalText
                    hasTax: invoice.hasTax
                    grandTotalText: invoice.grandTotalText
                }

                LCard {
                    objectName: "paymentCard"
                    Layout.fillWidth: true
                    title: ResponsiveContext.l10n.payment

                    ColumnLayout {
                        width: parent.width
                        spacing: 10
                        Label {
                            Layout.fillWidth: true
                            text: ResponsiveContext.l10n.paidAmountHint
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.textTheme.bodySmall.size
                            color: Theme.colors.onSurfaceVariant
                        }
                        LTextField {
                            objectName: "paidAmountField"
                            Layout.fillWidth: true
                            label: ResponsiveContext.l10n.paidAmount
                            prefixIconName: "money"
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            controller: invoice.paidAmount
                            errorText: NumberCheck.amountError(text)
                        }
                    }
                }

                LCard {
                    objectName: "entryPreviewCard"
                    Layout.fillWidth: true
                    title: ResponsiveContext.l10n.accountingEntryPreview

                    ColumnLayout {
                        width: parent.width
                        spacing: 8

                        EntryRow {
                            header: true
                            label: ResponsiveContext.l10n.accountName
                            debit: ResponsiveContext.l10n.debit
                            credit: ResponsiveContext.l10n.credit
                        }
                        Repeater {
                            model: invoice.entryRows
                            ColumnLayout {
                                id: entry
                                required property var modelData
                                objectName: "entry_" + modelData.name
                                Layout.fillWidth: true
                                spacing: 8

                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: entry.modelData.total ? 2 : 1
                                    color: entry.modelData.total ? Theme.colors.outline : Theme.colors.outlineVariant
                                }
                                EntryRow {
                                    bold: entry.modelData.total
                                    label: ResponsiveContext.l10n[entry.modelData.name]
                                    debit: entry.modelData.debitText
                                    credit: entry.modelData.creditText
                                    debitColour: entry.modelData.debitShown ? entry.modelData.debitColour
                                                                            : Qt.alpha(Theme.colors.onSurface, 0.4)
                                    creditColour: entry.modelData.creditShown ? entry.modelData.creditColour
                                                                              : Qt.alpha(Theme.colors.onSurface, 0.4)
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "invoiceBottomBar"
            Layout.fillWidth: true
            implicitHeight: bottomRow.implicitHeight + 2 * ResponsiveContext.contentPadding
            color: Theme.colors.surface

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.colors.outlineVariant
            }

            RowLayout {
                id: bottomRow
                anchors.fill: parent
                anchors.margins: ResponsiveContext.contentPadding
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: ResponsiveContext.l10n.grandTotal
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: Theme.textTheme.bodySmall.size
                        color: Theme.colors.onSurfaceVariant
                    }
                    Label {
                        objectName: "bottomGrandTotal"
                        Layout.fillWidth: true
                        text: invoice.grandTotalText
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: Theme.textTheme.titleLarge.size
                        font.weight: Font.Bold
                        color: Theme.colors.primary
                    }
                }
                LButton {
                    objectName: "createInvoiceButton"
                    label: invoice.processing ? ResponsiveContext.l10n.processing : ResponsiveContext.l10n.createInvoice
                    iconName: "receipt"
                    isLoading: invoice.processing
                    pressAction: () => invoice.create(screen)
                }
            }
        }
    }

    LSnackBar {
        id: snack
    }

    // The lines' columns in the ratio 3 : 1 : 2 : 2: the product, the quantity centred, the
    // price and the total at the end.
    component ItemRow: RowLayout {
        id: itemRow

        property string product
        property string quantity
        property string price
        property string total
        property bool bold: false

        Layout.fillWidth: true
        spacing: 8

        Label {
            objectName: "productCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            text: itemRow.product
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.weight: itemRow.bold ? Font.Bold : Font.Normal
            opacity: itemRow.bold ? 0.7 : 1
        }
        Label {
            objectName: "quantityCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: itemRow.quantity
            horizontalAlignment: Text.AlignHCenter
            font.weight: itemRow.bold ? Font.Bold : Font.Normal
            opacity: itemRow.bold ? 0.7 : 1
        }
        Label {
            objectName: "priceCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: itemRow.price
            horizontalAlignment: Text.AlignRight
            font.weight: itemRow.bold ? Font.Bold : Font.Normal
            opacity: itemRow.bold ? 0.7 : 1
        }
        Label {
            objectName: "totalCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: itemRow.total
            horizontalAlignment: Text.AlignRight
            font.weight: itemRow.bold ? Font.Bold : Font.DemiBold
            opacity: itemRow.bold ? 0.7 : 1
        }
    }

    // The entry's columns in the ratio 3 : 2 : 2: the account, the debit and the credit.
    component EntryRow: RowLayout {
        id: entryRow

        property string label
        property string debit
        property string credit
        property color debitColour: Theme.colors.onSurface
        property color creditColour: Theme.colors.onSurface
        property bool header: false
        property bool bold: false

        Layout.fillWidth: true
        spacing: 8

        Label {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            text: entryRow.label
            horizontalAlignment: Text.AlignLeft
            font.weight: entryRow.header || entryRow.bold ? Font.Bold : Font.Normal
            opacity: entryRow.header ? 0.7 : 1
        }
        Label {
            objectName: "debitCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: entryRow.debit
            horizontalAlignment: Text.AlignRight
            color: entryRow.header ? Theme.colors.onSurface : entryRow.debitColour
            font.weight: entryRow.header ? Font.Bold : Font.DemiBold
            opacity: entryRow.header ? 0.7 : 1
        }
        Label {
            objectName: "creditCell"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: entryRow.credit
            horizontalAlignment: Text.AlignRight
            color: entryRow.header ? Theme.colors.onSurface : entryRow.creditColour
            font.weight: entryRow.header ? Font.Bold : Font.DemiBold
            opacity: entryRow.header ? 0.7 : 1
        }
    }
}
