#include "core/db/tables/shifts_table.h"

QStringList shiftdocuments::triggerStatements()
{
    // OR IGNORE: a document joins one shift, the one open when it was first written.
    const QString made = QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.server_id IS NULL BEGIN "
                                        "INSERT OR IGNORE INTO shift_documents (id, shift_id, kind) "
                                        "SELECT NEW.id, id, '%3' FROM shifts WHERE closed_at IS NULL; END");
    return {made.arg(QStringLiteral("shift_documents_order_made"), QStringLiteral("orders"), order),
            made.arg(QStringLiteral("shift_documents_return_made"), QStringLiteral("sales_returns"), salesReturn)};
}
