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
        scrolledUnder: !list.atYBeginning
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LSearchBar {
            objectName: "brandSearch"
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.leftMargin: ResponsiveContext.contentPadding
            Layout.rightMargin: ResponsiveContext.contentPadding
            onSearchChanged: text => BrandList.search = text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            LLoadingShimmer {
                anchors.fill: parent
                anchors.margins: ResponsiveContext.contentPadding
                visible: !screen.brands.loaded
                type: LLoadingShimmer.List
                itemCount: 6
            }

            LEmptyState {
                objectName: "brandsEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: screen.brands.loaded && screen.brands.count === 0
                iconName: "brand"
                title: qsTr("No brands found")
                actionLabel: qsTr("Add Brand")
                action: () => sheet.openFor("", "", "")
            }

            ListView {
                id: list
                objectName: "brandList"
                anchors.fill: parent
                visible: screen.brands.loaded && screen.brands.count > 0
                clip: true
                model: screen.brands
                boundsBehavior: Flickable.DragOverBounds
                ScrollBar.vertical: ScrollBar {}
                footer: Item { height: 88 }

                delegate: LSwipeToDeleteRow {
                    id: tile

                    required property var model
                    readonly property string brandId: model.id
                    readonly property string name: model.name
                    readonly property var nameAr: model.nameAr
                    readonly property bool hasArabicName: nameAr !== null && nameAr !== undefined
                    readonly property string title: ResponsiveContext.isRtl && hasArabicName ? nameAr : name

                    objectName: "brandTile_" + brandId
                    width: ListView.view.width
                    padding: 0
                    Accessible.name: title
                    onClicked: sheet.openFor(brandId, name, hasArabicName ? nameAr : "")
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
                                visible: !ResponsiveContext.isRtl && tile.hasArabicName && tile.nameAr !== ""
                                text: tile.hasArabicName ? tile.nameAr : ""
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                                color: ResponsiveContext.colors.onSurfaceVariant
                                font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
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

            // The list follows the table: a pull only confirms.
            LPullToRefresh {
                anchors.fill: list
                target: list
                refreshing: false
            }
        }
    }

    RoundButton {
        objectName: "addBrandButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        background: Rectangle {
            radius: 16
            color: ResponsiveContext.colors.primary
        }
        Accessible.name: qsTr("Add Brand")
        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        onClicked: sheet.openFor("", "", "")

        contentItem: Item {
            LIcon {
                anchors.centerIn: parent
                name: "add"
                color: ResponsiveContext.colors.onPrimary
            }
        }
    }

    BrandFormSheet {
        id: sheet
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    LSnackBar {
        id: snack
    }
}
