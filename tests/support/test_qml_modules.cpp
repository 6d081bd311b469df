// Linked (as an object file) only into the tests that load QML: pulls the statically linked
// QML modules in; engines find them under qrc:/qt/qml (see TestScope::makeEngine).
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LedrovaPlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_CorePlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_Layers_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Ledrova_Layers_CorePlugin)
