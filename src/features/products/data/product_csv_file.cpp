/*
 * Supplies the fixed parts of the product CSV format: the header row, the bytes of a finished
 * file, and the error texts in English and Arabic that are handed to AppError.
 */
#include "features/products/data/product_csv_file.h"

#include "core/utils/csv_text.h"

#include <QFileInfo>

namespace productcsv {

const QStringList &headers()
{
    // The order must match the Column enum, which serves as the index: SellingPrice is 3, and so
    // is "Selling Price" here.
    static const QStringList texts{
        QStringLiteral("Code"),          QStringLiteral("Name (EN)"),      QStringLiteral("Name (AR)"),
        QStringLiteral("Selling Price"), QStringLiteral("Purchase Price"), QStringLiteral("Quantity"),
        QStringLiteral("Tax%"),          QStringLiteral("Discount"),       QStringLiteral("Discount Type"),
        QStringLiteral("Category"),      QStringLiteral("Brand"),          QStringLiteral("Unit"),
    };
    return texts;
}

QByteArray fileBytes(const QList<QStringList> &rows)
{
    // These three bytes are the byte-order mark in UTF-8, by which spreadsheet programs recognise
    // the encoding of Arabic names.
    return QByteArray("\xEF\xBB\xBF") + csv::write(rows).toUtf8();
}

} // namespace productcsv

NoProductsToExport::NoProductsToExport() :
    AppError(QStringLiteral("No products to export"), QStringLiteral("لا توجد منتجات للتصدير"))
{
}

namespace {

// The message in English and Arabic, naming the file.
std::pair<QString, QString> fileMessage(CsvFileError::Kind kind, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    switch (kind) {
    case CsvFileError::Unreadable:
        return {QStringLiteral("The file %1 cannot be read").arg(name),
                QStringLiteral("تعذرت قراءة الملف %1").arg(name)};
    case CsvFileError::NotUtf8:
        return {QStringLiteral("The file %1 is not UTF-8 text").arg(name),
                QStringLiteral("الملف %1 ليس نصاً بترميز UTF-8").arg(name)};
    case CsvFileError::Unwritable:
        // Leaves the switch for the return below, which thus also covers a value outside the enum.
        break;
    }
    return {QStringLiteral("The file %1 cannot be written").arg(name),
            QStringLiteral("تعذرت كتابة الملف %1").arg(name)};
}

} // namespace

// The base class needs both texts at once, so the pair is made first and passed to the private
// constructor, which splits it.
CsvFileError::CsvFileError(Kind kind, const QString &path) : CsvFileError(fileMessage(kind, path)) { }

CsvFileError::CsvFileError(std::pair<QString, QString> message) :
    AppError(std::move(message.first), std::move(message.second))
{
}
