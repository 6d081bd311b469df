import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A form field: label above, hint inside, an optional icon at the start, an error text
// below when `validate` (a function of the text giving an error text or nothing) fails,
// checked again at each edit while it shows.
// A one-line field may show a fixed suffix and an icon button at its end, and may be
// written left to right whatever the language (addresses).
// It edits its own text; a caller's `controller` is kept in step both ways. More than one
// line (maxLines) gives a text area.
ColumnLayout {
    id: field

    // Fields side by side keep their labels level when one of them shows an error below.
    Layout.alignment: Qt.AlignTop

    property string label
    property string hint
    property string prefixIconName
    property bool obscureText: false
    property TextController controller: null
    property var validate: null
    property int inputMethodHints: Qt.ImhNone
    property int maxLines: 1
    property bool autofocus: false
    property string suffixText
    property bool leftToRight: false
    // The end button: its icon and its name for screen readers; pressing it emits trailingPressed.
    property string trailingIconName
    property string trailingLabel
    readonly property string text: editor ? editor.text : ""
    property string errorText

    readonly property Item editor: editorLoader.item
    // What a screen reader says for the editor: the label (else the hint), then the error.
    readonly property string accessibleName: label !== "" ? label : hint
    readonly property string accessibleDescription: errorText !== "" ? errorText : (label !== "" ? hint : "")
    readonly property var style: Theme.components.input

    // Every edit by the user, and the keyboard's action key.
    signal edited(string text)
    signal submitted(string text)
    signal trailingPressed()

    // A message on show is checked again as the user edits: it goes once the text passes.
    onEdited: if (errorText !== "") runValidation()

    // Runs the validation rule; true when the text passes. Without a rule of its own the
    // field leaves `errorText` alone: a caller may bind it to its own check of the text.
    function runValidation() {
        if (typeof validate !== "function")
            return errorText === ""
        const error = validate(editor.text)
        errorText = error ? error : ""
        return errorText === ""
    }

    spacing: 6

    TextMirror {
        id: mirror
        controller: field.controller
        editor: field.editor
    }

    Label {
        objectName: "fieldLabel"
        visible: field.label !== ""
        text: field.label
        font.pixelSize: field.style.label.size
        font.weight: field.style.label.weight
        color: field.enabled ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
    }

    Loader {
        id: editorLoader
        Layout.fillWidth: true
        LayoutMirroring.enabled: field.leftToRight ? false : field.LayoutMirroring.enabled
        LayoutMirroring.childrenInherit: true
        sourceComponent: field.maxLines > 1 ? areaComponent : lineComponent
        onLoaded: {
            mirror.applyExternal()
            if (field.autofocus)
                item.forceActiveFocus()
        }
    }

    Label {
        objectName: "fieldError"
        visible: field.errorText !== ""
        Layout.fillWidth: true
        text: field.errorText
        color: Theme.colors.error
        font.pixelSize: 12
        wrapMode: Text.WordWrap
    }

    component Frame: Rectangle {
        property Item control
        color: field.enabled ? field.style.fill : Qt.alpha(field.style.fill, 0.5)
        radius: field.style.radius
        border.width: field.errorText !== "" ? field.style.errorBorderWidth
                      : control.activeFocus ? field.style.focusedBorderWidth : field.style.borderWidth
        border.color: field.errorText !== "" ? field.style.errorBorderColor
                      : control.activeFocus ? field.style.focusedBorderColor : field.style.borderColor

        LIcon {
            visible: field.prefixIconName !== ""
            name: field.prefixIconName
            size: 20
            color: Theme.colors.onSurfaceVariant
            anchors.left: parent.left
            anchors.leftMargin: 12
            y: Math.min(parent.height, 48) / 2 - height / 2
        }
    }

    Component {
        id: lineComponent

        TextField {
            id: line
            objectName: "fieldEditor"
            placeholderText: field.hint
            echoMode: field.obscureText ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputMethodHints
            enabled: field.enabled
            // Padding does not mirror by itself: the icon's room goes to the start side, the
            // suffix's and the button's to the end side.
            readonly property real startRoom: field.prefixIconName !== "" ? 32 : 0
            readonly property real endRoom: endDecoration.visible ? endDecoration.width + 4 : 0
            leftPadding: field.style.paddingHorizontal + (LayoutMirroring.enabled ? endRoom : startRoom)
            rightPadding: field.style.paddingHorizontal + (LayoutMirroring.enabled ? startRoom : endRoom)
            topPadding: field.style.paddingVertical
            bottomPadding: field.style.paddingVertical
            topInset: 0
            bottomInset: 0
            font.pixelSize: field.style.label.size
            horizontalAlignment: field.leftToRight ? TextInput.AlignLeft : undefined
            Accessible.name: field.accessibleName
            Accessible.description: field.accessibleDescription
            onTextEdited: field.edited(text)
            onAccepted: field.submitted(text)
            background: Frame { control: line }

            Row {
                id: endDecoration
                visible: field.suffixText !== "" || field.trailingIconName !== ""
                anchors.right: parent.right
                anchors.rightMargin: field.trailingIconName !== "" ? 4 : field.style.paddingHorizontal
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Label {
                    objectName: "fieldSuffix"
                    visible: field.suffixText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    // Marked left to right, so that an Arabic window keeps its "." in front.
                    text: "\u200E" + field.suffixText
                    color: Theme.colors.onSurfaceVariant
                    font.pixelSize: field.style.label.size
                }
                LIconButton {
                    objectName: "fieldTrailingButton"
                    visible: field.trailingIconName !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    focusPolicy: Qt.NoFocus
                    width: 36
                    height: 36
                    padding: 0
                    topInset: 0
                    bottomInset: 0
                    iconName: field.trailingIconName
                    label: field.trailingLabel
                    onClicked: field.trailingPressed()
                }
            }
        }
    }

    Component {
        id: areaComponent

        TextArea {
            id: area
            objectName: "fieldEditor"
            placeholderText: field.hint
            inputMethodHints: field.inputMethodHints
            enabled: field.enabled
            wrapMode: TextEdit.Wrap
            // Padding does not mirror by itself: the icon's room goes to the start side.
            leftPadding: field.style.paddingHorizontal + (field.prefixIconName !== "" && !LayoutMirroring.enabled ? 32 : 0)
            rightPadding: field.style.paddingHorizontal + (field.prefixIconName !== "" && LayoutMirroring.enabled ? 32 : 0)
            topPadding: field.style.paddingVertical
            bottomPadding: field.style.paddingVertical
            topInset: 0
            bottomInset: 0
            font.pixelSize: field.style.label.size
            implicitHeight: Math.max(contentHeight, fontMetrics.height * field.maxLines) + topPadding + bottomPadding
            Accessible.name: field.accessibleName
            Accessible.description: field.accessibleDescription
            onTextChanged: if (activeFocus) field.edited(text)
            // Tab moves on as from a one-line field, so the keyboard reaches what follows; a
            // note has no use for a tab character.
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            background: Frame { control: area }

            FontMetrics {
                id: fontMetrics
                font: area.font
            }
        }
    }
}
