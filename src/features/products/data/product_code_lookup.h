#pragma once

#include "core/db/database.h"
#include "core/db/tables/products_table.h"

#include <QCoreApplication>

#include <optional>

// What a scanned code names: its product, else what a screen says instead ("No product with
// code 999999999", or why the lookup failed); neither for an empty code.
struct ScannedCode
{
    std::optional<Product> product;
    QString message;
};

// A scanned or typed code turned into its product, for every screen that takes a scan: the
// sales screen, the product list, the purchase and return pickers and the stock take.
class ProductCodeLookup
{
    Q_DECLARE_TR_FUNCTIONS(ProductCodeLookup)

public:
    explicit ProductCodeLookup(AppDatabase &database);

    // The first product whose code is exactly `code`, active or not.
    QCoro::Task<std::optional<Product>> findByCode(QString code);

    // A code as typed or read (surrounding spaces ignored, Arabic-Indic digits as digits)
    // looked up by findByCode.
    QCoro::Task<ScannedCode> scanned(QString code);

    // "No product with code 999999999": what a screen says of a code no product has.
    static QString unknownCodeText(const QString &code);
    // "Tea: Inactive": why a screen that sells or picks active products refuses this one.
    static QString inactiveText(const Product &product);

private:
    AppDatabase &m_database;
};
