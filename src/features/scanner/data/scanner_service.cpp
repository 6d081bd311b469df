/*
 * Passes a code, untrimmed and unchanged, to the point-of-sale repository's lookup and returns its
 * result.
 */
#include "features/scanner/data/scanner_service.h"

#include "features/pos/data/pos_repository.h"

ScannerService::ScannerService(PosRepository &repository) : m_repository(repository) { }

QCoro::Task<std::optional<Product>> ScannerService::findProduct(QString code)
{
    return m_repository.findByCode(std::move(code));
}
