#pragma once

#include "core/providers/qml_scope.h"
#include "features/products/data/product_csv_file.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

class FilePicker;
class ProductExportService;
class ProductImportService;
class ShareSheet;
Q_MOC_INCLUDE("core/platform/file_picker.h")

// The import screen's state: the chosen file, the running import with its progress, and
// its result or failure; and the template handed out. An outcome arriving after the screen
// has gone changes nothing; the import itself runs to its end.
class ProductImportController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FilePicker *filePicker READ filePicker CONSTANT)
    Q_PROPERTY(bool hasFile READ hasFile NOTIFY fileChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileChanged)
    Q_PROPERTY(bool importing READ importing NOTIFY stateChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // The progress as a whole percentage, cut.
    Q_PROPERTY(int percent READ percent NOTIFY progressChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY stateChanged)
    Q_PROPERTY(qint64 importedCount READ importedCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 errorCount READ errorCount NOTIFY stateChanged)
    // The first shownErrorLimit errors as {row, field, message}, messages in the active language.
    Q_PROPERTY(QVariantList errorLines READ errorLines NOTIFY stateChanged)
    // The errors past the shown ones.
    Q_PROPERTY(qint64 hiddenErrorCount READ hiddenErrorCount NOTIFY stateChanged)

public:
    static constexpr qint64 shownErrorLimit = 50;

    explicit ProductImportController(QObject *parent = nullptr);
    ProductImportController(AppScope &scope, QObject *parent);
    ~ProductImportController() override;

    FilePicker *filePicker() const;
    bool hasFile() const { return !m_filePath.isEmpty(); }
    const QString &fileName() const { return m_fileName; }
    bool importing() const { return m_importing; }
    bool canImport() const { return hasFile() && !m_importing; }
    double progress() const { return m_progress; }
    int percent() const;
    const QString &errorText() const { return m_error; }
    bool hasResult() const { return m_result.has_value(); }
    qint64 importedCount() const { return m_result ? m_result->createdCount : 0; }
    qint64 errorCount() const { return m_result ? m_result->errorCount : 0; }
    QVariantList errorLines() const;
    qint64 hiddenErrorCount() const;

    // An error message as the screen shows it: the three codes in the active language, any
    // other text unchanged.
    static QString messageText(const QString &message);

    // Ask the picker for a CSV file; a cancel keeps what was chosen and shown.
    Q_INVOKABLE void pickFile();
    // Import the chosen file; nothing without one or while an import runs.
    Q_INVOKABLE void startImport();
    // Write the template and share it; templateSaved, then the share sheet, or failed.
    Q_INVOKABLE void downloadTemplate();

Q_SIGNALS:
    void fileChanged();
    void stateChanged();
    void progressChanged();
    void templateSaved(const QString &path);
    void failed(const QString &message);

private:
    QCoro::Task<> pickTask();
    QCoro::Task<> importTask();
    QCoro::Task<> templateTask();
    QString failureText(const std::exception &error) const;
    void begin() override;

    ProductImportService *m_importer = nullptr;
    ProductExportService *m_exporter = nullptr;
    QPointer<FilePicker> m_picker;
    ShareSheet *m_shareSheet = nullptr;
    QString m_filePath;
    QString m_fileName;
    bool m_importing = false;
    double m_progress = 0;
    std::optional<ProductImportResult> m_result;
    QString m_error;
};
