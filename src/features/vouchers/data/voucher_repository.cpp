/*
 * Changes to vouchers go through the document writer, while reads go straight to the database.
 * Creation first turns the caller's input into a writer draft through voucherbooking::draftOf, and
 * reversal runs the kind's reverse action on an existing voucher. Lines are read through
 * voucherkind::itemsOf, so they come in the same order wherever they are shown.
 */
#include "features/vouchers/data/voucher_repository.h"

#include "core/documents/document_writer.h"
#include "features/vouchers/data/voucher_booking.h"

namespace {

const VouchersTable &vouchers()
{
    return VouchersTable::instance();
}

} // namespace

// Services holds references, so the database and the writer must outlive the repository.
VoucherRepository::VoucherRepository(Services services) : m_services(std::move(services)) { }

const DocumentKind &VoucherRepository::kind() const
{
    return m_services.writer.kind();
}

QCoro::Task<QString> VoucherRepository::create(std::optional<QString> description, QList<VoucherItemInput> items,
                                               QString type, QDateTime voucherDate, std::optional<QString> contactId)
{
    DocumentWriter::Draft draft = voucherbooking::draftOf({.description = std::move(description),
                                                           .items = std::move(items),
                                                           .type = std::move(type),
                                                           .voucherDate = std::move(voucherDate),
                                                           .contactId = std::move(contactId)});
    auto creating = m_services.writer.create(std::move(draft));
    co_return co_await std::move(creating);
}

QCoro::Task<QString> VoucherRepository::reverseVoucher(QString id)
{
    // Derived before `id` is moved into the writer's call. It is returned only once that call has
    // finished, so a refusal reaches the caller as an exception and no id is given.
    const QString reversalId = voucherkind::reversalIdOf(id);
    auto reversing = m_services.writer.apply(std::move(id), voucherkind::reverseAction);
    co_await std::move(reversing);
    co_return reversalId;
}

QCoro::Task<std::optional<Voucher>> VoucherRepository::getById(QString id)
{
    return m_services.database.select(vouchers()).where(vouchers().id.equals(id)).getSingleOrNull();
}

QCoro::Task<QList<VoucherItem>> VoucherRepository::getVoucherItems(QString id)
{
    // This function is not a coroutine, so its parameter is gone once the task is returned. The
    // callback therefore owns the id.
    return m_services.database.run(
        [id = std::move(id)](db::Connection &connection) { return voucherkind::itemsOf(connection, id); });
}

QCoro::Task<std::optional<VoucherWithItems>> VoucherRepository::getVoucherWithItems(QString id)
{
    // The voucher and its lines are read in one callback on one connection. For an unknown id it
    // ends before the lines are queried.
    return m_services.database.run([id = std::move(id)](db::Connection &connection) -> std::optional<VoucherWithItems> {
        std::optional<Voucher> voucher =
            connection.select(vouchers()).where(vouchers().id.equals(id)).getSingleOrNull();
        if (!voucher)
            return std::nullopt;
        return VoucherWithItems{.voucher = std::move(*voucher), .items = voucherkind::itemsOf(connection, id)};
    });
}

// Gives the statement, not its rows, so running it is left to the caller. An empty filter counts
// as none: status "draft", an empty type and search "12" select drafts of any type whose number
// contains 12.
VoucherRepository::Select VoucherRepository::selectAll(const std::optional<QString> &status,
                                                       const std::optional<QString> &type,
                                                       const std::optional<QString> &search)
{
    auto select = m_services.database.select(vouchers());
    if (status && !status->isEmpty())
        select.where(vouchers().status.equals(*status));
    if (type && !type->isEmpty())
        select.where(vouchers().type.equals(*type));
    if (search && !search->isEmpty())
        select.where(vouchers().voucherNumber.contains(*search));
    // Of the rows created in the same second, the one stored last comes first.
    select.orderBy({vouchers().createdAt.desc(), vouchers().rowid().desc()});
    return select;
}
