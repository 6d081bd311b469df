#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

// A file the user chose: its path and its name for display.
struct PickedFile
{
    QString path;
    QString name;
};

// The platform's way of letting the user choose one file. A form that needs a window of its
// own asks the shown screen for it (dialogRequested) and takes its answer (accept, cancel):
// the dialog is a view, the choice is made here.
class FilePicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The platform's file picker belongs to the container")

public:
    using QObject::QObject;

    // One file with this extension ("csv"); none when the user cancels.
    virtual QCoro::Task<std::optional<PickedFile>> pickFile(QString extension) = 0;

    // The screen's dialog answers: the chosen file, or nothing.
    Q_INVOKABLE virtual void accept(const QUrl &file);
    Q_INVOKABLE virtual void cancel();

Q_SIGNALS:
    // Open a dialog for one file with this extension; answer with accept() or cancel().
    void dialogRequested(const QString &extension);
};
