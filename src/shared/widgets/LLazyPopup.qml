import QtQuick

// A sheet or dialog a screen carries but makes only when it is first opened, so the screen
// builds without it (its `sourceComponent`); once made it stays.
Loader {
    active: false

    // The popup, made now when it was not yet.
    function made() {
        active = true
        return item
    }
}
