#pragma once

#include "features/scanner/providers/scan_mode.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// QML's way to the mode of a name: ScanModes.fromName(modeName), a ScanMode as a number.
class ScanModes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static int fromName(const QString &name) { return int(scanModeFromName(name)); }
};
