/*
 * Feeds the account picker: the factory given to the base list turns each search text into a query
 * for postable accounts, and rowOf() turns the fields of one row into what is shown.
 */
#include "features/accounts/providers/account_picker_list.h"

#include "core/db/watched_list_model.h"
#include "core/l10n/display_name.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/providers/ledger_facts.h"

#include <QColor>

namespace {

// These shades differ from those of LedgerFacts::typeColour(): an asset is 3B82F6 here and 2196F3
// there. A type outside the map gets the last colour.
QColor typeColour(const QString &type)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("asset"), QColor(0x3B82F6)},   {QStringLiteral("liability"), QColor(0xEF4444)},
        {QStringLiteral("equity"), QColor(0x8B5CF6)},  {QStringLiteral("revenue"), QColor(0x22C55E)},
        {QStringLiteral("expense"), QColor(0xF59E0B)},
    };
    return colours.value(type, QColor(0x64748B));
}

} // namespace

AccountPickerList::AccountPickerList(QObject *parent) :
    SearchedList(
        [](const QString &search, QObject *owner) {
            // The scope is found through the owner when the factory runs. The lambda captures
            // nothing, because this object is not yet built when the base constructor receives it.
            AppScope &scope = qmlscope::of(owner);
            const std::optional<QString> query = search.isEmpty() ? std::nullopt : std::optional(search);
            return new WatchedListModel(scope.appDatabase(),
                                        scope.module<AccountsModule>().repository().selectPostable(query), owner);
        },
        parent)
{
}

QVariantMap AccountPickerList::rowOf(const QString &name, const QVariant &nameAr, const QString &code,
                                     const QString &type, bool rightToLeft)
{
    // A code of three characters or fewer is used whole: "1101" gives "110", "12" gives "12".
    return {{QStringLiteral("displayName"), DisplayName::of(name, nameAr, rightToLeft)},
            {QStringLiteral("avatar"), code.left(3)},
            {QStringLiteral("subtitle"), code + QStringLiteral(" - ") + LedgerFacts::typeLabel(type)},
            {QStringLiteral("colour"), typeColour(type)}};
}
