import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ledrova
import Ledrova.Core

// The shop's users (kept in memory) and roles (the admin_roles table) in two tabs, each
// with a sheet to add or edit one. The controller holds the data and does the work.
Page {
    id: screen

    objectName: "usersScreen"

    readonly property string requiredText: qsTr("This field is required")
    readonly property real margin: ResponsiveContext.contentPadding
    readonly property color amber: StatusColors.darkShade("#F59E0B")

    function openUserSheet(user) {
        userSheet.edit(user ?? null)
    }
    function openRoleSheet(role) {
        roleSheet.edit(role ?? null)
    }

    background: Rectangle {
        color: ResponsiveContext.colors.pageBackground
    }

    header: ColumnLayout {
        spacing: 0
        LAppBar {
            Layout.fillWidth: true
            title: qsTr("Users", "screen title")
        }
        LTabBar {
            id: tabs
            objectName: "usersTabs"
            Layout.fillWidth: true
            LTabButton {
                objectName: "usersTab"
                text: qsTr("Users", "tab")
            }
            LTabButton {
                objectName: "rolesTab"
                text: qsTr("Roles")
            }
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex

        // Users
        ColumnLayout {
            spacing: 0

            LSearchBar {
                objectName: "userSearch"
                Layout.fillWidth: true
                Layout.margins: screen.margin
                Layout.bottomMargin: 8
                text: UsersController.searchText
                onSearchChanged: text => UsersController.searchText = text
            }
            LEmptyState {
                objectName: "noUsers"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: UsersController.users.length === 0
                iconName: "people"
                title: qsTr("No users found")
            }
            ListView {
                objectName: "userList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: UsersController.users.length > 0
                clip: true
                spacing: 8
                bottomMargin: 88
                model: UsersController.users
                delegate: UserCard {}
            }
        }

        // Roles
        Item {
            LEmptyState {
                anchors.fill: parent
                visible: UsersController.roles.length === 0
                iconName: "shield"
                title: qsTr("No roles found")
            }
            ListView {
                objectName: "roleList"
                anchors.fill: parent
                visible: UsersController.roles.length > 0
                clip: true
                spacing: 8
                topMargin: screen.margin
                bottomMargin: 88
                model: UsersController.roles
                delegate: RoleCard {}
            }
        }
    }

    LFloatingButton {
        objectName: "addButton"
        label: qsTr("Add")
        onClicked: tabs.currentIndex === 0 ? screen.openUserSheet() : screen.openRoleSheet()
    }

    component Badge: Label {
        property color tint
        leftPadding: 6
        rightPadding: 6
        topPadding: 2
        bottomPadding: 2
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: tint
        background: Rectangle {
            radius: 4
            color: Qt.alpha(parent.tint, 0.12)
        }
    }

    component UserCard: LCard {
        id: userCard
        required property var modelData
        x: screen.margin
        width: ListView.view.width - 2 * screen.margin
        objectName: "userCard"
        Accessible.name: modelData.name
        tapAction: () => screen.openUserSheet(modelData)

        RowLayout {
            width: parent.width
            spacing: 12

            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 22
                color: userCard.modelData.isActive ? Qt.alpha(ResponsiveContext.colors.primary, 0.12)
                                                   : Qt.alpha(ResponsiveContext.colors.outline, 0.2)
                Label {
                    anchors.centerIn: parent
                    text: userCard.modelData.initial
                    font.weight: Font.Bold
                    color: userCard.modelData.isActive ? ResponsiveContext.colors.primary
                                                       : ResponsiveContext.colors.onSurfaceVariant
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Label {
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        text: userCard.modelData.name
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        font.weight: Font.DemiBold
                        color: userCard.modelData.isActive ? ResponsiveContext.colors.onSurface
                                                           : ResponsiveContext.colors.onSurfaceVariant
                    }
                    Badge {
                        objectName: "disabledBadge"
                        visible: !userCard.modelData.isActive
                        text: qsTr("Disabled")
                        tint: ResponsiveContext.colors.error
                    }
                    Item { Layout.fillWidth: true }
                }
                Label {
                    Layout.fillWidth: true
                    text: userCard.modelData.email
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                    color: ResponsiveContext.colors.onSurfaceVariant
                }
                RowLayout {
                    spacing: 4
                    LIcon { name: "shield"; size: 14; color: ResponsiveContext.colors.primary }
                    Label {
                        objectName: "userRoleName"
                        text: userCard.modelData.roleName === "Unknown" ? qsTr("Unknown") : userCard.modelData.roleName
                        font.pixelSize: 12
                        color: ResponsiveContext.colors.primary
                    }
                }
            }
            LIconButton {
                objectName: "userMenuButton"
                iconName: "moreVert"
                label: qsTr("More options")
                onClicked: userMenu.open()

                Menu {
                    id: userMenu
                    MenuItem {
                        text: qsTr("Edit")
                        onTriggered: screen.openUserSheet(userCard.modelData)
                    }
                    MenuItem {
                        objectName: "toggleActiveItem"
                        text: userCard.modelData.isActive ? qsTr("Disable") : qsTr("Enable")
                        onTriggered: UsersController.toggleUserActive(userCard.modelData.id)
                    }
                    MenuItem {
                        text: qsTr("Delete")
                        Material.foreground: ResponsiveContext.colors.error
                        onTriggered: {
                            const id = userCard.modelData.id
                            LConfirmDialog.show(screen, qsTr("Delete"),
                                                qsTr("Are you sure you want to delete this user?"), "", true)
                                .then(confirmed => { if (confirmed) UsersController.removeUser(id) })
                        }
                    }
                }
            }
        }
    }

    component RoleCard: LCard {
        id: roleCard
        required property var modelData
        x: screen.margin
        width: ListView.view.width - 2 * screen.margin
        objectName: "roleCard"
        Accessible.name: modelData.name
        tapAction: () => screen.openRoleSheet(modelData)

        ColumnLayout {
            width: parent.width
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                LIcon {
                    name: roleCard.modelData.isSystem ? "adminShield" : "shield"
                    color: roleCard.modelData.isSystem ? screen.amber : ResponsiveContext.colors.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        spacing: 6
                        Label {
                            text: roleCard.modelData.name
                            font.weight: Font.DemiBold
                            color: ResponsiveContext.colors.onSurface
                        }
                        Badge {
                            visible: roleCard.modelData.isSystem
                            text: qsTr("System")
                            tint: screen.amber
                        }
                    }
                    Label {
                        objectName: "roleCountLine"
                        text: qsTr("%1 users - %2 permissions").arg(Formatters.count(roleCard.modelData.userCount))
                                                                .arg(roleCard.modelData.permissionKeys.length)
                        font.pixelSize: 12
                        color: ResponsiveContext.colors.onSurfaceVariant
                    }
                }
                LIconButton {
                    objectName: "deleteRoleButton"
                    visible: !roleCard.modelData.isSystem && roleCard.modelData.userCount === 0
                    iconName: "delete"
                    iconColor: ResponsiveContext.colors.error
                    label: qsTr("Delete")
                    onClicked: {
                        const id = roleCard.modelData.id
                        LConfirmDialog.show(screen, qsTr("Delete"), qsTr("Delete this role?"), "", true)
                            .then(confirmed => { if (confirmed) UsersController.removeRole(id) })
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: roleCard.modelData.permissionLabels
                    Label {
                        required property string modelData
                        text: modelData
                        font.pixelSize: 11
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 3
                        bottomPadding: 3
                        color: ResponsiveContext.colors.onSurface
                        background: Rectangle {
                            radius: 8
                            color: Qt.alpha(ResponsiveContext.colors.primary, 0.08)
                        }
                    }
                }
            }
        }
    }

    LSnackBar {
        id: snack
    }

    LBottomSheet {
        id: userSheet
        objectName: "userSheet"

        property string userId
        property var offeredRoles: []
        property string roleId

        function edit(user) {
            userId = user ? user.id : ""
            offeredRoles = UsersController.roles
            roleId = user ? user.roleId : (offeredRoles.length > 0 ? offeredRoles[0].id : "")
            userName.controller.text = user ? user.name : ""
            userEmail.controller.text = user ? user.email : ""
            userPhone.controller.text = user ? user.phone : ""
            userPassword.controller.text = ""
            for (const field of [userName, userEmail, userPhone, userPassword, roleError])
                field.errorText = ""
            open()
            userName.editor.forceActiveFocus()
        }
        function save() {
            const fields = [userName, userEmail]
            if (userId === "")
                fields.push(userPassword)
            const passed = fields.map(field => field.runValidation())
            roleError.errorText = roleId === "" ? screen.requiredText : ""
            if (!passed.every(ok => ok) || roleId === "")
                return
            UsersController.saveUser(userId, userName.text, userEmail.text, userPhone.text, roleId)
            close()
        }

        title: userId !== "" ? qsTr("Edit User") : qsTr("Add New User")

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: userForm.implicitHeight
            contentHeight: userForm.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: userForm
                width: parent.width
                spacing: 12

                LTextField {
                    id: userName
                    objectName: "userNameField"
                    Layout.fillWidth: true
                    label: qsTr("Full Name")
                    prefixIconName: "person"
                    controller: TextController {}
                    validate: text => UsersController.checkRequired(text) === UsersController.Missing ? screen.requiredText : null
                    onSubmitted: userEmail.editor.forceActiveFocus()
                }
                LTextField {
                    id: userEmail
                    objectName: "userEmailField"
                    Layout.fillWidth: true
                    label: qsTr("Email")
                    prefixIconName: "email"
                    leftToRight: true
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    controller: TextController {}
                    validate: text => {
                        const problem = UsersController.checkEmail(text)
                        return problem === UsersController.Missing ? screen.requiredText
                             : problem === UsersController.Invalid ? qsTr("Invalid email") : null
                    }
                    onSubmitted: userPhone.editor.forceActiveFocus()
                }
                LTextField {
                    id: userPhone
                    objectName: "userPhoneField"
                    Layout.fillWidth: true
                    label: qsTr("Phone")
                    prefixIconName: "phone"
                    leftToRight: true
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    controller: TextController {}
                }
                ColumnLayout {
                    id: roleError
                    property string errorText
                    Layout.fillWidth: true
                    spacing: 6
                    Label {
                        text: qsTr("Role")
                        font.pixelSize: Theme.components.input.label.size
                        color: ResponsiveContext.colors.onSurface
                    }
                    ComboBox {
                        id: roleBox
                        objectName: "userRoleBox"
                        Layout.fillWidth: true
                        model: userSheet.offeredRoles
                        textRole: "name"
                        valueRole: "id"
                        currentIndex: userSheet.offeredRoles.findIndex(role => role.id === userSheet.roleId)
                        displayText: currentIndex < 0 ? "" : currentText
                        Accessible.name: qsTr("Role")
                        onActivated: index => userSheet.roleId = userSheet.offeredRoles[index].id
                        // The style shows the choice in a read-only text field of its own.
                        Binding {
                            target: roleBox.contentItem
                            property: "Accessible.name"
                            value: roleBox.Accessible.name
                        }
                    }
                    Label {
                        objectName: "roleErrorText"
                        visible: roleError.errorText !== ""
                        text: roleError.errorText
                        color: ResponsiveContext.colors.error
                        font.pixelSize: 12
                    }
                }
                LTextField {
                    id: userPassword
                    objectName: "userPasswordField"
                    visible: userSheet.userId === ""
                    Layout.fillWidth: true
                    label: qsTr("Password")
                    prefixIconName: "lock"
                    obscureText: true
                    inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    controller: TextController {}
                    validate: text => UsersController.checkPassword(text) === UsersController.TooShort
                                      ? qsTr("At least 6 characters") : null
                    onSubmitted: userSheet.save()
                }
            }
        }
        LButton {
            objectName: "saveUserButton"
            Layout.fillWidth: true
            label: qsTr("Save")
            Accessible.name: label
            iconName: "check"
            pressAction: userSheet.save
        }
    }

    LBottomSheet {
        id: roleSheet
        objectName: "roleSheet"

        property string roleId
        property bool readOnly: false
        property var chosen: []

        function edit(role) {
            roleId = role ? role.id : ""
            readOnly = role ? role.isSystem : false
            chosen = role ? role.permissionKeys.slice() : []
            roleName.controller.text = role ? role.name : ""
            roleArabicName.controller.text = ""
            roleName.errorText = ""
            open()
            roleName.editor.forceActiveFocus()
        }
        function toggle(key, on) {
            const rest = chosen.filter(k => k !== key)
            chosen = on ? rest.concat([key]) : rest
        }
        function save() {
            if (!roleName.runValidation())
                return
            if (chosen.length === 0) {
                snack.show(qsTr("Select at least one permission"), LSnackBar.Warning)
                return
            }
            UsersController.saveRole(roleId, roleName.text, chosen)
            close()
        }

        title: roleId !== "" ? qsTr("Edit Role") : qsTr("Add New Role")
        height: parent ? parent.height * 0.8 : implicitHeight

        LTextField {
            id: roleName
            objectName: "roleNameField"
            Layout.fillWidth: true
            enabled: !roleSheet.readOnly
            label: qsTr("Role Name")
            prefixIconName: "shield"
            controller: TextController {}
            validate: text => UsersController.checkRequired(text) === UsersController.Missing ? screen.requiredText : null
            onSubmitted: roleArabicName.editor.forceActiveFocus()
        }
        // A role has one name: the Arabic one is offered and not kept.
        LTextField {
            id: roleArabicName
            objectName: "roleArabicNameField"
            Layout.fillWidth: true
            enabled: !roleSheet.readOnly
            label: qsTr("Name (Arabic)")
            prefixIconName: "translate"
            controller: TextController {}
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: qsTr("Permissions")
                font.weight: Font.DemiBold
                color: ResponsiveContext.colors.onSurface
            }
            LTextButton {
                objectName: "selectAllButton"
                visible: !roleSheet.readOnly
                text: qsTr("Select All")
                onClicked: roleSheet.chosen = UsersController.modules.map(module => module.key)
            }
            LTextButton {
                objectName: "clearAllButton"
                visible: !roleSheet.readOnly
                text: qsTr("Clear All")
                onClicked: roleSheet.chosen = []
            }
        }
        Label {
            objectName: "systemRoleNote"
            visible: roleSheet.readOnly
            Layout.fillWidth: true
            text: qsTr("System role permissions cannot be modified")
            color: ResponsiveContext.colors.error
            wrapMode: Text.WordWrap
        }
        ListView {
            objectName: "moduleList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            clip: true
            model: UsersController.modules
            delegate: CheckDelegate {
                required property var modelData
                width: ListView.view.width
                height: 40
                text: modelData.label
                Accessible.name: text
                enabled: !roleSheet.readOnly
                checked: roleSheet.chosen.includes(modelData.key)
                onToggled: roleSheet.toggle(modelData.key, checked)
            }
        }
        LButton {
            objectName: "saveRoleButton"
            visible: !roleSheet.readOnly
            Layout.fillWidth: true
            label: qsTr("Save")
            Accessible.name: label
            iconName: "check"
            pressAction: roleSheet.save
        }
    }
}
