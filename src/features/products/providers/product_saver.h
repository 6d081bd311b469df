#pragma once

#include "core/providers/form_controller.h"
#include "core/providers/module_of.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class ProductsModule;
struct NewProduct;
struct Product;
struct ProductUpdate;

// Saves a product for a sheet or a form: one save at a time (a second call while one
// runs does nothing), the outcome as a signal. Also the checks the product fields share.
class ProductSaver : public FormController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ProductSaver(QObject *parent = nullptr);
    // Given its container (the products' store and the failures' language are its).
    ProductSaver(AppScope &scope, QObject *parent);

    // A required text: not empty once trimmed.
    Q_INVOKABLE static bool isFilled(const QString &text);
    // A selling price: filled and an amount NumberCheck accepts (0 to 1e12).
    Q_INVOKABLE static bool isSellingPrice(const QString &text);
    // The four numbers every product edit has: selling price, cost, quantity, tax rate.
    static bool keepLimits(const QString &sellingPrice, const QString &purchasePrice, const QString &quantity,
                           const QString &tax);
    // A typed optional number; 0 when it does not parse.
    static double numberOr0(const QString &text);

    // Quick add: name, Arabic name, selling price and code; the rest takes the defaults.
    Q_INVOKABLE void quickAdd(const QString &name, const QString &nameAr, const QString &sellingPrice,
                              const QString &code);
    // Quick edit: the four numbers of one product, nothing else; nothing while the quantity
    // is refused.
    Q_INVOKABLE void quickEdit(const QString &productId, const QString &sellingPrice, const QString &purchasePrice,
                               const QString &quantity, const QString &tax);

    QCoro::Task<bool> create(NewProduct product);
    QCoro::Task<bool> update(QString productId, ProductUpdate changes);
    // The product form's read of its record: a failure, or `notFound`, is this saver's.
    QCoro::Task<std::optional<Product>> readForEdit(QCoro::Task<std::optional<Product>> read, QString notFound);

private:
    ModuleOf<ProductsModule> m_module;
};
