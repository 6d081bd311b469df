import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shop's currencies in three tabs: the searched list with the rate of each, a converter
// between two currencies and the rate history of one. Only adding a currency is stored and
// sent to the server; edits, rate changes and removals last until the next pull or restart.
Page {
    id: screen

    objectName: "currencyScreen"

    title: qsTr("Currency")

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    header: ColumnLayout {
        spacing: 0
        LAppBar {
            Layout.fillWidth: true
            title: qsTr("Currency")
        }
        LTabBar {
            id: tabs
            objectName: "currencyTabs"
            Layout.fillWidth: true
            LTabButton {
                objectName: "currenciesTab"
                text: qsTr("Currencies")
            }
            LTabButton {
                objectName: "converterTab"
                text: qsTr("Converter")
            }
            LTabButton {
                objectName: "historyTab"
                text: qsTr("History")
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        // The list
        ColumnLayout {
            spacing: 0

            LSearchBar {
                objectName: "currencySearch"
                Layout.fillWidth: true
                Layout.margins: ResponsiveContext.contentPadding
                Layout.bottomMargin: 8
                onSearchChanged: text => CurrencyController.searchText = text
            }
            LEmptyState {
                objectName: "noCurrencies"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: CurrencyController.currencies.length === 0
                iconName: "currencyExchange"
                title: qsTr("No currencies found")
            }
            ListView {
                objectName: "currencyList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: CurrencyController.currencies.length > 0
                clip: true
                spacing: 8
                bottomMargin: 88
                model: CurrencyController.currencies
                delegate: CurrencyCard {
                    required property var modelData
                    currency: modelData
                    x: ResponsiveContext.contentPadding
                    width: ListView.view.width - 2 * ResponsiveContext.contentPadding
                    onEditRequested: sheet.edit(currency)
                    onRateRequested: rateDialog.edit(currency)
                    onDeleteRequested: {
                        const id = currency.id
                        LConfirmDialog.show(screen, qsTr("Delete"), qsTr("Delete %1?").arg(currency.code), "", true)
                            .then(confirmed => { if (confirmed) CurrencyController.remove(id) })
                    }
                }
            }
        }

        CurrencyConverterTab {}

        CurrencyHistoryTab {}
    }

    LFloatingButton {
        objectName: "addCurrencyButton"
        label: qsTr("Add Currency")
        onClicked: sheet.edit(null)
    }

    CurrencyFormSheet {
        id: sheet
    }

    CurrencyRateDialog {
        id: rateDialog
    }
}
