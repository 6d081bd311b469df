import QtQuick
import QtTest
import Ledrova
import Ledrova.Core

WidgetTestCase {
    name: "Gestures"

    Component { id: chipComponent; LChip { text: "Paid" } }
    Component { id: rowComponent; LSwipeToDeleteRow { width: 300; text: "Row" } }
    Component {
        id: listComponent
        ListView {
            id: list
            width: 300
            height: 300
            model: 20
            boundsBehavior: Flickable.DragOverBounds
            delegate: Rectangle { width: 300; height: 40 }
            property alias pull: pull
            LPullToRefresh { id: pull; anchors.fill: parent; target: list }
        }
    }
    Component { id: mirroredBox; Item { width: 300; height: 60; LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true } }
    SignalSpy { id: spy }

    function init() {
        spy.target = null
        spy.clear()
    }

    function test_chipTogglesAndRemoves() {
        const chip = createTemporaryObject(chipComponent, this, {removable: true})
        verify(!chip.checked)
        verify(!findItem(chip, "chipCheck").visible)
        mouseClick(chip, 10, chip.height / 2)
        verify(chip.checked)
        verify(findItem(chip, "chipCheck").visible)
        spy.signalName = "removed"
        spy.target = chip
        mouseClick(findItem(chip, "chipRemove"))
        compare(spy.count, 1)
        compare(findItem(chip, "chipRemove").Accessible.name, "Remove Paid")
    }

    // The remove button's narrow side is the end: the right in English, the left in Arabic.
    function test_chipPaddingFollowsTheDirection() {
        const chip = createTemporaryObject(chipComponent, this, {removable: true})
        compare(chip.leftPadding, 12)
        compare(chip.rightPadding, 4)
        const mirrored = createTemporaryObject(chipComponent, createTemporaryObject(mirroredBox, this), {removable: true})
        compare(mirrored.leftPadding, 4)
        compare(mirrored.rightPadding, 12)
    }

    function test_swipeTowardsTheStartAsksToDelete_data() {
        return [{tag: "left to right", mirrored: false}, {tag: "right to left", mirrored: true}]
    }

    function test_swipeTowardsTheStartAsksToDelete(data) {
        const parentItem = data.mirrored ? createTemporaryObject(mirroredBox, this) : this
        const row = createTemporaryObject(rowComponent, parentItem)
        spy.signalName = "deleteRequested"
        spy.target = row
        waitForRendering(row)
        // No colour of its own: the card or page under it shows.
        verify(!row.background.color || row.background.color.a === 0)
        const from = data.mirrored ? 20 : 280
        mouseDrag(row, from, row.height / 2, data.mirrored ? 270 : -270, 0)
        tryCompare(spy, "count", 1)
        row.swipe.close()
    }

    function test_pullPastThresholdRefreshes() {
        const list = createTemporaryObject(listComponent, this)
        spy.signalName = "refreshRequested"
        spy.target = list.pull
        waitForRendering(list)
        mouseDrag(list, 150, 20, 0, 40)
        compare(spy.count, 0)
        tryCompare(list, "verticalOvershoot", 0)
        mousePress(list, 150, 20)
        for (let y = 30; y <= 260; y += 10)
            mouseMove(list, 150, y)
        verify(list.pull.armed)
        mouseRelease(list, 150, 260)
        compare(spy.count, 1)
        verify(!list.pull.armed)
    }
}
