import QtQuick
import QtTest
import Ledrova
import Ledrova.Core

WidgetTestCase {
    id: testCase
    name: "Popups"

    property var answer
    property int answers: 0

    Component { id: snackComponent; LSnackBar {} }
    Component { id: sheetComponent; LBottomSheet { title: "Pay"; Rectangle { implicitHeight: 120 } } }
    Component {
        id: pickerComponent
        LDatePickerDialog {
            firstDate: new Date(2026, 11, 10)
            lastDate: new Date(2027, 0, 5)
        }
    }
    SignalSpy { id: picks; signalName: "picked" }

    function init() {
        answer = undefined
        answers = 0
        picks.clear()
    }

    function ask(confirmLabel, destructive) {
        LConfirmDialog.show(testCase, "Delete product", "Delete this product?", confirmLabel ?? "", destructive ?? false)
            .then(result => { answer = result; answers++ })
        let message = null
        tryVerify(() => (message = findItem(windowRoot(), "confirmMessage")) && message.visible)
        // Opened, the dialog has the keyboard (Enter confirms, Escape cancels).
        tryVerify(() => message.activeFocus)
        return message
    }

    function test_confirmAnswers_data() {
        return [
            {tag: "confirm", button: "confirmAccept", expected: true},
            {tag: "cancel", button: "confirmCancel", expected: false},
            {tag: "tap outside", outside: true, expected: false},
            {tag: "back action", key: Qt.Key_Escape, expected: false},
            {tag: "Enter, the default action", key: Qt.Key_Return, expected: true},
        ]
    }

    function test_confirmAnswers(data) {
        // The dialog gives its answer and closes without a word in the log.
        failOnWarning(/ConfirmDialogPopup/)
        ask()
        if (data.button)
            mouseClick(findItem(windowRoot(), data.button))
        else if (data.outside)
            mouseClick(windowRoot(), 2, 2)
        else
            keyClick(data.key)
        tryCompare(testCase, "answers", 1)
        compare(answer, data.expected)
        tryVerify(() => !findItem(windowRoot(), "confirmMessage"))
        compare(answers, 1)
    }

    function test_confirmTexts() {
        compare(ask().text, "Delete this product?")
        const accept = findItem(windowRoot(), "confirmAccept")
        compare(accept.text, "Confirm")
        compare(findItem(windowRoot(), "confirmCancel").text, "Cancel")
        // Labels keep their case, on a dialog with rounded corners.
        compare(accept.font.capitalization, Font.MixedCase)
        compare(accept.contentItem.font.capitalization, Font.MixedCase)
        compare(popupOf(accept).background.radius, 12)
        colorsEqual(accept.contentItem.color, Theme.colors.primary)
        mouseClick(accept)
        tryCompare(testCase, "answers", 1)
        tryVerify(() => !findItem(windowRoot(), "confirmMessage"))

        ask("Remove", true)
        const destructive = findItem(windowRoot(), "confirmAccept")
        compare(destructive.text, "Remove")
        colorsEqual(destructive.contentItem.color, Theme.colors.error)
        mouseClick(findItem(windowRoot(), "confirmCancel"))
        tryCompare(testCase, "answers", 2)
        compare(answer, false)
    }

    // At phone width every text of the dialog stays inside it in both languages, a long word
    // (a shop's domain) included, and the buttons stay inside the window.
    function test_confirmTextsStayInside_data() {
        const shop = "alnoorfamilygrocerystores.ledrova.example"
        return [
            {tag: "English", mirrored: false, title: "Sign in to another shop?", confirmLabel: "Delete and sign in",
                message: "Changes of " + shop + " not sent yet: 12. Signing in to other.ledrova.example deletes "
                    + "them with all local data of " + shop + "."},
            {tag: "Arabic", mirrored: true, title: "تسجيل الدخول إلى متجر آخر؟", confirmLabel: "حذف وتسجيل الدخول",
                message: "تغييرات " + shop + " التي لم تُرسل بعد: 12. تسجيل الدخول إلى other.ledrova.example "
                    + "يحذفها مع كل البيانات المحلية لـ " + shop + "."},
        ]
    }
    function test_confirmTextsStayInside(data) {
        const window = windowRoot()
        window.LayoutMirroring.enabled = data.mirrored
        window.LayoutMirroring.childrenInherit = true
        LConfirmDialog.show(testCase, data.title, data.message, data.confirmLabel, true)
            .then(result => { answer = result; answers++ })
        let message = null
        tryVerify(() => (message = findItem(window, "confirmMessage")) && message.visible)
        // Across and down inside the window, once the opening animation has ended.
        const inside = item => {
            const at = item.mapToItem(window, 0, 0)
            return at.x >= 0 && at.x + item.width <= window.width + 0.5 && at.y >= 0
                && at.y + item.height <= window.height + 0.5
        }
        const parts = [message, findItem(window, "dialogTitle"), findItem(window, "confirmAccept"),
                       findItem(window, "confirmCancel")]
        for (const part of parts)
            tryVerify(() => inside(part), 2000, part.objectName + " inside the window")
        for (const text of parts.slice(0, 2))
            verify(text.contentWidth <= text.width + 0.5, text.objectName + " " + text.contentWidth + " > " + text.width)
        mouseClick(findItem(window, "confirmCancel"))
        tryCompare(testCase, "answers", 1)
        window.LayoutMirroring.enabled = false
    }

    // One snack bar shows at a time: a second one, from anywhere, closes the first.
    function test_aSnackBarReplacesAnother() {
        const first = createTemporaryObject(snackComponent, this)
        const second = createTemporaryObject(snackComponent, this)
        first.show("First", LSnackBar.Info, 60000)
        verify(first.visible)
        second.show("Second", LSnackBar.Info, 60000)
        tryCompare(first, "visible", false)
        verify(second.visible)
        SnackBarHost.dismiss()
        tryCompare(second, "visible", false)
    }

    function test_snackBarShowsAndGoes() {
        const snack = createTemporaryObject(snackComponent, this)
        snack.show("Saved", LSnackBar.Success, 80)
        verify(snack.visible)
        compare(snack.contentItem.text, "Saved")
        colorsEqual(snack.background.color, "#15803D")
        tryCompare(snack, "visible", false)

        snack.show("Sync failed", LSnackBar.Error, 5000)
        colorsEqual(snack.background.color, Theme.colors.error)
        snack.show("Saved again")
        compare(snack.kind, LSnackBar.Info)
        compare(snack.contentItem.text, "Saved again")
    }

    function test_bottomSheetRisesAndClosesOnTapOutside() {
        const sheet = createTemporaryObject(sheetComponent, this)
        sheet.open()
        tryCompare(sheet, "opened", true)
        compare(sheet.y + sheet.height, sheet.parent.height)
        compare(findItem(sheet.contentItem, "sheetTitle").text, "Pay")
        mouseClick(windowRoot(), 2, 2)
        tryCompare(sheet, "visible", false)
    }

    function test_datePickerKeepsToItsBounds() {
        const picker = createTemporaryObject(pickerComponent, this)
        picks.target = picker
        picker.openAt(new Date(2026, 11, 13))
        tryCompare(picker, "opened", true)
        verify(!picker.canGoBack)
        verify(picker.canGoForward)

        picker.choose(new Date(2026, 11, 5))     // before the first day
        compare(picker.selectedDate.getDate(), 13)
        picker.choose(new Date(2026, 11, 20))
        compare(picker.selectedDate.getDate(), 20)

        mouseClick(findItem(picker.header, "nextMonth"))
        compare(picker.shownMonth, 0)
        compare(picker.shownYear, 2027)
        verify(!picker.canGoForward)
        mouseClick(findItem(picker.header, "nextMonth"))
        compare(picker.shownMonth, 0)
        picker.choose(new Date(2027, 0, 6))      // after the last day
        compare(picker.selectedDate.getMonth(), 11)
        picker.choose(new Date(2027, 0, 5))
        compare(picker.selectedDate.getFullYear(), 2027)

        picker.accept()
        compare(picks.count, 1)
        compare(picks.signalArguments[0][0].getDate(), 5)
    }

    function test_datePickerAcceptsOnEnter() {
        const picker = createTemporaryObject(pickerComponent, this)
        picks.target = picker
        picker.openAt(new Date(2026, 11, 20))
        tryCompare(picker, "opened", true)
        keyClick(Qt.Key_Return)
        compare(picks.count, 1)
        compare(picks.signalArguments[0][0].getDate(), 20)
        tryCompare(picker, "visible", false)
    }

    // Days are named buttons; in Arabic the days and the title share the Arabic-Indic
    // digits, and the weekday names are narrow at phone width. The week starts on the
    // language's first day (Saturday in Arabic).
    function test_datePickerDaysAndDigits_data() {
        return [
            {tag: "en", language: "en", title: "December 2026", day: "13", name: "Sunday 13 December 2026", weekday: "Sun"},
            {tag: "ar", language: "ar", title: "ديسمبر ٢٠٢٦", day: "١٣", name: "الأحد ١٣ ديسمبر ٢٠٢٦", weekday: "س"},
        ]
    }

    function test_datePickerDaysAndDigits(data) {
        const picker = createTemporaryObject(pickerComponent, this, {locale: Qt.locale(data.language)})
        picks.target = picker
        picker.openAt(new Date(2026, 11, 10))
        tryCompare(picker, "opened", true)
        compare(findItem(picker.header, "monthTitle").text, data.title)
        let day = null
        tryVerify(() => (day = findDay(picker.contentItem, data.name)))
        compare(day.text, data.day)
        compare(findItem(picker.header, "nextMonth").Accessible.name, "Next month")
        compare(findItem(picker.header, "previousMonth").Accessible.name, "Previous month")
        const weekdays = findItem(picker.contentItem, "weekdays")
        compare(weekdays.contentItem.children[0].text, data.weekday)
        mouseClick(day)
        compare(picker.selectedDate.getDate(), 13)
        picker.accept()
        compare(picks.count, 1)
    }

    function findDay(root, name) {
        if (!root)
            return null
        if (root.objectName === "day" && root.Accessible.name === name)
            return root
        for (let i = 0; i < root.children.length; ++i) {
            const found = findDay(root.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function popupOf(item) {
        for (let at = item; at; at = at.parent) {
            if (at.background && at.background.radius !== undefined && at.contentItem && at.header !== undefined)
                return at
        }
        return null
    }

    function test_datePickerOpensInsideItsBounds() {
        const picker = createTemporaryObject(pickerComponent, this)
        picker.openAt(new Date(2030, 5, 1))
        compare(picker.selectedDate.getFullYear(), 2027)
        compare(picker.selectedDate.getDate(), 5)
        compare(picker.shownMonth, 0)
        picker.close()
    }
}
