#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// Tolerant readers of server JSON: numbers may come as integers, reals or texts, names as
// texts or as {"en", "ar"} objects, lists in four shapes. None of them throws; a value of
// an unexpected kind becomes none or its text form.
class JsonReaders
{
public:
    using Json = nlohmann::ordered_json;

    // An English and an Arabic name, each possibly missing.
    struct Names
    {
        std::optional<QString> en;
        std::optional<QString> ar;
    };

    // The default text of a decoded value: 12 → "12", 12.0 → "12.0", true → "true", a text
    // as itself, null → "null".
    static QString textForm(const Json &value);

    // The member `key` of an object; null when `json` is no object or lacks it.
    static const Json &member(const Json &json, std::string_view key);

    // The objects of json[key] when it is a list, else of json["data"][key], else of
    // json["data"] when that is a list; none otherwise. An empty list is a list.
    static std::optional<QList<const Json *>> extractList(const Json &json, std::string_view key);
    // extractList(key), else extractList("data"): the four list shapes of an answer.
    static std::optional<QList<const Json *>> listOf(const Json &body, std::string_view key);
    // The number of objects in an answer's list when its key is not known: a list, "data",
    // "data.data", else the first list member of the answer or of its "data"; 0 without one.
    static qsizetype listLength(const Json &body);

    // A text member: a non-empty text as itself, a name object as its "en", "ar" or first
    // value, any other value as its text form; none when absent or null.
    static std::optional<QString> str(const Json &json, std::string_view key);
    // A real, an integer converted, or a decimal text parsed; none otherwise.
    static std::optional<double> real(const Json &json, std::string_view key);
    // An integer as itself, a real truncated, a text parsed; none otherwise.
    static std::optional<qint64> integer(const Json &json, std::string_view key);
    // The text form read as an integer ("2.0" and 2.0 are not integers).
    static std::optional<qint64> integerText(const Json &json, std::string_view key);
    // True when the member is a JSON number equal to `value` (a text holding it is not).
    static bool isNumber(const Json &json, std::string_view key, double value);
    // The English and Arabic names of a member given as an object, a JSON text of one, or
    // a plain text (English only).
    static Names localizedNames(const Json &json, std::string_view key);
    // The text decoded as a JSON object; none when it is not one.
    static std::optional<Json> tryParseJsonMap(const QString &text);
    // An ISO-8601 date or date-time (date alone, "T" or blank before the time, optional
    // fraction and zone); a time without a zone is local time. None when it does not parse.
    static std::optional<QDateTime> parseDate(const Json &value);
};
