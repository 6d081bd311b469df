import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// A card of products needing attention: an icon and the title, a count pill when products
// are listed, then one row per product with its pill at the end (pillText and pillTone of
// the row). Shimmering rows while the first list loads; a check mark when none is listed.
DashboardCard {
    id: card

    property var figure: null
    property string iconName
    property color tone
    property color darkTone
    property string countSuffix
    property var pillText: row => ""
    property var pillTone: row => tone
    property var pillTextColor: row => tone

    readonly property bool failed: !!figure && figure.status === FutureState.Failed
    readonly property bool loading: !!figure && !failed && !figure.hasValue
    readonly property var rows: !!figure && figure.hasValue && !failed ? figure.value : []

    titleGap: 12
    titleIcon: iconName
    titleIconTone: tone

    headerEnd: DashboardPill {
        objectName: "alertCount"
        visible: card.rows.length > 0
        tone: card.tone
        textColor: card.darkTone
        tint: 0.15
        text: card.rows.length + card.countSuffix
    }

    LLoadingShimmer {
        Layout.fillWidth: true
        visible: card.loading
        itemCount: 3
        shapeHeight: 40
    }
    Column {
        objectName: "alertEmpty"
        Layout.alignment: Qt.AlignHCenter
        visible: !card.loading && card.rows.length === 0
        spacing: 6

        LIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !card.failed
            name: "checkCircle"
            size: 32
            color: "#66BB6A"
        }
        Label {
            text: qsTr("No data available")
            color: ResponsiveContext.colors.onSurfaceVariant
        }
    }
    Repeater {
        model: card.rows

        RowLayout {
            required property var modelData
            objectName: "alertRow:" + modelData.id
            Layout.fillWidth: true
            Layout.bottomMargin: 8
            spacing: 8

            Label {
                objectName: "alertName"
                Layout.fillWidth: true
                text: DisplayName.of(modelData.name, modelData.nameAr, ResponsiveContext.isRtl)
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
            DashboardPill {
                objectName: "alertPill"
                tone: card.pillTone(modelData)
                textColor: card.pillTextColor(modelData)
                text: card.pillText(modelData)
            }
        }
    }
}
