import QtQuick
import QtTest
import Ledrova
import Ledrova.Core

WidgetTestCase {
    name: "Fields"

    Component { id: controllerComponent; TextController {} }
    Component { id: fieldComponent; LTextField { width: 300 } }
    Component {
        id: boundErrorComponent
        LTextField {
            width: 300
            errorText: /^[0-9]*$/.test(controller.text) ? "" : "Not a number: " + controller.text
        }
    }
    Component { id: searchComponent; LSearchBar { width: 300 } }
    SignalSpy { id: searches; signalName: "searchChanged" }
    SignalSpy { id: edits; signalName: "edited" }
    SignalSpy { id: controllerChanges; signalName: "textChanged" }

    function init() {
        searches.clear()
        edits.clear()
        controllerChanges.clear()
    }

    function editorOf(field) { return findItem(field, "fieldEditor") }

    function test_fieldMirrorsTheCallersController() {
        const controller = createTemporaryObject(controllerComponent, this)
        const field = createTemporaryObject(fieldComponent, this, {controller: controller})
        controller.text = "10"
        compare(editorOf(field).text, "10")

        controllerChanges.target = controller
        editorOf(field).forceActiveFocus()
        editorOf(field).cursorPosition = 2
        keyClick(Qt.Key_5)
        compare(controller.text, "105")
        keyClick(Qt.Key_0)
        compare(controller.text, "1050")
        compare(field.text, "1050")
        // One change per keystroke: nothing echoed back.
        compare(controllerChanges.count, 2)

        const other = createTemporaryObject(controllerComponent, this, {text: "7"})
        field.controller = other
        compare(editorOf(field).text, "7")
        keyClick(Qt.Key_1)
        compare(other.text, "71")
        compare(controller.text, "1050")
    }

    function test_fieldWorksAlone() {
        const field = createTemporaryObject(fieldComponent, this, {label: "Name", hint: "Type here"})
        edits.target = field
        compare(editorOf(field).placeholderText, "Type here")
        compare(editorOf(field).Accessible.name, "Name")
        compare(editorOf(createTemporaryObject(fieldComponent, this, {hint: "Type here"})).Accessible.name, "Type here")
        editorOf(field).forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        compare(field.text, "ab")
        compare(edits.count, 2)
        compare(edits.signalArguments[1][0], "ab")
    }

    function test_fieldValidation() {
        const field = createTemporaryObject(fieldComponent, this,
                                            {validate: text => text.length < 3 ? "Too short" : null})
        verify(!field.runValidation())
        compare(findItem(field, "fieldError").text, "Too short")
        verify(findItem(field, "fieldError").visible)
        editorOf(field).forceActiveFocus()
        keyClick("a"); keyClick("b"); keyClick("c")
        verify(field.runValidation())
        verify(!findItem(field, "fieldError").visible)
    }

    // An error the caller binds (a controller's refusal of the text) stays bound while the
    // user goes on typing: the field has no rule of its own to clear it with.
    function test_fieldKeepsTheCallersError() {
        const controller = createTemporaryObject(controllerComponent, this)
        const field = createTemporaryObject(boundErrorComponent, this, {controller: controller})
        editorOf(field).forceActiveFocus()
        keyClick("1"); keyClick("2"); keyClick("a")
        compare(findItem(field, "fieldError").text, "Not a number: 12a")
        keyClick("b")
        compare(findItem(field, "fieldError").text, "Not a number: 12ab")
        verify(findItem(field, "fieldError").visible)
        verify(field.runValidation() === false)
        keyClick(Qt.Key_Backspace); keyClick(Qt.Key_Backspace)
        verify(!findItem(field, "fieldError").visible)
    }

    function test_multiLineFieldIsATextArea() {
        const area = editorOf(createTemporaryObject(fieldComponent, this, {maxLines: 3}))
        const line = editorOf(createTemporaryObject(fieldComponent, this))
        compare(area.echoMode, undefined)
        verify(line.echoMode !== undefined)
        verify(area.height > 1.5 * line.height)
    }

    function test_searchCallsOnceAfterTypingStops() {
        const bar = createTemporaryObject(searchComponent, this, {debounceMs: 60})
        searches.target = bar
        bar.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_C)
        compare(searches.count, 0)
        searches.wait(2000)
        compare(searches.count, 1)
        compare(searches.signalArguments[0][0], "abc")
    }

    function test_searchWaits300msByDefault() {
        compare(createTemporaryObject(searchComponent, this).debounceMs, 300)
    }

    function test_clearCallsAtOnceAndAgainAfterTheDelay() {
        const bar = createTemporaryObject(searchComponent, this, {debounceMs: 60})
        searches.target = bar
        bar.forceActiveFocus()
        keyClick("a"); keyClick("b")
        searches.wait(2000)
        const clearButton = findItem(bar, "searchClear")
        verify(clearButton.visible)
        compare(clearButton.Accessible.name, "Clear search")
        compare(bar.Accessible.name, "Search")
        searches.clear()
        mouseClick(clearButton)
        compare(searches.count, 1)
        compare(searches.signalArguments[0][0], "")
        verify(!clearButton.visible)
        tryCompare(searches, "count", 2)
        compare(searches.signalArguments[1][0], "")
    }

    function test_searchHintFollowsTheLanguage() {
        const bar = createTemporaryObject(searchComponent, this)
        compare(bar.placeholderText, "Search")
        LocaleNotifier.setLocale("ar")
        compare(bar.placeholderText, "بحث")
        LocaleNotifier.setLocale("en")
        compare(bar.placeholderText, "Search")
        bar.hint = "Find a product"
        compare(bar.placeholderText, "Find a product")
    }

    function test_searchMirrorsTheController() {
        const controller = createTemporaryObject(controllerComponent, this, {text: "milk"})
        const bar = createTemporaryObject(searchComponent, this, {controller: controller, debounceMs: 60})
        compare(bar.text, "milk")
        verify(findItem(bar, "searchClear").visible)
        mouseClick(findItem(bar, "searchClear"))
        compare(controller.text, "")
    }
}
