import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Starting quantities for many products at once: every active product with its stored
// quantity and a field for the new one; Save All stores every quantity typed. Typed
// quantities are kept until they are saved, also after a failed save.
Page {
    id: screen

    objectName: "openingInventoryScreen"

    title: qsTr("Opening Inventory")

    OpeningInventoryController {
        id: inventory
        onSaved: snack.show(qsTr("Quantities saved successfully"), LSnackBar.Success)
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: SearchTitleBar {
        screenTitle: qsTr("Opening Inventory")
        scrolledUnder: !pane.list.atYBeginning
        onSearchEdited: text => inventory.search = text
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 960)
        spacing: 8

        Rectangle {
            objectName: "openingInventoryInfo"
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: ResponsiveContext.contentPadding
            Layout.rightMargin: ResponsiveContext.contentPadding
            implicitHeight: infoRow.implicitHeight + 24
            radius: 12
            color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)

            RowLayout {
                id: infoRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12

                LIcon {
                    name: "info"
                    size: 22
                    color: ResponsiveContext.colors.primary
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Set initial product quantities for first-time setup")
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }

        LListPane {
            id: pane
            Layout.fillWidth: true
            Layout.fillHeight: true
            searchable: false
            loading: !inventory.loaded
            refreshable: false
            listPadding: ResponsiveContext.contentPadding

            empty.objectName: "openingInventoryEmpty"
            empty.iconName: "inventory"
            empty.title: qsTr("No data available")

            list.objectName: "openingInventoryList"
            list.spacing: 6
            list.model: inventory.products
            list.footer: Item { height: 16 }
            list.delegate: Rectangle {
                id: card

                required property var model
                readonly property string productId: model.id
                readonly property string title: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)

                objectName: "inventoryCard_" + productId
                width: ListView.view.width
                implicitHeight: cardRow.implicitHeight + 20
                radius: 12
                color: model.pending ? Qt.alpha("#2196F3", 0.03) : "transparent"
                border.width: model.pending ? 1.5 : 1
                border.color: model.pending ? "#42A5F5" : ResponsiveContext.colors.outlineVariant

                RowLayout {
                    id: cardRow
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 12
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Label {
                            Layout.fillWidth: true
                            text: card.title
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                            font.bold: true
                        }
                        Label {
                            objectName: "inventoryStock"
                            Layout.fillWidth: true
                            text: qsTr("Current Stock") + ": " + card.model.stockText
                            horizontalAlignment: Text.AlignLeft
                            color: ResponsiveContext.colors.onSurfaceVariant
                            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        }
                    }
                    TextField {
                        id: quantityField
                        objectName: "inventoryQuantity"
                        Layout.preferredWidth: 90
                        Layout.preferredHeight: 40
                        topPadding: 0
                        bottomPadding: 0
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.bold: true
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        // Quantities are real: digits (Western or Arabic) and one decimal point.
                        validator: RegularExpressionValidator { regularExpression: /[0-9٠-٩۰-۹]*[.٫]?[0-9٠-٩۰-۹]*/ }
                        placeholderText: qsTr("Enter quantity")
                        Accessible.name: placeholderText + ", " + card.title
                        background: Rectangle {
                            radius: 8
                            color: "transparent"
                            border.width: quantityField.activeFocus ? 2 : 1
                            border.color: quantityField.activeFocus ? ResponsiveContext.colors.primary
                                                                    : ResponsiveContext.colors.outline
                        }
                        Component.onCompleted: text = card.model.startText
                        onTextEdited: inventory.quantityTyped(card.productId, text)
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "openingInventorySaveBar"
            Layout.fillWidth: true
            Layout.leftMargin: ResponsiveContext.contentPadding
            Layout.rightMargin: ResponsiveContext.contentPadding
            Layout.bottomMargin: 12
            visible: inventory.pendingCount > 0
            spacing: 6

            Label {
                objectName: "pendingCount"
                text: inventory.pendingCount + " " + qsTr("Products")
                color: ResponsiveContext.colors.onSurfaceVariant
                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
            }
            LButton {
                objectName: "saveAllButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                fullWidth: true
                label: qsTr("Save All")
                iconName: "save"
                isLoading: inventory.saving
                pressAction: () => inventory.saveAll()
            }
        }
    }

    LSnackBar {
        id: snack
    }
}
