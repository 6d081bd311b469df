import QtQuick
import QtTest
import Ledrova
import Ledrova.Core

WidgetTestCase {
    name: "Display"

    Component { id: badgeComponent; LStatusBadge { label: "Draft" } }
    Component { id: emptyComponent; LEmptyState { width: 360; title: "No orders" } }
    Component { id: shimmerComponent; LLoadingShimmer { width: 320 } }
    Component { id: amountComponent; LAmountText {} }
    Component { id: signalSpyComponent; SignalSpy {} }
    Component {
        id: iconBoxComponent
        Rectangle {
            property alias icon: boxIcon
            width: 48
            height: 48
            color: "white"
            LayoutMirroring.childrenInherit: true
            LIcon { id: boxIcon; size: 48 }
        }
    }
    Component {
        id: paneComponent
        LListPane {
            property bool chipShown: false
            width: 390
            height: 600
            empty.title: "No orders"
            list.delegate: Rectangle { width: 100; height: 40 }
            chips: Rectangle { objectName: "chipRow"; visible: chipShown; implicitHeight: 32 }
        }
    }

    function cleanup() { ThemeModeNotifier.setMode(ThemeModeNotifier.Light) }

    function test_badgeColours_data() {
        return [
            {tag: "draft, dark", status: LStatusBadge.Draft, dark: true, background: "#374151", foreground: "#D1D5DB"},
            {tag: "draft, light", status: LStatusBadge.Draft, dark: false},
            {tag: "failed is red like cancelled", status: LStatusBadge.Failed, dark: false, sameAs: LStatusBadge.Cancelled},
            {tag: "synced is blue like approved", status: LStatusBadge.Synced, dark: true, sameAs: LStatusBadge.Approved},
        ]
    }

    function test_badgeColours(data) {
        ThemeModeNotifier.setMode(data.dark ? ThemeModeNotifier.Dark : ThemeModeNotifier.Light)
        const badge = createTemporaryObject(badgeComponent, this, {status: data.status})
        const expected = StatusColors.resolve(badge.baseColors[data.sameAs ?? data.status], Theme.brightness)
        colorsEqual(findItem(badge, "badgeBackground").color, data.background ?? expected.background, "background")
        colorsEqual(findItem(badge, "badgeLabel").color, data.foreground ?? expected.foreground, "text")
        compare(findItem(badge, "badgeLabel").font.pixelSize, 11)
        compare(findItem(badge, "badgeBackground").radius, findItem(badge, "badgeBackground").height / 2)
    }

    function test_emptyStateButtonNeedsLabelAndAction() {
        let actions = 0
        const labelOnly = createTemporaryObject(emptyComponent, this, {actionLabel: "Add"})
        verify(!findItem(labelOnly, "emptyAction").visible)
        verify(!findItem(labelOnly, "emptySubtitle").visible)
        const both = createTemporaryObject(emptyComponent, this,
                                           {actionLabel: "Add", action: () => actions++, subtitle: "Start here"})
        const button = findItem(both, "emptyAction")
        verify(button.visible)
        verify(findItem(both, "emptySubtitle").visible)
        waitForRendering(both)
        mouseClick(button)
        compare(actions, 1)
    }

    function test_listPaneShowsOneState_data() {
        return [
            {tag: "loading", loading: true, errorText: "", rows: 0, shown: "listLoading"},
            {tag: "loading hides the old rows", loading: true, errorText: "", rows: 3, shown: "listLoading"},
            {tag: "loading for less than a glance shows nothing", loading: true, loadingShown: false,
                errorText: "", rows: 0, shown: ""},
            {tag: "failed with no rows", loading: false, errorText: "Error: disk", rows: 0, shown: "error"},
            {tag: "failed with rows keeps them", loading: false, errorText: "Error: disk", rows: 3, shown: "list"},
            {tag: "no rows", loading: false, errorText: "", rows: 0, shown: "empty"},
            {tag: "rows", loading: false, errorText: "", rows: 3, shown: "list"},
        ]
    }

    function test_listPaneShowsOneState(data) {
        const properties = {loading: data.loading, errorText: data.errorText}
        if (data.loadingShown !== undefined)
            properties.loadingShown = data.loadingShown
        const pane = createTemporaryObject(paneComponent, this, properties)
        pane.list.model = data.rows
        const parts = {listLoading: findItem(pane, "listLoading"), error: pane.error, empty: pane.empty, list: pane.list}
        for (const name in parts)
            compare(parts[name].visible, name === data.shown, name)
        if (data.shown === "error")
            compare(findItem(pane.error, "emptyTitle").text, data.errorText)
    }

    function test_listPaneRetryAndSearch() {
        const pane = createTemporaryObject(paneComponent, this, {errorText: "Error: disk"})
        const retries = createTemporaryObject(signalSpyComponent, this, {target: pane, signalName: "retryRequested"})
        waitForRendering(pane)
        mouseClick(findItem(pane.error, "emptyAction"))
        compare(retries.count, 1)
        const searches = createTemporaryObject(signalSpyComponent, this, {target: pane, signalName: "searchEdited"})
        pane.searchBar.clear()
        compare(searches.count, 1)
        compare(searches.signalArguments[0][0], "")
    }

    // The chip area and its gap take no room while no chip row is shown.
    function test_listPaneChipArea() {
        const pane = createTemporaryObject(paneComponent, this, {loading: false})
        pane.list.model = 3
        waitForRendering(pane)
        const chips = findItem(pane, "listChips")
        const listTop = () => pane.list.mapToItem(pane, 0, 0).y
        compare(chips.height, 0)
        const withoutChips = listTop()
        compare(withoutChips, pane.searchBar.y + pane.searchBar.height + pane.gap)
        pane.chipShown = true
        tryCompare(chips, "height", 32)
        tryVerify(() => listTop() === withoutChips + 32 + pane.gap, 1000, "list under the shown chip row")
    }

    // Rows that overflow leave room for the scroll bar at their end side (the left in
    // Arabic, where the amounts end); rows that fit keep the whole width.
    function test_listPaneScrollBarBesideTheRows_data() {
        return [
            {tag: "left to right, overflowing", mirrored: false, rows: 40, room: true},
            {tag: "right to left, overflowing", mirrored: true, rows: 40, room: true},
            {tag: "right to left, fitting", mirrored: true, rows: 3, room: false},
        ]
    }
    function test_listPaneScrollBarBesideTheRows(data) {
        const pane = createTemporaryObject(paneComponent, this, {loading: false})
        pane.LayoutMirroring.enabled = data.mirrored
        pane.LayoutMirroring.childrenInherit = true
        pane.list.model = data.rows
        waitForRendering(pane)
        const bar = findItem(pane, "listScrollBar")
        const list = pane.list.mapToItem(pane, 0, 0)
        if (!data.room) {
            compare(pane.list.width, pane.width)
            return
        }
        verify(bar.size < 1)
        verify(bar.width > 0)
        compare(pane.list.width, pane.width - bar.width)
        const barX = bar.mapToItem(pane, 0, 0).x
        if (data.mirrored)
            compare(barX + bar.width, list.x)
        else
            compare(barX, list.x + pane.list.width)
    }

    function test_shimmerShapes_data() {
        return [
            {tag: "list of six", type: LLoadingShimmer.List, name: "shimmerRow", count: 6},
            {tag: "grid of eight", type: LLoadingShimmer.Grid, count: 8, itemCount: 8, name: "shimmerTile"},
            {tag: "card ignores the count", type: LLoadingShimmer.Card, name: "shimmerCard", count: 1, itemCount: 5},
        ]
    }

    function test_shimmerShapes(data) {
        const shimmer = createTemporaryObject(shimmerComponent, this, {type: data.type, itemCount: data.itemCount ?? 6})
        waitForRendering(shimmer)
        const found = []
        const collect = item => {
            if (item.objectName === data.name)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(shimmer)
        compare(found.length, data.count)
        if (data.type === LLoadingShimmer.Card) {
            compare(found[0].height, 160)
            compare(found[0].width, 320)
        } else if (data.type === LLoadingShimmer.Grid) {
            compare(found[0].width, (320 - 12) / 2)
            fuzzyCompare(found[0].width / found[0].height, 0.85, 0.001)
            compare(found[1].x - found[0].x, found[0].width + 12)
        } else {
            compare(found[1].y - found[0].y, 0.7 * 72 + 12)
        }
    }

    function test_amountIsWholeAndGrouped() {
        const amount = createTemporaryObject(amountComponent, this, {amount: 1234.5})
        compare(amount.amountText, "1,235")
        compare(amount.text, "\u200E1,235")
        amount.amount = -0.5
        compare(amount.amountText, "-1")
        compare(amount.font.pixelSize, Theme.textTheme.bodyMedium.size)
    }

    // Where a chevron drawn in the box points, read from the pixels of its middle rows:
    // ink on one side only points there; ink on both sides is the downward chevron.
    function chevronDirection(box) {
        const image = grabImage(box)
        const middle = box.width / 2
        let left = 0
        let right = 0
        for (let y = middle - 1; y <= middle + 1; ++y) {
            for (let x = 0; x < box.width; ++x) {
                if (image.pixel(x, y).r < 0.5) {
                    if (x < middle)
                        ++left
                    else
                        ++right
                }
            }
        }
        return left && right ? "down" : left ? "left" : right ? "right" : "none"
    }

    // An arrow along the reading points to the line's end (left in Arabic), and the icon
    // drawn follows every change of its name, also where the mirroring turns it round.
    function test_iconPointsAlongTheReading_data() {
        return [{tag: "left to right", mirrored: false, end: "right"},
                {tag: "right to left", mirrored: true, end: "left"}]
    }
    function test_iconPointsAlongTheReading(data) {
        const box = createTemporaryObject(iconBoxComponent, this)
        box.LayoutMirroring.enabled = data.mirrored
        for (const [name, expected] of [["chevronEnd", data.end], ["chevronDown", "down"], ["chevronEnd", data.end]]) {
            box.icon.name = name
            wait(50)
            compare(chevronDirection(box), expected, name)
        }
    }

    // Icons that leave the window and come back, as in a sheet closed and opened again, draw
    // again each time, with the name given while they were away.
    function test_iconsDrawAgainAfterLeavingTheWindow() {
        const holder = createTemporaryQmlObject("import QtQuick; Item {}", this)
        const boxes = [0, 1, 2, 3].map(i => createTemporaryObject(iconBoxComponent, holder, {x: 60 * i}))
        for (const [round, expected] of ["right", "down", "right", "down"].entries()) {
            waitForRendering(boxes[0])
            holder.parent = null
            wait(20) // a frame without them
            for (const box of boxes)
                box.icon.name = expected === "down" ? "chevronDown" : "chevronEnd"
            holder.parent = this
            waitForRendering(boxes[0])
            for (const box of boxes)
                compare(chevronDirection(box), expected, "round " + round)
        }
    }
}
