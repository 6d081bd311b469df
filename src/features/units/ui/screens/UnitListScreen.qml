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
        scrolledUnder: !(tabs.currentIndex === 0 ? unitPane : conversionPane).list.atYBeginning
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

            LListPane {
                id: unitPane
                searchBar.objectName: "unitSearch"
                onSearchEdited: text => UnitLists.units.search = text
                loading: !screen.units.loaded

                empty.objectName: "unitsEmpty"
                empty.iconName: "ruler"
                empty.title: qsTr("No units found")
                empty.actionLabel: qsTr("Add Unit")
                empty.action: () => screen.editUnit("", "", "", "")

                list.objectName: "unitList"
                list.model: screen.units
                list.delegate: UnitTile {
                    required property var model

                    width: ListView.view.width
                    unitId: model.id
                    displayName: DisplayName.of(model.name, model.nameAr, ResponsiveContext.isRtl)
                    shortName: model.shortName ?? ""
                    onEditRequested: screen.editUnit(model.id, model.name, model.nameAr ?? "",
                                                     model.shortName ?? "")
                    onRemoveRequested: deleter.deleteUnit(screen, model.id)
                }
            }

            LListPane {
                id: conversionPane
                searchable: false
                loading: !screen.conversions.loaded

                empty.objectName: "conversionsEmpty"
                empty.iconName: "swap"
                empty.title: qsTr("Unit Conversions")
                empty.subtitle: qsTr("Allow selling in alternative units")

                list.objectName: "conversionList"
                list.model: screen.conversions
                list.delegate: UnitConversionTile {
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
        }
    }

    LFloatingButton {
        objectName: "addUnitButton"
        label: qsTr("Add")
        onClicked: tabs.currentIndex === 0 ? screen.editUnit("", "", "", "") : screen.addConversion()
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
