import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The table of a bulk product grid (QuickEntryGrid or QuickEditGrid): a header row over
// one row per product, scrolling both ways, each cell sending its edits to the grid. The
// grid lays the columns out from the end side in Arabic; the table stands at the start.
Item {
    id: view

    property var grid
    // What a screen reader calls the table and its header row.
    property string accessibleName
    // A "+" beside each choice cell that asks for a new category, brand or unit.
    property bool offersQuickCreate: false
    readonly property alias table: table
    readonly property real rowHeight: 52

    signal quickCreateRequested(string kind, int row)

    // Columns shown as plain text.
    property var readOnlyKeys: []
    readonly property color amber: "#F59E0B"

    function openPicker(row) {
        datePicker.row = row
        datePicker.openAt(view.grid.pickerInitialDate(row))
    }

    HorizontalHeaderView {
        id: header
        objectName: "gridHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        width: table.width
        height: 48
        syncView: table
        clip: true
        // Cells take their own taps; the view selects nothing.
        pointerNavigationEnabled: false
        Accessible.name: view.accessibleName
        // The view's own tap handler sits on its content item.
        Component.onCompleted: contentItem.Accessible.name = Qt.binding(() => view.accessibleName)

        delegate: Rectangle {
            implicitHeight: 48
            color: Theme.colors.chipBackground

            // Two lines where one is too narrow ("Product Code / Barcode").
            Label {
                objectName: "gridHeaderLabel"
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                text: model.display ?? ""
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 2
                font.pixelSize: 13
                lineHeight: 0.9
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                font.weight: Font.DemiBold
                color: Theme.colors.onSurfaceVariant
            }
        }
    }

    TableView {
        id: table
        objectName: "gridTable"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, view.grid ? view.grid.gridWidth : 0)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        pointerNavigationEnabled: false
        Accessible.name: view.accessibleName
        Component.onCompleted: contentItem.Accessible.name = Qt.binding(() => view.accessibleName)
        model: view.grid ? view.grid : null
        columnWidthProvider: column => view.grid ? view.grid.columnWidth(column) : 0
        rowHeightProvider: () => view.rowHeight
        ScrollBar.horizontal: ScrollBar {}
        ScrollBar.vertical: ScrollBar {}

        // In Arabic the first columns stand at the right end: the view starts there.
        function showStart() {
            if (ResponsiveContext.isRtl)
                contentX = Math.max(0, contentWidth - width)
        }
        onContentWidthChanged: showStart()
        onWidthChanged: showStart()

        delegate: Rectangle {
            id: cell

            required property int row
            required property int column
            required property string display
            required property string key
            required property int rowNumber
            required property int choiceIndex
            required property bool hasDate
            required property bool rowDirty
            required property string change

            readonly property string label: view.grid.columnLabel(column)
            readonly property string cellName: label + " " + rowNumber

            implicitHeight: view.rowHeight
            color: rowDirty ? Qt.alpha(view.amber, 0.12)
                            : (row % 2 === 1 ? Qt.alpha(Theme.colors.onSurface, 0.04) : "transparent")

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.colors.divider
            }

            Loader {
                anchors.fill: parent
                anchors.margins: 4
                sourceComponent: {
                    if (view.readOnlyKeys.indexOf(cell.key) >= 0)
                        return readOnlyCell
                    switch (cell.key) {
                    case "#": return numberCell
                    case "actions": return actionsCell
                    case "marker": return markerCell
                    case "category":
                    case "brand":
                    case "unit": return choiceCell
                    case "expiryDate": return dateCell
                    case "": return null
                    default: return textCell
                    }
                }
            }

            Component {
                id: numberCell
                Label {
                    text: cell.rowNumber
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.colors.onSurfaceVariant
                }
            }

            Component {
                id: readOnlyCell
                Label {
                    text: cell.display
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    leftPadding: 4
                    rightPadding: 4
                    color: Theme.colors.onSurface
                }
            }

            Component {
                id: actionsCell
                LIconButton {
                    objectName: "removeRow_" + cell.rowNumber
                    iconName: "delete"
                    label: qsTr("Delete") + " " + cell.rowNumber
                    iconColor: Theme.colors.error
                    enabled: view.grid.rowTotal > 1
                    onClicked: view.grid.deleteRow(cell.row)
                }
            }

            Component {
                id: markerCell
                Item {
                    LIcon {
                        anchors.centerIn: parent
                        visible: cell.rowDirty
                        name: "edit"
                        size: 18
                        color: view.amber

                        HoverHandler { id: markerHover }
                        ToolTip.visible: markerHover.hovered
                        ToolTip.text: qsTr("Edit") + ": " + cell.display
                    }
                }
            }

            Component {
                id: textCell
                RowLayout {
                    spacing: 2

                    TextField {
                        id: field
                        objectName: "cell_" + cell.key + "_" + cell.rowNumber
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        topPadding: 4
                        bottomPadding: 4
                        leftPadding: 6
                        rightPadding: 6
                        text: cell.display
                        placeholderText: {
                            switch (cell.key) {
                            case "name": return qsTr("Product Name")
                            case "nameAr": return qsTr("Product Name (Arabic)")
                            case "code": return "—"
                            case "sellingPrice":
                            case "purchasePrice": return "0.00"
                            default: return "0"
                            }
                        }
                        // The Arabic name is written right to left in either language.
                        horizontalAlignment: cell.key === "nameAr" ? TextInput.AlignRight : TextInput.AlignLeft
                        inputMethodHints: (cell.key === "name" || cell.key === "nameAr" || cell.key === "code")
                                          ? Qt.ImhNone : Qt.ImhFormattedNumbersOnly
                        selectByMouse: true
                        Accessible.name: cell.cellName
                        background: Rectangle {
                            radius: 6
                            color: field.activeFocus ? Theme.colors.surface : "transparent"
                            border.width: field.activeFocus ? 2 : 1
                            border.color: field.activeFocus ? Theme.colors.primary : Theme.colors.outlineVariant
                        }
                        onTextEdited: {
                            const kept = view.grid.setText(cell.row, cell.column, text)
                            if (kept !== text)
                                text = Qt.binding(() => cell.display)
                        }
                        // "Next": on to the cell after this one.
                        Keys.onReturnPressed: nextItemInFocusChain().forceActiveFocus()
                    }
                    Label {
                        visible: cell.change !== ""
                        text: cell.change
                        padding: 3
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: StatusColors.resolve(cell.change.startsWith("+") ? "#16A34A" : "#DC2626",
                                                    Theme.brightness).foreground
                        background: Rectangle {
                            radius: 4
                            color: StatusColors.resolve(cell.change.startsWith("+") ? "#16A34A" : "#DC2626",
                                                        Theme.brightness).background
                        }
                    }
                }
            }

            Component {
                id: choiceCell
                RowLayout {
                    spacing: 0

                    GridChoiceBox {
                        id: choice
                        objectName: "cell_" + cell.key + "_" + cell.rowNumber
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        model: cell.key === "category" ? view.grid.categoryOptions
                               : cell.key === "brand" ? view.grid.brandOptions : view.grid.unitOptions
                        currentIndex: cell.choiceIndex
                        Accessible.name: cell.cellName
                        onActivated: index => view.grid.setChoice(cell.row, cell.column, model[index].id)
                    }
                    LIconButton {
                        visible: view.offersQuickCreate
                        objectName: "quickCreate_" + cell.key + "_" + cell.rowNumber
                        Layout.preferredWidth: 32
                        iconName: "add"
                        iconSize: 18
                        label: qsTr("Add") + " " + cell.label
                        onClicked: view.quickCreateRequested(cell.key, cell.row)
                    }
                }
            }

            Component {
                id: dateCell
                AbstractButton {
                    id: dateBox
                    objectName: "cell_expiryDate_" + cell.rowNumber
                    Accessible.name: cell.cellName + ": " + (cell.hasDate ? cell.display : qsTr("No Expiry"))
                    onClicked: view.openPicker(cell.row)
                    background: Rectangle {
                        radius: 6
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.outlineVariant
                    }
                    contentItem: RowLayout {
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            leftPadding: 6
                            rightPadding: 6
                            text: cell.hasDate ? cell.display : qsTr("No Expiry")
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            color: cell.hasDate ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
                            opacity: cell.hasDate ? 1 : 0.7
                            font.pixelSize: 13
                        }
                        LIcon {
                            visible: !cell.hasDate
                            name: "calendar"
                            size: 16
                            color: Theme.colors.onSurfaceVariant
                        }
                        LIconButton {
                            visible: cell.hasDate
                            objectName: "clearDate_" + cell.rowNumber
                            Layout.preferredWidth: 28
                            iconName: "close"
                            iconSize: 16
                            iconColor: Theme.colors.error
                            label: qsTr("Clear") + " " + cell.label
                            onClicked: view.grid.clearDate(cell.row)
                        }
                    }
                }
            }
        }
    }

    LDatePickerDialog {
        id: datePicker

        property int row: -1

        firstDate: view.grid ? view.grid.pickerFirstDate : new Date()
        lastDate: view.grid ? view.grid.pickerLastDate : new Date()
        onPicked: date => view.grid.setDate(row, date)
    }
}
