import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The entry to the HR screens: salaries, attendance and payroll, each pushed over the hub.
Page {
    id: screen

    objectName: "hrScreen"

    title: qsTr("HR & Payroll")

    header: LAppBar {
        title: qsTr("HR & Payroll")
        scrolledUnder: !list.atYBeginning
    }

    ListView {
        id: list
        objectName: "hrModules"
        anchors.fill: parent
        anchors.margins: ResponsiveContext.contentPadding
        spacing: 12
        clip: true
        model: [
            { key: "salaries", route: "hr-salaries", icon: "money", tint: "#3B82F6",
              heading: qsTr("Employee Salaries"), subtitle: qsTr("Salary Configuration") },
            { key: "attendance", route: "hr-attendance", icon: "calendar", tint: "#22C55E",
              heading: qsTr("Attendance"), subtitle: qsTr("Attendance Recording") },
            { key: "payroll", route: "hr-payroll", icon: "receipt", tint: "#F59E0B",
              heading: qsTr("Payroll"), subtitle: qsTr("Payroll Generation") }
        ]
        delegate: HrModuleCard {
            required property var modelData

            objectName: "hrCard_" + modelData.key
            width: ListView.view.width
            iconName: modelData.icon
            tint: modelData.tint
            heading: modelData.heading
            subtitle: modelData.subtitle
            tapAction: () => Router.pushNamed(modelData.route)
        }
    }
}
