#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

// Builds the JSON object of a queued or sent request body, key by key in the order the
// writes are made. Every value may be absent, which writes JSON null; amounts are JSON
// numbers (a whole double keeps its ".0"), counts JSON integers, dates "yyyy-MM-dd".
//
//   PayloadWriter().text("name", name).number("selling_price", 12.0).text("code", std::nullopt)
//       .toText()  ->  {"name":"Tea","selling_price":12.0,"code":null}
class PayloadWriter
{
public:
    PayloadWriter();
    ~PayloadWriter();
    PayloadWriter(PayloadWriter &&) noexcept;
    PayloadWriter &operator=(PayloadWriter &&) noexcept;

    PayloadWriter &text(const char *key, const std::optional<QString> &value);
    PayloadWriter &number(const char *key, std::optional<double> value);
    PayloadWriter &integer(const char *key, std::optional<qint64> value);
    PayloadWriter &boolean(const char *key, std::optional<bool> value);
    // The calendar day of the date-time ("yyyy-MM-dd"), null when none.
    PayloadWriter &date(const char *key, const std::optional<QDateTime> &value);
    PayloadWriter &json(const char *key, nlohmann::ordered_json value);

    // The object as compact JSON text (no spaces, UTF-8 kept as is).
    QString toText() const;
    nlohmann::ordered_json toJson() const;

private:
    std::unique_ptr<nlohmann::ordered_json> m_object;
};
