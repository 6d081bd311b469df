import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A row of filter chips over a list, from a chip table ({"value", "label", "colour"}, "View
// All" first with value "" and no colour: the theme's primary), flicked sideways when wider
// than the screen. Each chip is named `namePrefix` + its value ("all" for View All); a tap
// reports chosen(value), also for the chip already chosen.
LSideScroller {
    id: row

    property var chips: []
    property string selectedValue
    property string namePrefix: "statusChip_"
    // One colour for every chip, in place of each chip's own.
    property var tone

    signal chosen(string value)

    Layout.leftMargin: ResponsiveContext.contentPadding
    Layout.rightMargin: ResponsiveContext.contentPadding

    Repeater {
        model: row.chips
        LFilterChip {
            required property var modelData
            objectName: row.namePrefix + (modelData.value || "all")
            text: modelData.label
            tone: row.tone ?? modelData.colour ?? ResponsiveContext.colors.primary
            selected: row.selectedValue === modelData.value
            onClicked: row.chosen(modelData.value)
        }
    }
}
