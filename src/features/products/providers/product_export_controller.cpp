/*
 * Runs the CSV export and the sharing of its file as coroutines that the invokable methods start
 * and leave running. An export clears the last outcome, awaits the service, then stores either a
 * result or an error and signals once more. Sharing works from the stored result and reports only
 * through failed(), leaving the export state alone.
 */
#include "features/products/providers/product_export_controller.h"

#include "core/platform/platform_files_module.h"
#include "core/platform/share_sheet.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "features/products/data/product_export_service.h"
#include "features/products/products_module.h"

#include <QPointer>

ProductExportController::ProductExportController(QObject *parent, AppScope *scope) :
    QObject(parent),
    m_scope(this, scope)
{
}

ProductExportController::~ProductExportController() = default;

void ProductExportController::startExport()
{
    // A QCoro task runs at once up to its first suspension, so m_exporting is already true when
    // this call returns and a second tap does nothing.
    if (!m_exporting)
        exportTask();
}

QCoro::Task<> ProductExportController::exportTask()
{
    const QPointer<ProductExportController> self(this);
    m_exporting = true;
    m_error.clear();
    m_result.reset();
    Q_EMIT stateChanged();
    std::optional<ProductExportResult> result;
    QString failure;
    try {
        QCoro::Task<ProductExportResult> exporting = m_scope->module<ProductsModule>().exportService().exportToCsv();
        result = co_await std::move(exporting);
    } catch (const NoProductsToExport &) {
        // The marker goes into the same field as error texts; noProducts() compares against it and
        // errorText() hides it.
        failure = NoProductsToExport::code;
    } catch (const std::exception &error) {
        failure = self ? self->m_scope.errorText(error) : QString();
    }
    if (!self)
        co_return;
    m_exporting = false;
    m_result = std::move(result);
    m_error = failure;
    Q_EMIT stateChanged();
}

void ProductExportController::share()
{
    // The task gets its own copy of the path, since a new export resets m_result while the share
    // may still be running.
    if (m_result)
        shareTask(m_result->path);
}

QCoro::Task<> ProductExportController::shareTask(QString path)
{
    const QPointer<ProductExportController> self(this);
    try {
        QCoro::Task<> sharing = m_scope->module<PlatformFilesModule>().shareSheet().share(std::move(path));
        co_await std::move(sharing);
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT self->failed(self->m_scope.errorText(error));
    }
}
