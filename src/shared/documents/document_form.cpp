/*
 * Saves the form's new document, one save at a time, and tells its id once runSave() reports
 * success.
 */
#include "shared/documents/document_form.h"

#include <memory>

namespace {

// Turns create() into a task without a result for runSave(), keeping the id in made.
QCoro::Task<> keepingId(QCoro::Task<QString> create, std::shared_ptr<QString> made)
{
    *made = co_await std::move(create);
}

} // namespace

void DocumentForm::save()
{
    if (!saving() && canSave())
        saveDocument();
}

QCoro::Task<> DocumentForm::saveDocument()
{
    const QPointer<DocumentForm> self(this);
    auto made = std::make_shared<QString>();
    QCoro::Task<bool> saving = runSave(keepingId(create(), made), OnSuccess::StayBusy);
    if (co_await std::move(saving) && self)
        Q_EMIT self->created(*made);
}
