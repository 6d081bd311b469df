#pragma once

#include "core/db/tables/products_table.h"

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

class PosRepository;

// Turns a scanned code into a product for the screens that read one (the purchase order
// form looks up the code the scanner page hands back).
class ScannerService
{
public:
    explicit ScannerService(PosRepository &repository);

    // The product whose code is exactly `code`, active or not; none when no product has it
    // (an empty code finds only a product whose code is the empty text).
    QCoro::Task<std::optional<Product>> findProduct(QString code);

private:
    PosRepository &m_repository;
};
