import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The unit register: the active units (filtered by the shared search text) and every
// conversion, in two tabs, with the unit and conversion sheets and the deletes. The lists
// follow the tables.
Page {
    id: screen

    objectName: "unitListScreen"

    readonly property var units: UnitLists.units.list
    readonly property var conversions: UnitLists.conversions

    function editUnit(id, name, nameAr, shortName) {
        unitSheet.openFor(id, name, nameAr, shortName)
    }

    function addConversion() {
        const choices = UnitLists.conversionChoices(ResponsiveContext.isRtl)
        if (choices.length === 0)
            snack.show(qsTr("No units found"), LSnackBar.Error)
        else
            conversionSheet.openWith(choices)
    }

    title: qsTr("Units")

    UnitEditor {
        id: deleter
        onUnitDeleted: snack.show(qsTr("Unit deleted"), LSnackBar.Success)
        onConversionDeleted: snack.show(qsTr("Unit conversion deleted"), LSnackBar.Success)
    }

    header: LAppBar {
        title: qsTr("Units")
        scrolledUnder: tabs.currentIndex === 0 ? !unitList.atYBeginning : !conversionList.atYBeginning
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        LTabBar {
            id: tabs
            objectName: "unitTabs"
            Layout.fillWidth: true

            LTabButton {
                objectName: "unitsTab"
                text: qsTr("Units")
            }
            LTabButton {
                objectName: "conversionsTab"
                text: qsTr("Unit Conversions")
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            ColumnLayout {
                spacing: 0

                LSearchBar {
                    objectName: "unitSearch"
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    Layout.leftMargin: ResponsiveContext.contentPadding
                    Layout.rightMargin: ResponsiveContext.contentPadding
                    onSearchChanged: text => UnitLists.units.search = text
                }

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    LLoadingShimmer {
                        anchors.fill: parent
                        anchors.margins: ResponsiveContext.contentPadding
                        visible: !screen.units.loaded
                        type: LLoadingShimmer.List
                        itemCount: 6
                    }

                    LEmptyState {
                        objectName: "unitsEmpty"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 32, 420)
                        visible: screen.units.loaded && screen.units.count === 0
                        iconName: "ruler"
                        title: qsTr("No units found")
                        actionLabel: qsTr("Add Unit")
                        action: () => screen.editUnit("", "", "", "")
                    }

                    ListView {
                        id: unitList
                        objectName: "unitList"
                        anchors.fill: parent
                        visible: screen.units.loaded && screen.units.count > 0
                        clip: true
                        model: screen.units
                        boundsBehavior: Flickable.DragOverBounds
                        ScrollBar.vertical: ScrollBar {}
                        footer: Item { height: 88 }

                        delegate: UnitTile {
                            required property var model
                            readonly property bool hasArabicName: model.nameAr !== null && model.nameAr !== undefined

                            width: ListView.view.width
                            unitId: model.id
                            displayName: ResponsiveContext.isRtl && hasArabicName ? model.nameAr : model.name
                            shortName: model.shortName ?? ""
                            onEditRequested: screen.editUnit(model.id, model.name, model.nameAr ?? "",
                                                             model.shortName ?? "")
                            onRemoveRequested: deleter.deleteUnit(screen, model.id)
                        }
                    }

                    // The list follows the table: a pull only confirms.
                    LPullToRefresh {
                        anchors.fill: unitList
                        target: unitList
                        refreshing: false
                    }
                }
            }

            Item {
                LLoadingShimmer {
                    anchors.fill: parent
                    anchors.margins: ResponsiveContext.contentPadding
                    visible: !screen.conversions.loaded
                    type: LLoadingShimmer.List
                    itemCount: 6
                }

                LEmptyState {
                    objectName: "conversionsEmpty"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: screen.conversions.loaded && screen.conversions.count === 0
                    iconName: "swap"
                    title: qsTr("Unit Conversions")
                    subtitle: qsTr("Allow selling in alternative units")
                }

                ListView {
                    id: conversionList
                    objectName: "conversionList"
                    anchors.fill: parent
                    visible: screen.conversions.loaded && screen.conversions.count > 0
                    clip: true
                    model: screen.conversions
                    boundsBehavior: Flickable.DragOverBounds
                    ScrollBar.vertical: ScrollBar {}
                    footer: Item { height: 88 }

                    delegate: UnitConversionTile {
                        required property var model

                        width: ListView.view.width
                        conversionKey: String(model.id)
                        // unitsRevision: names follow renames and the search text.
                        title: UnitLists.unitsRevision, UnitLists.unitName(model.fromUnitId, ResponsiveContext.isRtl)
                               + "  ->  " + UnitLists.unitName(model.toUnitId, ResponsiveContext.isRtl)
                        factorText: Formatters.plainNumber(model.conversionFactor)
                        onRemoveRequested: deleter.deleteConversion(screen, model.id)
                    }
                }

                LPullToRefresh {
                    anchors.fill: conversionList
                    target: conversionList
                    refreshing: false
                }
            }
        }
    }

    RoundButton {
        objectName: "addUnitButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        width: 56
        height: 56
        background: Rectangle {
            radius: 16
            color: ResponsiveContext.colors.primary
        }
        Accessible.name: qsTr("Add")
        ToolTip.text: Accessible.name
        ToolTip.visible: hovered
        onClicked: tabs.currentIndex === 0 ? screen.editUnit("", "", "", "") : screen.addConversion()

        contentItem: Item {
            LIcon {
                anchors.centerIn: parent
                name: "add"
                color: ResponsiveContext.colors.onPrimary
            }
        }
    }

    UnitFormSheet {
        id: unitSheet
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    UnitConversionSheet {
        id: conversionSheet
        onSaved: snack.show(qsTr("Unit conversion saved"), LSnackBar.Success)
        onFailed: message => snack.show(message, LSnackBar.Error)
    }

    LSnackBar {
        id: snack
    }
}
