import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// The body of a list screen, under its title bar: the search bar, the chips, and the list
// with its states. While `loading` no state shows; once `loadingShown` (a read longer than
// a glance; by default at once) a shimmer stands in for the rows. A read that failed with
// no rows shows `errorText` with a Retry that emits retryRequested(); no rows shows the
// empty state; else the list. The screen names the parts through `searchBar`, `chips`,
// `empty`, `error` and `list` (objectName, model, delegate, footer, ...).
ColumnLayout {
    id: pane

    property bool searchable: true
    property bool loading: false
    property bool loadingShown: loading
    property string errorText
    // The room between the search bar, each chip row and the list.
    property real gap: 8
    // The list's room at both sides; its rows fill it.
    property real listPadding: 0
    // Pull to refresh; a list that follows its table leaves refreshing false (the pull only
    // confirms), one read on demand binds it and reloads on refreshRequested().
    property bool refreshable: true
    property bool refreshing: false

    readonly property alias searchBar: search
    // The chip rows, one under the other; the area and its gap go while none is shown.
    property alias chips: chipArea.data
    readonly property alias empty: emptyState
    readonly property alias error: errorState
    readonly property alias list: view
    readonly property int count: view.count

    signal searchEdited(string text)
    signal retryRequested()
    signal refreshRequested()
    // The view came within 300 px of its last row: a paged list asks for its next page.
    signal nearEnd()
    // The view came within 300 px of its first row: a paged list that dropped pages above it
    // reads the one before again.
    signal nearStart()

    spacing: 0

    LSearchBar {
        id: search
        visible: pane.searchable
        Layout.fillWidth: true
        Layout.topMargin: pane.gap
        Layout.bottomMargin: pane.gap
        Layout.leftMargin: ResponsiveContext.contentPadding
        Layout.rightMargin: ResponsiveContext.contentPadding
        onSearchChanged: text => pane.searchEdited(text)
    }

    ColumnLayout {
        id: chipArea
        objectName: "listChips"
        Layout.fillWidth: true
        // A layout in a layout fills by default: the list takes the height.
        Layout.fillHeight: false
        // A layout counts only the children set visible: with none, no room and no gap.
        Layout.bottomMargin: implicitHeight > 0 ? pane.gap : 0
        spacing: pane.gap
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        LLoadingShimmer {
            objectName: "listLoading"
            anchors.fill: parent
            anchors.margins: ResponsiveContext.contentPadding
            visible: pane.loadingShown
            type: LLoadingShimmer.List
            itemCount: 6
        }

        LEmptyState {
            id: errorState
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: !pane.loading && pane.count === 0 && pane.errorText !== ""
            iconName: "error"
            title: pane.errorText
            actionLabel: qsTr("Retry", "a failed read")
            action: () => pane.retryRequested()
        }

        LEmptyState {
            id: emptyState
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: !pane.loading && pane.count === 0 && pane.errorText === ""
        }

        ListView {
            id: view
            anchors.fill: parent
            anchors.leftMargin: pane.listPadding
            anchors.rightMargin: pane.listPadding + scrollBar.room
            visible: !pane.loading && pane.count > 0
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: LScrollBar {
                id: scrollBar
                objectName: "listScrollBar"
                view: pane.list
            }
            // Room for the floating add button under the last row.
            footer: Item { height: 88 }

            // The content starts at originY, which moves away from 0 as rows of other heights
            // are laid out; a page that arrives while the view still shows its end asks again.
            function reportNearEnd() {
                if (contentHeight > 0 && contentY + height >= originY + contentHeight - 300)
                    pane.nearEnd()
            }
            function reportNearStart() {
                if (contentHeight > 0 && contentY <= originY + 300)
                    pane.nearStart()
            }
            onContentYChanged: {
                reportNearEnd()
                reportNearStart()
            }
            onOriginYChanged: reportNearStart()
            // Asked after the change settles: a footer whose height follows the loading state
            // would otherwise change again inside its own height's change (a binding loop).
            onContentHeightChanged: Qt.callLater(reportNearEnd)
            onHeightChanged: reportNearEnd()
        }

        LPullToRefresh {
            anchors.fill: view
            visible: pane.refreshable
            target: pane.refreshable ? view : null
            refreshing: pane.refreshing
            onRefreshRequested: pane.refreshRequested()
        }
    }
}
