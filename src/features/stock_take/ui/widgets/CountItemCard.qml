import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// One item of the count: product, system quantity, the count field between minus and plus,
// and the variance badge; the border takes the variance colour. Phone: two lines; tablet:
// one. A count is stored through the controller when stepped, or when its typing is
// finished (Enter, or the field loses the focus).
Control {
    id: card

    property StockTakeCountController controller
    property string itemId
    property string productName
    property real systemQuantity
    property real countedQuantity
    property real variance

    readonly property var facts: StockTakeFacts.variance(variance)
    readonly property string systemText: Formatters.plainNumber(systemQuantity)

    objectName: "countCard_" + itemId
    padding: 12
    Accessible.name: productName
    Accessible.role: Accessible.Grouping

    CountCardState {
        id: countState
        controller: card.controller
        itemId: card.itemId
        storedCount: card.countedQuantity
    }

    background: Rectangle {
        radius: 12
        color: ResponsiveContext.colors.card
        border.width: 1
        border.color: card.facts.matched ? ResponsiveContext.colors.outline : card.facts.border
    }

    contentItem: Loader {
        sourceComponent: ResponsiveContext.isTablet ? tabletLine : phoneLines
    }

    Component {
        id: phoneLines

        ColumnLayout {
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                Label {
                    Layout.fillWidth: true
                    text: card.productName
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.weight: Font.Bold
                }
                Label {
                    text: ResponsiveContext.l10n.systemQty + ": " + card.systemText
                    color: ResponsiveContext.colors.onSurfaceVariant
                    font.pixelSize: ResponsiveContext.textTheme.bodySmall.size
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4

                Stepper {}
                Item { Layout.fillWidth: true }
                VarianceBadge {}
            }
        }
    }

    Component {
        id: tabletLine

        RowLayout {
            spacing: 8

            Label {
                Layout.fillWidth: true
                text: card.productName
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.Bold
            }
            Label {
                Layout.preferredWidth: 96
                text: card.systemText
                horizontalAlignment: Text.AlignHCenter
                color: ResponsiveContext.colors.onSurfaceVariant
            }
            Stepper {}
            Item { Layout.preferredWidth: 8 }
            VarianceBadge {}
        }
    }

    // Minus, the count field, plus; under them why a typed count is refused (then nothing is
    // stored or sent).
    component Stepper: ColumnLayout {
        spacing: 2

        RowLayout {
            spacing: 4

            CountButton {
                objectName: "countMinus"
                iconName: "minus"
                label: qsTr("Decrease")
                enabled: countState.canDecrease
                onClicked: countState.decrease()
            }
            TextField {
                id: field
                objectName: "countField"
                Layout.preferredWidth: 72
                horizontalAlignment: TextInput.AlignHCenter
                font.weight: Font.Bold
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                Accessible.name: qsTr("Counted Qty") + ": " + card.productName
                Accessible.description: countError.text
                Component.onCompleted: text = countState.text
                onTextEdited: countState.edited(text)
                onEditingFinished: countState.finished()

                Connections {
                    target: countState
                    function onTextReplaced(replacement) { field.text = replacement }
                }
            }
            CountButton {
                objectName: "countPlus"
                iconName: "add"
                label: qsTr("Increase")
                onClicked: countState.increase()
            }
        }
        Label {
            id: countError
            objectName: "countError"
            Layout.alignment: Qt.AlignHCenter
            visible: text !== ""
            text: NumberCheck.amountError(field.text)
            color: Theme.colors.error
            font.pixelSize: 12
        }
    }

    component CountButton: LIconButton {
        implicitWidth: 36
        implicitHeight: 36
        iconSize: 18
        iconColor: ResponsiveContext.colors.primary
        background: Rectangle {
            radius: 8
            color: Qt.alpha(ResponsiveContext.colors.primary, 0.12)
        }
    }

    component VarianceBadge: Label {
        objectName: "varianceBadge"
        // One width on every card, so the tablet's columns line up.
        Layout.minimumWidth: 64
        horizontalAlignment: Text.AlignHCenter
        leftPadding: 10
        rightPadding: 10
        topPadding: 4
        bottomPadding: 4
        text: "\u200E" + card.facts.text // a leading sign stays in front in Arabic
        color: card.facts.color
        font.weight: Font.Bold
        background: Rectangle {
            radius: 8
            color: card.facts.background
        }
    }
}
