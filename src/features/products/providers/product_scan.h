#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class Router;

// A screen's barcode scan, the same on every screen that takes one: while it lives it takes
// the codes a scanner types (the newest screen first), and openScanner() opens the scanner
// page in `mode` and takes the code it hands back. Each code is looked up by the products
// (ProductCodeLookup::scanned): found(productId, code, quantity) for a product's code (active
// or not; quantity 1) or a scale label (the quantity it sells, in the product's own unit),
// notFound(message, code) with "No product with code 999999999" or a label's refusal for any
// other.
class ProductScan : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // The ScanMode name the scanner page is opened with ("pos", "productSearch", "stockTake").
    Q_PROPERTY(QString mode MEMBER m_mode NOTIFY modeChanged)

public:
    explicit ProductScan(QObject *parent = nullptr);
    // Given its container (its scanner, products and router are its).
    ProductScan(AppScope &scope, QObject *parent);

    Q_INVOKABLE void openScanner();
    // A code typed or read: looked up (surrounding spaces ignored, Arabic-Indic digits as
    // digits); an empty code does nothing.
    Q_INVOKABLE void take(const QString &code);

    // Opens the scanner page in `mode` and gives the code it hands back; empty when it closes
    // without one.
    static QCoro::Task<QString> scannerCode(Router &router, QString mode);

Q_SIGNALS:
    void modeChanged();
    void found(const QString &productId, const QString &code, double quantity);
    void notFound(const QString &message, const QString &code);

private:
    void begin() override;
    QCoro::Task<> takeTask(QString code);
    QCoro::Task<> scanTask();

    QString m_mode = QStringLiteral("pos");
};
