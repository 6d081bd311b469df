import QtQuick
import Ledrova
import Ledrova.Core

// Active products holding less than 10, lowest first; 3 or less in red.
ProductAlertCard {
    objectName: "lowStockAlert"
    title: qsTr("Low Stock Alert")
    figure: Dashboard.lowStock
    iconName: "warning"
    tone: "#FFC107"
    darkTone: "#FF8F00"
    countSuffix: qsTr(" items low on stock")
    pillText: row => row.quantityText
    pillTone: row => row.critical ? "#F44336" : "#FF9800"
    pillTextColor: row => row.critical ? "#D32F2F" : "#F57C00"
}
