import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// Starts a stock take: the proposed reference, the date, what is counted (every product,
// one category or picked products) and notes; Start creates the take and opens its count
// in place of this screen.
Page {
    id: screen

    objectName: "stockTakeCreateScreen"

    title: qsTr("New Stock Take")

    StockTakeCreateController {
        id: form
        onCreated: takeId => {
            SnackBarHost.announce(qsTr("Stock take created successfully"), LSnackBar.Success)
            Router.goNamed("stock-take-count", { id: takeId })
        }
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    header: LAppBar {
        title: qsTr("New Stock Take")
        scrolledUnder: !flick.atYBeginning
    }

    BusyIndicator {
        objectName: "referenceLoading"
        anchors.centerIn: parent
        visible: form.referenceLoading
        running: visible
    }

    Flickable {
        id: flick
        objectName: "stockTakeCreateForm"
        anchors.fill: parent
        visible: !form.referenceLoading
        contentHeight: column.implicitHeight + 2 * ResponsiveContext.contentPadding
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            // Centred, so the same in both directions.
            width: Math.min(parent.width - 2 * ResponsiveContext.contentPadding, 720)
            x: (parent.width - width) / 2
            y: ResponsiveContext.contentPadding
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                LIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "inventory"
                    size: 64
                    color: Qt.alpha(ResponsiveContext.colors.primary, 0.6)
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("New Stock Take")
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: ResponsiveContext.textTheme.titleLarge.size
                    font.weight: Font.Bold
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("Adjust product quantities to match your physical inventory")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
            }

            LTextField {
                id: referenceField
                objectName: "stockTakeReferenceField"
                Layout.fillWidth: true
                label: qsTr("Reference")
                prefixIconName: "tag"
                Binding {
                    target: referenceField.editor
                    property: "text"
                    value: form.reference
                    when: referenceField.editor !== null
                }
                Binding {
                    target: referenceField.editor
                    property: "readOnly"
                    value: true
                    when: referenceField.editor !== null
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Label {
                    text: qsTr("Date")
                    font.pixelSize: Theme.components.input.label.size
                    font.weight: Theme.components.input.label.weight
                }
                ItemDelegate {
                    id: dateCell
                    objectName: "stockTakeDate"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    Accessible.name: qsTr("Date") + ": " + form.dateText
                    onClicked: {
                        datePicker.lastDate = form.pickerLastDate()
                        datePicker.openAt(form.date)
                    }
                    background: Rectangle {
                        radius: Theme.components.input.radius
                        color: Theme.components.input.fill
                        border.width: Theme.components.input.borderWidth
                        border.color: Theme.components.input.borderColor
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        LIcon {
                            name: "calendar"
                            size: 20
                            color: ResponsiveContext.colors.onSurfaceVariant
                        }
                        Label {
                            objectName: "stockTakeDateText"
                            Layout.fillWidth: true
                            text: form.dateText
                            horizontalAlignment: Text.AlignLeft
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Label {
                    text: qsTr("Count Type")
                    font.pixelSize: Theme.components.input.label.size
                    font.weight: Font.DemiBold
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8

                    Repeater {
                        model: [
                            { value: "full", label: ResponsiveContext.l10n.fullInventoryCount },
                            { value: "category", label: ResponsiveContext.l10n.countByCategory },
                            { value: "product", label: ResponsiveContext.l10n.countByProduct }
                        ]
                        LChip {
                            required property var modelData
                            objectName: "scopeChip_" + modelData.value
                            text: modelData.label
                            checked: form.scopeType === modelData.value
                            onClicked: {
                                checked = Qt.binding(() => form.scopeType === modelData.value)
                                form.scopeType = modelData.value
                            }
                        }
                    }
                }
            }

            CategoryChoice {
                visible: form.scopeType === "category"
            }

            ProductPicker {
                visible: form.scopeType === "product"
            }

            LTextField {
                id: notesField
                objectName: "stockTakeNotes"
                Layout.fillWidth: true
                label: qsTr("Notes (optional)")
                prefixIconName: "notes"
                maxLines: 3
            }

            LButton {
                objectName: "startCount"
                Layout.fillWidth: true
                Layout.topMargin: 8
                fullWidth: true
                label: qsTr("Start Count")
                iconName: "play"
                isLoading: form.saving
                pressAction: form.canStart ? () => form.start(notesField.text) : null
            }
        }
    }

    LDatePickerDialog {
        id: datePicker
        objectName: "stockTakeDatePicker"
        firstDate: form.pickerFirstDate
        onPicked: date => form.pickDate(date)
    }

    LSnackBar {
        id: snack
    }

    // The categories of the shared category list (it follows the search typed there).
    component CategoryChoice: ColumnLayout {
        Layout.fillWidth: true
        spacing: 6

        Label {
            text: ResponsiveContext.l10n.category
            font.pixelSize: Theme.components.input.label.size
            font.weight: Theme.components.input.label.weight
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: !form.categories.loaded
            indeterminate: true
        }
        ComboBox {
            id: categoryCombo
            objectName: "stockTakeCategory"
            Layout.fillWidth: true
            visible: form.categories.loaded
            model: form.categories
            textRole: "name"
            valueRole: "id"
            currentIndex: form.categories.indexOfId(form.categoryId)
            displayText: currentIndex < 0 ? "" : currentText
            Accessible.name: ResponsiveContext.l10n.category
            onActivated: index => form.categoryId = currentValue
            // A plain text in place of Material's read-only text field, which has no name.
            contentItem: Label {
                leftPadding: 16
                rightPadding: 16
                text: categoryCombo.displayText
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }

    // Products to count, ticked in a box of their own with its own search.
    component ProductPicker: ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        LTextField {
            objectName: "productPickerSearch"
            Layout.fillWidth: true
            hint: qsTr("Search")
            prefixIconName: "search"
            onEdited: text => form.productSearch = text
        }
        Label {
            objectName: "chosenProductCount"
            visible: form.chosenCount > 0
            text: form.chosenCount + " " + qsTr("Products")
            color: ResponsiveContext.colors.primary
            font.weight: Font.DemiBold
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: !form.productsLoaded
            indeterminate: true
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 250
            visible: form.productsLoaded
            radius: 8
            color: "transparent"
            border.width: 1
            border.color: ResponsiveContext.colors.outlineVariant

            Label {
                objectName: "noProductsFound"
                anchors.centerIn: parent
                visible: productList.count === 0
                text: qsTr("No products found")
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            ListView {
                id: productList
                objectName: "productPickerList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: form.products
                ScrollBar.vertical: ScrollBar {}

                delegate: CheckDelegate {
                    id: row
                    required property var model
                    readonly property string shownName: DisplayName.of(model.name, model.nameAr,
                                                                       ResponsiveContext.isRtl)
                    objectName: "pickProduct_" + model.id
                    width: ListView.view.width
                    topPadding: 4
                    bottomPadding: 4
                    text: shownName
                    Accessible.name: shownName
                    checked: model.chosen
                    onClicked: form.setProductChosen(model.id, checked)
                    contentItem: ColumnLayout {
                        spacing: 0
                        Label {
                            Layout.fillWidth: true
                            text: row.shownName
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: (row.model.code ?? "") !== ""
                            text: row.model.code ?? ""
                            horizontalAlignment: Text.AlignLeft
                            color: ResponsiveContext.colors.onSurfaceVariant
                            font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                        }
                    }
                }
            }
        }
    }
}
