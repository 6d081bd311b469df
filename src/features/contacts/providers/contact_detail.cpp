#include "features/contacts/providers/contact_detail.h"

#include "core/db/app_database.h"
#include "core/providers/app_scope.h"

namespace {

QCoro::Task<std::optional<Contact>> given(std::optional<Contact> contact)
{
    co_return contact;
}

QCoro::Task<std::optional<Contact>> failing(std::exception_ptr error)
{
    std::rethrow_exception(error);
    co_return std::nullopt;
}

} // namespace

ContactDetail::ContactDetail(QObject *parent) : ContactRead(parent) { }

ContactDetail::~ContactDetail() = default;

void ContactDetail::reload()
{
    const ContactsTable &contacts = ContactsTable::instance();
    const auto select = AppScope::instance().appDatabase().select(contacts).where(contacts.id.equals(contactId()));
    // The read gives the first state; the watch then hands on every change of the row.
    publish(select.getSingleOrNull());
    m_watch = select.watchSingleOrNull();
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] { publish(given(m_watch->value())); });
    connect(m_watch.get(), &db::QueryWatch::failed, this, [this] { publish(failing(m_watch->error())); });
}

void ContactDetail::publish(QCoro::Task<std::optional<Contact>> read)
{
    load(std::move(read), [this](std::optional<Contact> contact) {
        m_contact = std::move(contact);
        Q_EMIT contactChanged();
    });
}

QVariantMap ContactDetail::contactMap() const
{
    return m_contact ? db::rowVariantMap(*m_contact) : QVariantMap();
}
