#pragma once

#include "core/providers/qml_scope.h"
#include "features/products/data/product_csv_file.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

// The export screen's state: the running export, then its file or its failure; the share of
// the last export's file. An outcome arriving after the screen has gone changes nothing.
class ProductExportController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool exporting READ exporting NOTIFY stateChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY stateChanged)
    Q_PROPERTY(qint64 productCount READ productCount NOTIFY stateChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY stateChanged)
    // The export found no active product.
    Q_PROPERTY(bool noProducts READ noProducts NOTIFY stateChanged)
    // Any other failure's text; empty without one.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)

public:
    // `scope`: the container it works in; none: the one handed to the QML engine that made it.
    explicit ProductExportController(QObject *parent = nullptr, AppScope *scope = nullptr);
    ~ProductExportController() override;

    bool exporting() const { return m_exporting; }
    bool hasResult() const { return m_result.has_value(); }
    qint64 productCount() const { return m_result ? m_result->productCount : 0; }
    QString filePath() const { return m_result ? m_result->path : QString(); }
    bool noProducts() const { return m_error == NoProductsToExport::code; }
    QString errorText() const { return noProducts() ? QString() : m_error; }

    // Writes a new file of the active products; nothing while one is being written.
    Q_INVOKABLE void startExport();
    // Hands the last export's file to the share sheet; failed() when it could not.
    Q_INVOKABLE void share();

Q_SIGNALS:
    void stateChanged();
    void failed(const QString &message);

private:
    QCoro::Task<> exportTask();
    QCoro::Task<> shareTask(QString path);

    ScopeOf m_scope;
    bool m_exporting = false;
    std::optional<ProductExportResult> m_result;
    // None, the no-products marker, or a failure's text.
    QString m_error;
};
