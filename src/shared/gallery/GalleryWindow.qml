import Ledrova

// The component gallery in a window of its own (`ledrova --gallery`).
AppWindow {
    title: "ledrova gallery"

    GalleryPage {
        anchors.fill: parent
    }
}
