import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The active brands, filtered by the shared search text, with add, edit and delete. The
// list follows the table.
Page {
    id: screen

    objectName: "brandListScreen"

    readonly property var brands: BrandList.list

    title: qsTr("Brands")

    BrandEditor {
        id: deleter
        onDeleted: snack.show(qsTr("Brand deleted"), LSnackBar.Success)
    }

    header: LAppBar {
        title: qsTr("Brands")
        scrolledUnder: !pane.list.atYBeginning
    }

    LListPane {
        id: pane
        anchors.fill: parent
        searchBar.objectName: "brandSearch"
        onSearchEdited: text => BrandList.search = text
        loading: !screen.brands.loaded

        empty.objectName: "brandsEmpty"
        empty.iconName: "brand"
        empty.title: qsTr("No brands found")
        empty.actionLabel: qsTr("Add Brand")
        empty.action: () => sheet.openFor("", "", "")

        list.objectName: "brandList"
        list.model: screen.brands
        list.delegate: LSwipeToDeleteRow {
            id: tile

            required property var model
            readonly property string brandId: model.id
            readonly property string name: model.name
            readonly property string nameAr: model.nameAr ?? ""
            readonly property string title: DisplayName.of(name, nameAr, ResponsiveContext.isRtl)

            objectName: "brandTile_" + brandId
            width: ListView.view.width
            padding: 0
            Accessible.name: title
            onClicked: sheet.openFor(brandId, name, nameAr)
            onDeleteRequested: {
                swipe.close()
                deleter.deleteBrand(screen, brandId)
            }

            contentItem: RowLayout {
                spacing: 16

                LIcon {
                    Layout.leftMargin: ResponsiveContext.contentPadding
                    name: "brand"
                    size: 22
                    color: ResponsiveContext.colors.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 10
                    Layout.bottomMargin: 10
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: tile.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                        font.pixelSize: ResponsiveContext.textTheme.bodyLarge.size
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !ResponsiveContext.isRtl && DisplayName.hasArabic(tile.nameAr)
                        text: tile.nameAr
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                        color: ResponsiveContext.colors.onSurfaceVariant
                        font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                    }
                    RecordRefusal {
                        Layout.fillWidth: true
                        entityType: "brand"
                        recordId: tile.brandId
                        settles: true
                    }
                }
                LIconButton {
                    objectName: "editBrand"
                    iconName: "edit"
                    label: qsTr("Edit")
                    onClicked: tile.clicked()
                }
                LIconButton {
                    objectName: "deleteBrand"
                    Layout.rightMargin: 8
                    iconName: "delete"
                    label: qsTr("Delete")
                    iconColor: ResponsiveContext.colors.error
                    onClicked: deleter.deleteBrand(screen, tile.brandId)
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: ResponsiveContext.colors.outlineVariant
            }
        }
    }

    LFloatingButton {
        objectName: "addBrandButton"
        label: qsTr("Add Brand")
        onClicked: sheet.openFor("", "", "")
    }

    BrandFormSheet {
        id: sheet
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    LSnackBar {
        id: snack
    }
}
