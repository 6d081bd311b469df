#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// A text that a screen (or its C++ controller) owns and one or more fields edit: the field
// shows every change of it at once and writes every keystroke back into it.
class TextController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    using QObject::QObject;

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    Q_INVOKABLE void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};
