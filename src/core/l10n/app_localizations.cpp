/*
 * Builds the shared text table of one language and hands out one table for each supported
 * language. The constructor walks kNamedTexts, translates each source through translate() and
 * stores the result as a property under the text's name, then freezes the map, so text() and the
 * QML bindings read ready-made strings. items() translates at each call instead, because its text
 * depends on the count, and so it needs the translator to outlive the table.
 * lookupAppLocalizations() makes a table at the first request, with the translator from
 * TranslationCatalog, and returns that same object while the application object lives.
 */
#include "core/l10n/app_localizations.h"

#include "core/l10n/supported_locales.h"
#include "core/l10n/translation_catalog.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <stdexcept>

namespace {
// translate() looks texts up under this context, so it has to equal the first argument of each
// QT_TRANSLATE_NOOP3 below, the context the texts are collected under.
const char *const kContext = "AppLocalizations";

// The shared texts: English source, and the text's name as its disambiguation, which
// keeps texts with the same English form ("Payment") apart in the translation.
struct NamedText
{
    // The two fields keep this order because QT_TRANSLATE_NOOP3 expands to a braced pair: the
    // source first, the disambiguation second.
    const char *source;
    const char *name;
};

// Each name is both a property of the table and part of the key in the translation. Renaming one
// breaks the bindings that use it, and shows the text in English until the translation carries the
// new name too. Names have to be unique, since a second insert under the same name would replace
// the first text.
constexpr NamedText kNamedTexts[] = {
    QT_TRANSLATE_NOOP3("AppLocalizations", "Accounting Entry Preview", "accountingEntryPreview"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Account Name", "accountName"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Accounts Payable", "accountsPayable"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Approved", "approved"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Approve Immediately", "approveImmediately"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Approve and update account balances now", "approveImmediatelyDesc"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Balanced", "balanced"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Cancel", "cancel"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Cancelled", "cancelled"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Category", "category"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Completed", "completed"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Confirmed", "confirmed"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Contra", "contraVoucher"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "By Category", "countByCategory"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "By Product", "countByProduct"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Create Invoice", "createInvoice"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Credit", "credit"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Debit", "debit"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Delivered", "delivered"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Description", "description"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Difference", "difference"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Draft", "draft"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Edit Cart Item", "editCartItem"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Full Count", "fullInventoryCount"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Grand Total", "grandTotal"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "In Progress", "inProgress"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Inventory", "inventory"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Journal Entry", "journalEntry"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Journal", "journalVoucher"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Loading...", "loading"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Narration", "narration"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "New Voucher", "newVoucher"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Date", "orderDate"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Items", "orderItems"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Outstanding Balance", "outstandingBalance"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Owes", "owes"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Paid", "paid"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Paid Amount", "paidAmount"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Enter the amount paid upfront. Leave 0 to pay later.", "paidAmountHint"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Payment", "payment"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Payment", "paymentVoucher"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Pending", "pending"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "PO Number", "poNumber"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Price", "price"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Quantity will be auto-calculated from total price.", "priceFirstNote"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Processing", "processing"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Product Name", "productName"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Purchase Invoice", "purchaseInvoice"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Convert an approved PO into stock and accounting entries",
                       "purchaseInvoiceDesc"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Purchase Order Details", "purchaseOrderDetails"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Quantity", "quantity"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Total = Unit Price × Quantity.", "quantityFirstNote"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Quick Payment", "quickPayment"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Record outgoing cash or bank payment", "quickPaymentDesc"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Quick Receipt", "quickReceipt"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Record incoming cash or bank payment", "quickReceiptDesc"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Receipt", "receiptVoucher"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Refund", "refund"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Reversed", "reversed"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Save", "save"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Select Customer", "selectCustomer"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Select Supplier", "selectSupplier"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Settled", "settled"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Supplier", "supplier"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Supplier Payment", "supplierPayment"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Record payment to a supplier to reduce outstanding balance",
                       "supplierPaymentDesc"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "suppliers with dues", "suppliersWithDues"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "System Qty", "systemQty"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Total", "total"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Total Credit", "totalCredit"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Total Debit", "totalDebit"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Total Line Price", "totalLinePrice"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Total Outstanding", "totalOutstanding"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Unit Price", "unitPriceLabel"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "VAT Input", "vatInput"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Voucher Date", "voucherDate"),
    QT_TRANSLATE_NOOP3("AppLocalizations", "Voucher Items", "voucherItems"),
};

// Written apart from the table because they take the count: one, and any other number.
constexpr NamedText kItem = QT_TRANSLATE_NOOP3("AppLocalizations", "1 item", "items(1)");
// items() puts the count where %1 stands, so a translation has to keep that marker or the number
// is lost.
constexpr NamedText kItems = QT_TRANSLATE_NOOP3("AppLocalizations", "%1 items", "items(count)");
} // namespace

// Passing `this` to the base registers the derived class with the meta-object system; without it
// localeName, isEnglish and items() would not be reachable from QML.
AppLocalizations::AppLocalizations(const QString &localeName, const QTranslator *translator, QObject *parent) :
    QQmlPropertyMap(this, parent),
    m_localeName(localeName),
    m_translator(translator)
{
    // insert() called from C++ does not pass through updateValue(), so the refusal of writes there
    // does not stop this filling.
    for (const NamedText &text : kNamedTexts)
        insert(QString::fromLatin1(text.name), translate(text.source, text.name));
    // From here on no name can be added. Freezing still lets existing values be written, which is
    // why updateValue() is needed as well.
    freeze();
}

QString AppLocalizations::text(const QString &name) const
{
    // An unknown name gives an invalid QVariant, which converts to an empty string.
    return value(name).toString();
}

QString AppLocalizations::items(int count) const
{
    // Only exactly 1 takes the singular. 0 goes through the other form and gives "0 items" in
    // English, as 5 gives "5 items".
    if (count == 1)
        return translate(kItem.source, kItem.name);
    // QString::number keeps Latin digits in both languages.
    return translate(kItems.source, kItems.name).arg(QString::number(count));
}

// Reads kNamedTexts rather than the map, which keeps the table's order and leaves out the two
// counted texts, since they are not properties.
QStringList AppLocalizations::names()
{
    QStringList names;
    for (const NamedText &text : kNamedTexts)
        names << QString::fromLatin1(text.name);
    return names;
}

// Runs when QML assigns to a property, and what it returns is what gets stored. Handing back the
// present value drops the assignment: after `l10n.save = "x"` the property still reads "Save" in
// the English table, for every screen that shares it.
QVariant AppLocalizations::updateValue(const QString &key, const QVariant &)
{
    return value(key);
}

QString AppLocalizations::translate(const char *source, const char *disambiguation) const
{
    if (m_translator) {
        // QTranslator answers with an empty string when it has no entry, so a text missing from
        // the translation falls through to its English source instead of showing blank.
        const QString translated = m_translator->translate(kContext, source, disambiguation);
        if (!translated.isEmpty())
            return translated;
    }
    // The sources are UTF-8: the × in the quantity note takes two bytes, which a Latin-1 reading
    // would turn into two wrong characters.
    return QString::fromUtf8(source);
}

AppLocalizations &lookupAppLocalizations(const QString &languageCode)
{
    // This has to come before the slot is chosen: indexOf() answers -1 for an unknown code, which
    // would index outside the array.
    if (!SupportedLocales::isSupported(languageCode))
        throw std::invalid_argument("AppLocalizations: unsupported locale \"" + languageCode.toStdString() + '"');
    // Kept until the application object goes, like the catalogue it reads.
    static QPointer<AppLocalizations> tables[2];
    // languages() holds "ar" and then "en", so Arabic has slot 0 and English slot 1; a further
    // language needs a larger array. Taking the slot by reference lets the assignment below fill
    // the static array itself.
    QPointer<AppLocalizations> &table = tables[SupportedLocales::languages().indexOf(languageCode)];
    if (!table) {
        // The application object is the parent and deletes the table with itself; the QPointer
        // then turns null, so no stale address is returned.
        table = new AppLocalizations(languageCode, TranslationCatalog::appTranslator(languageCode),
                                     QCoreApplication::instance());
        // Keeps a QML engine's garbage collector from deleting a table that other screens still
        // use.
        QJSEngine::setObjectOwnership(table, QJSEngine::CppOwnership);
    }
    return *table;
}

AppLocalizations &lookupAppLocalizations(const QLocale &locale)
{
    // ar_SA becomes "ar" and finds its table; fr_FR becomes "fr" and makes the call throw.
    return lookupAppLocalizations(SupportedLocales::languageCode(locale));
}
