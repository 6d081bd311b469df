/*
 * Holds what the import screen shows and runs its three jobs as coroutines: picking a CSV file,
 * importing it and handing out a template. A pick stores the path and name, which canImport()
 * needs before an import can start; the import then leaves either a result or an error text in
 * members that the properties read. Error messages are put into words only when they are read, so
 * a language change needs no new import. Each coroutine keeps a QPointer to the controller,
 * because the object can be destroyed while it is suspended.
 */
#include "features/products/providers/product_import_controller.h"

#include "core/l10n/locale_notifier.h"
#include "core/platform/file_picker.h"
#include "core/platform/platform_files_module.h"
#include "core/platform/share_sheet.h"
#include "core/providers/app_scope.h"
#include "features/products/data/product_export_service.h"
#include "features/products/data/product_import_service.h"
#include "features/products/products_module.h"

#include <cmath>

ProductImportController::ProductImportController(QObject *parent) : QmlScoped(parent) { }

ProductImportController::ProductImportController(AppScope &scope, QObject *parent) : QmlScoped(parent, &scope)
{
    begin();
}

// Fills the service pointers, which are null until this has run. They are borrowed from the
// scope's modules and not deleted here.
void ProductImportController::begin()
{
    ProductsModule &products = scope().module<ProductsModule>();
    PlatformFilesModule &files = scope().module<PlatformFilesModule>();
    m_importer = &products.importService();
    m_exporter = &products.exportService();
    m_picker = &files.filePicker();
    m_shareSheet = &files.shareSheet();
    // The shown messages follow the language.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &ProductImportController::stateChanged);
}

ProductImportController::~ProductImportController() = default;

FilePicker *ProductImportController::filePicker() const
{
    return m_picker;
}

int ProductImportController::percent() const
{
    // Cutting keeps the screen from saying 100 too early: a progress of 0.999 gives 99.9 and shows
    // as 99.
    return static_cast<int>(std::trunc(m_progress * 100));
}

QString ProductImportController::messageText(const QString &message)
{
    if (message == productcsv::requiredCode)
        return tr("This field is required");
    if (message == productcsv::invalidNumberCode)
        return tr("Must be a valid number (>= 0)");
    if (message == productcsv::invalidDiscountTypeCode)
        return tr("Must be 'flat' or 'percent'");
    return message;
}

QVariantList ProductImportController::errorLines() const
{
    QVariantList lines;
    if (!m_result)
        return lines;
    const qsizetype shown = std::min<qsizetype>(m_result->errors.size(), shownErrorLimit);
    for (qsizetype i = 0; i < shown; ++i) {
        const ProductImportError &error = m_result->errors.at(i);
        lines.append(QVariantMap{{QStringLiteral("row"), error.row},
                                 {QStringLiteral("field"), error.column},
                                 {QStringLiteral("message"), messageText(error.message)}});
    }
    return lines;
}

qint64 ProductImportController::hiddenErrorCount() const
{
    // With 120 errors 50 are listed and 70 counted here; with 30 the difference is -20 and is
    // raised to 0.
    return m_result ? std::max<qint64>(m_result->errors.size() - shownErrorLimit, 0) : 0;
}

QString ProductImportController::failureText(const std::exception &error) const
{
    return scopeOf().errorText(error);
}

void ProductImportController::pickFile()
{
    if (!m_importing)
        pickTask();
}

QCoro::Task<> ProductImportController::pickTask()
{
    const QPointer<ProductImportController> self(this);
    QCoro::Task<std::optional<PickedFile>> picking = m_picker->pickFile(QStringLiteral("csv"));
    const std::optional<PickedFile> file = co_await std::move(picking);
    if (!self || !file)
        co_return;
    m_filePath = file->path;
    m_fileName = file->name;
    m_result.reset();
    m_error.clear();
    Q_EMIT fileChanged();
    // canImport depends on the file too but notifies through stateChanged, so fileChanged alone
    // would leave the import button's binding stale.
    Q_EMIT stateChanged();
}

void ProductImportController::startImport()
{
    if (canImport())
        importTask();
}

QCoro::Task<> ProductImportController::importTask()
{
    const QPointer<ProductImportController> self(this);
    // Set before the first suspension, so a second startImport() finds canImport() false and
    // starts nothing.
    m_importing = true;
    m_progress = 0;
    m_result.reset();
    m_error.clear();
    Q_EMIT stateChanged();
    Q_EMIT progressChanged();
    // Captures the QPointer and not `this`, as the import goes on reporting after the screen has
    // gone.
    const auto onProgress = [self](double progress) {
        if (!self)
            return;
        self->m_progress = progress;
        Q_EMIT self->progressChanged();
    };
    std::optional<ProductImportResult> result;
    QString failure;
    try {
        QCoro::Task<ProductImportResult> importing = m_importer->importFromCsv(m_filePath, onProgress);
        result = co_await std::move(importing);
    } catch (const std::exception &error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    m_importing = false;
    // Success leaves the error text empty and an exception leaves the result empty; both are set
    // before the one signal, so bindings never see them half changed.
    m_result = std::move(result);
    m_error = failure;
    Q_EMIT stateChanged();
}

void ProductImportController::downloadTemplate()
{
    templateTask();
}

QCoro::Task<> ProductImportController::templateTask()
{
    const QPointer<ProductImportController> self(this);
    try {
        QCoro::Task<QString> writing = m_exporter->generateTemplate();
        const QString path = co_await std::move(writing);
        if (!self)
            co_return;
        // Sent before sharing, so a failing share sheet still leaves the saved path announced,
        // followed by failed().
        Q_EMIT templateSaved(path);
        QCoro::Task<> sharing = m_shareSheet->share(path);
        co_await std::move(sharing);
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT failed(failureText(error));
    }
}
