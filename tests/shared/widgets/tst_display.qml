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
}
