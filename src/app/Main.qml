import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova.Core

// The root window. Its first block keeps the whole window in the active language and
// theme: Arabic mirrors every child, controls take the language's locale, and the
// Material colours and the Tajawal font come from the active theme.
ApplicationWindow {
    id: root

    width: 1280
    height: 800
    visible: true
    title: "ledrova"

    LayoutMirroring.enabled: LocaleNotifier.isRtl
    LayoutMirroring.childrenInherit: true
    locale: Qt.locale(LocaleNotifier.activeLanguage)
    font.family: Theme.fontFamily
    color: Theme.colors.pageBackground
    Material.theme: Theme.isDark ? Material.Dark : Material.Light
    Material.primary: Theme.colors.primary
    Material.accent: Theme.colors.primary
    Material.background: Theme.colors.surface
    Material.foreground: Theme.colors.onSurface

    Page {
        objectName: "placeholderPage"
        anchors.fill: parent
        padding: ResponsiveContext.contentPadding
        background: Rectangle {
            color: Theme.colors.pageBackground
        }

        ColumnLayout {
            width: parent.width
            spacing: 12

            Label {
                text: "Ledrova POS"
                font.pixelSize: Theme.textTheme.displayMedium.size
                font.weight: Theme.textTheme.displayMedium.weight
                color: Theme.colors.primary
            }
            Label {
                objectName: "tagline"
                text: qsTr("Point of sale and bookkeeping")
                font.pixelSize: Theme.textTheme.titleLarge.size
                font.weight: Theme.textTheme.titleLarge.weight
            }
            Repeater {
                model: ["inventory", "quickReceipt", "paymentVoucher", "journalEntry", "grandTotal"]

                Label {
                    required property string modelData

                    text: ResponsiveContext.l10n[modelData]
                    font.pixelSize: Theme.textTheme.bodyLarge.size
                    color: Theme.colors.onSurfaceVariant
                }
            }
            Label {
                text: ResponsiveContext.l10n.items(3) + "  ·  " + Formatters.amount(1234.5, 2, "S")
                      + "  ·  " + Formatters.date(new Date(2026, 11, 13))
                font.pixelSize: Theme.textTheme.bodyMedium.size
            }
        }
    }
}
