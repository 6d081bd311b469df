#pragma once

#include "core/db/paged_list_model.h"
#include "core/db/tables/vouchers_table.h"

#include <QtQml/qqmlregistration.h>

class LocaleNotifier;
class VoucherRepository;

// The voucher list's rows, each column a role named after its member (Voucher::Role), read a
// page at a time under the list's search and filters (VoucherRepository::selectAll, newest
// created first), following the vouchers table while it lives: an approval or a new voucher
// changes its row alone, a pulled page re-reads the loaded window only.
class VoucherListModel : public PagedTableModel<VouchersTable>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("VoucherListState.vouchers")

public:
    static constexpr qint64 pageSize = 30;

    // `locale`: the screen's, in which a failed read is told.
    VoucherListModel(AppDatabase &database, VoucherRepository &repository, const LocaleNotifier &locale,
                     QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // From the first page under these; an empty text lifts its filter; `narrowing`, when
    // given, keeps only the vouchers it holds for (a feature's own kind of voucher).
    void query(const QString &status, const QString &type, const QString &search,
               const std::optional<db::Condition> &narrowing = std::nullopt);

protected:
    QString failureText(const std::exception &error) const override;

private:
    VoucherRepository &m_repository;
    const LocaleNotifier &m_locale;
};
