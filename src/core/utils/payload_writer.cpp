/*
 * Collects key and value pairs in an ordered JSON object and writes them out as text. The typed
 * writers turn an absent value into null and pass everything through json(), which returns the
 * writer so that calls can be chained.
 */
#include "core/utils/payload_writer.h"

#include "core/utils/date_text.h"

#include <nlohmann/json.hpp>

namespace {

template <typename T, typename Convert>
nlohmann::ordered_json valueOrNull(const std::optional<T> &value, Convert convert)
{
    return value ? nlohmann::ordered_json(convert(*value)) : nlohmann::ordered_json(nullptr);
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

PayloadWriter::PayloadWriter() :
    m_object(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) { }

// These are defaulted here because the header only forward-declares the JSON type, and unique_ptr
// needs it complete to delete it. A moved-from writer holds no object, so it must not be used
// until it is assigned again.
PayloadWriter::~PayloadWriter() = default;
PayloadWriter::PayloadWriter(PayloadWriter &&) noexcept = default;
PayloadWriter &PayloadWriter::operator=(PayloadWriter &&) noexcept = default;

PayloadWriter &PayloadWriter::text(const char *key, const std::optional<QString> &value)
{
    return json(key, valueOrNull(value, utf8));
}

PayloadWriter &PayloadWriter::number(const char *key, std::optional<double> value)
{
    return json(key, valueOrNull(value, [](double v) { return v; }));
}

PayloadWriter &PayloadWriter::integer(const char *key, std::optional<qint64> value)
{
    return json(key, valueOrNull(value, [](qint64 v) { return std::int64_t(v); }));
}

PayloadWriter &PayloadWriter::boolean(const char *key, std::optional<bool> value)
{
    return json(key, valueOrNull(value, [](bool v) { return v; }));
}

PayloadWriter &PayloadWriter::date(const char *key, const std::optional<QDateTime> &value)
{
    return json(key, valueOrNull(value, [](const QDateTime &v) { return utf8(isoDateText(v)); }));
}

// Writing a key a second time replaces its value and keeps its first position.
PayloadWriter &PayloadWriter::json(const char *key, nlohmann::ordered_json value)
{
    (*m_object)[key] = std::move(value);
    return *this;
}

QString PayloadWriter::toText() const
{
    // Invalid UTF-8 is written as the replacement character; the default handler would throw.
    return QString::fromStdString(m_object->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

nlohmann::ordered_json PayloadWriter::toJson() const
{
    return *m_object;
}
