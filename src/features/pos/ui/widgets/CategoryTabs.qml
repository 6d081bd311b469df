import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The category filter of the sales screen: a row of the top-level categories and, while the
// chosen one has children, a smaller row of those, each led by "All". The selection lives in
// the catalogue; every tap empties its search text and emits chosen().
ColumnLayout {
    id: tabs

    signal chosen()

    spacing: 8

    PosCategoryTabs {
        id: selection
    }

    BusyIndicator {
        objectName: "categoriesLoading"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 24
        Layout.preferredHeight: 24
        visible: selection.loading
        running: visible
    }

    ChipRow {
        objectName: "categoryChips"
        visible: !selection.loading && !selection.failed
        chips: selection.categories
        allSelected: selection.allSelected
        onTapped: id => { selection.chooseCategory(id); tabs.chosen() }
    }

    ChipRow {
        objectName: "subcategoryChips"
        visible: selection.subcategories.length > 0
        small: true
        chips: selection.subcategories
        allSelected: selection.allSubcategoriesSelected
        onTapped: id => { selection.chooseSubcategory(id); tabs.chosen() }
    }

    // "All" and one chip per category, scrolling sideways; a tap reports the chip's id ("" for All).
    component ChipRow: ListView {
        id: row

        property var chips: []
        property bool allSelected: false
        property bool small: false

        signal tapped(string id)

        Layout.fillWidth: true
        Layout.preferredHeight: small ? 26 : 32
        orientation: ListView.Horizontal
        spacing: 8
        leftMargin: 12
        rightMargin: 12
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: chips
        // Inside an inline component, Qt 6.4 makes no component of a bare item: each is wrapped.
        header: Component {
            Item {
                width: allChip.width + row.spacing
                height: allChip.height

                PosChip {
                    id: allChip
                    objectName: row.objectName + "_all"
                    text: qsTr("All", "category chip")
                    small: row.small
                    selected: row.allSelected
                    onClicked: row.tapped("")
                }
            }
        }
        delegate: Component {
            PosChip {
                required property var modelData
                objectName: row.objectName + "_" + modelData.id
                text: DisplayName.of(modelData.name, modelData.nameAr, ResponsiveContext.isRtl)
                small: row.small
                selected: modelData.selected
                onClicked: row.tapped(modelData.id)
            }
        }
    }

    // A pill-shaped choice without a tick: filled and semi-bold while selected.
    component PosChip: AbstractButton {
        id: chip

        property bool selected: false
        property bool small: false

        leftPadding: small ? 10 : 14
        rightPadding: leftPadding
        topPadding: small ? 4 : 6
        bottomPadding: topPadding
        font.pixelSize: small ? Theme.textTheme.labelSmall.size : Theme.textTheme.labelLarge.size
        font.weight: selected ? Font.DemiBold : Font.Normal
        Accessible.name: text
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: selected
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        contentItem: Label {
            text: chip.text
            font: chip.font
            color: chip.selected ? Theme.colors.primary : Theme.colors.onSurface
        }

        background: Rectangle {
            implicitHeight: chip.small ? 26 : 32
            radius: height / 2
            color: chip.selected ? Theme.components.chip.selectedColor : Theme.components.chip.background
            border.width: chip.visualFocus ? 2 : (chip.selected ? 0 : 1)
            border.color: chip.visualFocus ? Theme.colors.primary : Theme.colors.outlineVariant
        }
    }
}
