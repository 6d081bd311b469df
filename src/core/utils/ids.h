#pragma once

#include <QString>
#include <QUuid>

// A new row id: a UUID version 4 as 36 characters without braces.
inline QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
