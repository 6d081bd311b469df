import Ledrova
import Ledrova.Core

// A voucher's type on the document pill, always small: RV, PV, JV and CV by their names and
// colours, any other value as it is on the neutral colours (VoucherFacts).
LDocumentStatusBadge {
    property string type

    facts: VoucherFacts.typeBadge(type, ResponsiveContext.l10n, Theme.isDark)
}
