import QtQuick

// The product's logo, drawn from its SVG at the size it is shown.
Image {
    source: "qrc:/images/ledrova_logo.svg"
    sourceSize.width: width * 2
    sourceSize.height: height * 2
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.ignored: true
}
