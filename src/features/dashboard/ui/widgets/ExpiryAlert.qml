import QtQuick
import Ledrova
import Ledrova.Core

// Active products expiring within 30 days, soonest first, with the whole days left.
ProductAlertCard {
    objectName: "expiryAlert"
    title: qsTr("Expiry Alert")
    figure: Dashboard.expiringProducts
    iconName: "calendar"
    tone: "#FF5722"
    darkTone: "#D84315"
    countSuffix: qsTr(" expiring soon")
    pillText: row => row.expired ? qsTr("Expired") : row.daysLeft + " " + qsTr("days left")
    pillTone: row => row.expired ? "#F44336" : row.soon ? "#FF9800" : "#FFC107"
    pillTextColor: row => row.expired ? "#D32F2F" : row.soon ? "#F57C00" : "#FF8F00"
}
