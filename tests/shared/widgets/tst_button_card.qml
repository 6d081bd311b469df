import QtQuick
import QtTest
import QtQuick.Controls.Material
import Ledrova
import Ledrova.Core

WidgetTestCase {
    name: "ButtonAndCard"

    Component { id: buttonComponent; LButton { label: "Save" } }
    Component {
        id: cardComponent
        LCard {
            width: 300
            Rectangle { objectName: "child"; width: 100; height: 40 }
        }
    }
    Component { id: appBarComponent; LAppBar { width: 390; title: "Products" } }
    Component { id: boxComponent; Item { width: 300; height: 100 } }
    Component { id: mirroredBox; Item { width: 300; height: 100; LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true } }

    function test_loadingShowsOnlyASpinnerAndIgnoresTaps() {
        let presses = 0
        const button = createTemporaryObject(buttonComponent, this,
                                             {isLoading: true, iconName: "add", pressAction: () => presses++})
        const spinner = findItem(button, "spinner")
        verify(spinner.visible)
        compare(spinner.width, 20)
        compare(spinner.height, 20)
        verify(!findItem(button, "buttonLabel").visible)
        verify(!findItem(button, "buttonIcon").visible)
        verify(!button.enabled)
        mouseClick(button)
        compare(presses, 0)
        // Named by its label, and saying it is busy.
        compare(button.Accessible.name, "Save")
        compare(button.Accessible.description, "Loading")

        button.isLoading = false
        verify(findItem(button, "buttonIcon").visible)
        verify(!spinner.visible)
        mouseClick(button)
        compare(presses, 1)
    }

    function test_noActionDisables() {
        const button = createTemporaryObject(buttonComponent, this)
        verify(!button.enabled)
        button.pressAction = () => {}
        verify(button.enabled)
    }

    // A Latin title stays at the start in Arabic: on the right.
    function test_cardTitleMirrors() {
        const box = createTemporaryObject(mirroredBox, this)
        const card = createTemporaryObject(cardComponent, box, {title: "Totals"})
        const title = findItem(card, "cardTitle")
        compare(title.effectiveHorizontalAlignment, Text.AlignRight)
        compare(card.Accessible.name, "Totals")
    }

    function test_colours_data() {
        return [
            {tag: "primary with the error colour", variant: LButton.Primary, color: Theme.colors.error,
             background: Theme.colors.error, label: "white", border: 0},
            {tag: "outlined with the error colour", variant: LButton.Outlined, color: Theme.colors.error,
             background: "transparent", label: Theme.colors.error, border: 1},
            {tag: "plain primary", variant: LButton.Primary, color: "transparent",
             background: Theme.components.filledButton.background, label: Theme.components.filledButton.foreground, border: 0},
            {tag: "plain outlined", variant: LButton.Outlined, color: "transparent",
             background: "transparent", label: Theme.colors.onSurface, border: 1},
        ]
    }

    function test_colours(data) {
        const button = createTemporaryObject(buttonComponent, this,
                                             {variant: data.variant, color: data.color, pressAction: () => {}})
        const background = findItem(button, "buttonBackground")
        colorsEqual(background.color, data.background, "background")
        colorsEqual(findItem(button, "buttonLabel").color, data.label, "label")
        compare(background.border.width, data.border)
        if (data.border > 0 && data.color !== "transparent")
            colorsEqual(background.border.color, data.color, "border")
    }

    function test_fullWidth() {
        const box = createTemporaryObject(boxComponent, this)
        const natural = createTemporaryObject(buttonComponent, box, {pressAction: () => {}})
        verify(natural.width < 300)
        const full = createTemporaryObject(buttonComponent, box, {fullWidth: true, pressAction: () => {}})
        compare(full.width, 300)
    }

    function test_cardWithoutTitleOrTap() {
        const card = createTemporaryObject(cardComponent, this)
        const child = findItem(card, "child")
        verify(!findItem(card, "cardTitle").visible)
        verify(!findItem(card, "cardRipple").visible)
        waitForRendering(card)
        const at = child.mapToItem(card, 0, 0)
        compare(at.x, 16)
        compare(at.y, 16)
        compare(card.height, 40 + 32)
    }

    function test_cardWithTitleAndTap() {
        let taps = 0
        const card = createTemporaryObject(cardComponent, this, {title: "Totals", tapAction: () => taps++})
        const title = findItem(card, "cardTitle")
        verify(title.visible)
        waitForRendering(card)
        const titleAt = title.mapToItem(card, 0, 0)
        compare(titleAt.y, 16)
        compare(findItem(card, "child").mapToItem(card, 0, 0).y, 16 + title.height + 12)
        verify(findItem(card, "cardRipple").visible)
        mouseClick(card)
        compare(taps, 1)
    }

    // Surface-coloured and flat, the title in the text colour; back only when the router can go back.
    function test_appBar() {
        const bar = createTemporaryObject(appBarComponent, this)
        colorsEqual(bar.background.color, Theme.colors.surface)
        colorsEqual(findItem(bar, "appBarTitle").color, Theme.colors.onSurface)
        compare(bar.Material.elevation, 0)
        verify(!Router.canPop())
        verify(!findItem(bar, "appBarBack").visible)
        verify(Router.push("/login"))
        verify(findItem(bar, "appBarBack").visible)
        compare(findItem(bar, "appBarBack").Accessible.name, "Back")
        mouseClick(findItem(bar, "appBarBack"))
        verify(!Router.canPop())
        verify(!findItem(bar, "appBarBack").visible)
    }
}
