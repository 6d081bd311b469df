import QtQuick

// The five attendance statuses in the order shown, with their labels and colours.
QtObject {
    readonly property var all: [
        { value: "present", label: qsTr("Present", "attendance"), color: "#22C55E" },
        { value: "absent", label: qsTr("Absent", "attendance"), color: "#EF4444" },
        { value: "late", label: qsTr("Late", "attendance"), color: "#F59E0B" },
        { value: "half_day", label: qsTr("Half Day", "attendance"), color: "#3B82F6" },
        { value: "leave", label: qsTr("Leave", "attendance"), color: "#8B5CF6" }
    ]
}
