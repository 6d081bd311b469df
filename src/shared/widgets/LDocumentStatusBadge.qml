import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova.Core

// A document's status pill: its label, colours and icon as the kind's status table gives them
// (DocumentStatuses), in the size of the place that shows it.
Control {
    id: badge

    // Tiny: a list card's corner; Small: a card's line; Medium: a card's side; Large: a
    // detail's header; Headline: a detail's title.
    enum Size { Tiny, Small, Medium, Large, Headline }

    // The kind's registered name ("voucher") and the document's stored status.
    property string kind
    property string status
    property int size: LDocumentStatusBadge.Small
    property bool showsIcon: false

    // Given in place of a kind and status, another pill of the same look (a stock take's
    // scope, a voucher's type): {"label", "foreground", "background", "icon"}.
    property var facts: DocumentStatuses.badge(kind, status, ResponsiveContext.l10n, Theme.isDark)
    readonly property string label: facts.label
    // [side padding, top and bottom padding, label pixel size] of each size.
    readonly property var metrics: [[8, 2, 10], [10, 3, 11], [10, 4, 12], [14, 5, 13],
                                    [16, 6, ResponsiveContext.textTheme.titleMedium.size]][size]

    leftPadding: metrics[0]
    rightPadding: metrics[0]
    topPadding: metrics[1]
    bottomPadding: metrics[1]
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    contentItem: RowLayout {
        spacing: 4

        // Made only where shown: the pill stands in every row of the lists.
        Loader {
            active: badge.showsIcon
            visible: active
            sourceComponent: LIcon {
                name: badge.facts.icon
                size: 14
                color: badge.facts.foreground
            }
        }
        Label {
            objectName: "badgeLabel"
            text: badge.label
            color: badge.facts.foreground
            font.pixelSize: badge.metrics[2]
            font.weight: Font.DemiBold
        }
    }

    background: Rectangle {
        objectName: "badgeBackground"
        radius: height / 2
        color: badge.facts.background
    }
}
