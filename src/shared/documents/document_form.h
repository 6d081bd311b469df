#pragma once

#include "core/providers/form_controller.h"

// The base of a document's form: a new document of a registered kind, made through the
// kind's writer by the feature's create() (its lines and header), saved once under the
// form's one failure path; tells the new document's id (created()) for the screen to
// replace itself with its detail.
class DocumentForm : public FormController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made as one of its forms")
    // The form can be saved (what the feature checks before the writer is asked).
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)

public:
    using FormController::FormController;

    virtual bool canSave() const { return true; }

    // Saves the document unless a save runs or the form cannot be saved.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void canSaveChanged();
    void created(const QString &documentId);

protected:
    // Writes the new document (DocumentWriter::create) and gives its local id.
    virtual QCoro::Task<QString> create() = 0;

private:
    QCoro::Task<> saveDocument();
};
