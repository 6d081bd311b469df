#pragma once

#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "features/products/data/scale_labels.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

class LocaleNotifier;

// What a scanned code names: its product, else what a screen says instead ("No product with
// code 999999999", a scale label refused with its reason, or why the lookup failed); neither
// for an empty code. A scale label's product comes with the quantity the label sells of it,
// in the product's own unit and that unit's names (none when the product names no unit); a
// product's own code with none (one of it).
struct ScannedCode
{
    std::optional<Product> product;
    QString message;
    std::optional<double> quantity = std::nullopt;
    std::optional<QString> unitName = std::nullopt;
    std::optional<QString> unitNameAr = std::nullopt;
    // No product has the code, and it is no scale label (`message` says so).
    bool unknown = false;
};

// A scanned or typed code turned into its product, for every screen that takes a scan: the
// sales screen, the product list, the purchase and return pickers and the stock take.
class ProductCodeLookup
{
    Q_DECLARE_TR_FUNCTIONS(ProductCodeLookup)

public:
    // `locale`: the screen's, in which a refusal is told; `scaleLayout` gives the shop scales'
    // label layout as the settings hold it now.
    ProductCodeLookup(AppDatabase &database, const LocaleNotifier &locale,
                      std::function<ScaleLabelLayout()> scaleLayout);

    // The first product whose code is exactly `code`, active or not.
    QCoro::Task<std::optional<Product>> findByCode(QString code);

    // A code as typed or read (surrounding spaces ignored, Arabic-Indic digits as digits)
    // looked up by findByCode; a code no product has that is a scale label of the layout
    // names the product whose code is its item number (as printed, or without its leading
    // zeros) with the quantity the label sells (scalelabels::quantityOf, by the product's
    // unit), or is refused: a wrong check digit, an item no product has, a weight of a
    // product sold by the piece or a price that buys no whole number of it.
    QCoro::Task<ScannedCode> scanned(QString code);

    // "No product with code 999999999": what a screen says of a code no product has.
    static QString unknownCodeText(const QString &code);
    // "Tea: Inactive": why a screen that sells or picks active products refuses this one.
    QString inactiveText(const Product &product) const;

private:
    QCoro::Task<ScannedCode> labelled(ScaleLabel label);

    AppDatabase &m_database;
    const LocaleNotifier &m_locale;
    std::function<ScaleLabelLayout()> m_scaleLayout;
};
