/*
 * Looks up values in decoded JSON and converts them, giving an empty result when the shape is not
 * the expected one. Lookups go through member(), which answers a shared null for a missing key or
 * a non-object, so calls can be chained without checks between them. Texts are made by textForm(),
 * and the number readers parse that form when a member is a text. The list readers return pointers
 * into the caller's JSON, so it must outlive the list and stay unchanged while the list is in use.
 */
#include "core/utils/json_readers.h"

namespace {

using Json = JsonReaders::Json;

const Json &nullJson()
{
    // Static, because member() returns a reference to it that has to stay valid after the call.
    static const Json value;
    return value;
}

QString fromStd(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::optional<QString> textFormOrNone(const Json &value)
{
    // Without this check textForm() would turn an absent name into the word null.
    if (value.is_null())
        return std::nullopt;
    return JsonReaders::textForm(value);
}

std::optional<QList<const Json *>> objectsOf(const Json &list)
{
    QList<const Json *> objects;
    objects.reserve(qsizetype(list.size()));
    // Elements that are not objects are skipped, so the result may be shorter than the JSON list,
    // or empty although that list is not.
    for (const Json &element : list) {
        if (element.is_object())
            objects.append(&element);
    }
    return objects;
}

JsonReaders::Names namesOf(const Json &object)
{
    return {textFormOrNone(JsonReaders::member(object, "en")), textFormOrNone(JsonReaders::member(object, "ar"))};
}

} // namespace

QString JsonReaders::textForm(const Json &value)
{
    if (value.is_string())
        return fromStd(value.get_ref<const std::string &>());
    // Numbers, booleans and null print as their JSON text: 12, 12.0, true, null. Whole
    // numbers (most ids) are printed directly, as the dump would print them.
    if (value.is_number_integer())
        return value.is_number_unsigned() ? QString::number(value.get<quint64>())
                                          : QString::number(value.get<qint64>());
    // The replace handler puts a replacement character for invalid UTF-8 in a nested text, where
    // the default one would throw.
    return fromStd(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const Json &JsonReaders::member(const Json &json, std::string_view key)
{
    if (!json.is_object())
        return nullJson();
    const auto found = json.find(key);
    return found == json.end() ? nullJson() : *found;
}

std::optional<QList<const Json *>> JsonReaders::extractList(const Json &json, std::string_view key)
{
    // The first list found ends the search even when it is empty: an empty list under the key is
    // an answer and does not fall through to "data".
    if (const Json &direct = member(json, key); direct.is_array())
        return objectsOf(direct);
    const Json &data = member(json, "data");
    if (const Json &nested = member(data, key); nested.is_array())
        return objectsOf(nested);
    if (data.is_array())
        return objectsOf(data);
    return std::nullopt;
}

std::optional<QList<const Json *>> JsonReaders::listOf(const Json &body, std::string_view key)
{
    if (auto list = extractList(body, key))
        return list;
    // With "data" as the key the same steps also reach a list at data.data, which the first call
    // finds only if the key itself is "data".
    return extractList(body, "data");
}

qsizetype JsonReaders::listLength(const Json &body)
{
    const auto firstList = [](const Json &object) -> const Json * {
        if (object.is_array())
            return &object;
        if (!object.is_object())
            return nullptr;
        if (const Json &data = member(object, "data"); data.is_array())
            return &data;
        // The JSON type keeps members in document order, so the first list is the first one
        // written in the answer.
        for (const auto &[name, value] : object.items()) {
            if (value.is_array())
                return &value;
        }
        return nullptr;
    };
    const Json *list = firstList(body);
    // The second try looks one level down: in {"total": 2, "data": {"items": [{}, {}]}} the body
    // has no list of its own, its "data" has, and the result is 2.
    if (!list)
        list = firstList(member(body, "data"));
    return list ? objectsOf(*list)->size() : 0;
}

std::optional<QString> JsonReaders::str(const Json &json, std::string_view key)
{
    const Json &value = member(json, key);
    if (value.is_null())
        return std::nullopt;
    if (value.is_object()) {
        if (auto en = textFormOrNone(member(value, "en")))
            return en;
        if (auto ar = textFormOrNone(member(value, "ar")))
            return ar;
        // An empty object has no first value to read, so begin() must not be dereferenced for it.
        if (value.empty())
            return std::nullopt;
        return textFormOrNone(value.begin().value());
    }
    return textForm(value);
}

std::optional<double> JsonReaders::real(const Json &json, std::string_view key)
{
    const Json &value = member(json, key);
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double parsed = textForm(value).trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

std::optional<qint64> JsonReaders::integer(const Json &json, std::string_view key)
{
    const Json &value = member(json, key);
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        const double number = value.get<double>();
        // Outside the range of a 64-bit integer (or not a number) there is nothing to truncate to.
        if (number > -9.2e18 && number < 9.2e18)
            return qint64(number);
        return std::nullopt;
    }
    // A text must hold a whole number: "2.9" gives none here, while the number 2.9 above gives 2.
    if (value.is_string())
        return integerText(json, key);
    return std::nullopt;
}

std::optional<qint64> JsonReaders::integerText(const Json &json, std::string_view key)
{
    const Json &value = member(json, key);
    if (value.is_null())
        return std::nullopt;
    bool ok = false;
    const qint64 parsed = textForm(value).trimmed().toLongLong(&ok);
    return ok ? std::optional(parsed) : std::nullopt;
}

bool JsonReaders::isNumber(const Json &json, std::string_view key, double value)
{
    // The local name hides the function, hence the qualified call.
    const Json &member = JsonReaders::member(json, key);
    return member.is_number() && member.get<double>() == value;
}

JsonReaders::Names JsonReaders::localizedNames(const Json &json, std::string_view key)
{
    const Json &value = member(json, key);
    if (value.is_null())
        return {};
    if (value.is_object())
        return namesOf(value);
    if (value.is_string()) {
        const QString text = textForm(value);
        // A cheap test that spares ordinary names the parse. A text that passes it but does not
        // decode to an object is kept whole as the English name.
        if (text.startsWith(u'{') && text.contains(u':')) {
            // The decoded object lives only inside this branch; namesOf() copies its texts out, so
            // nothing returned points into it.
            if (const auto object = tryParseJsonMap(text))
                return namesOf(*object);
        }
        return {text, std::nullopt};
    }
    return {textForm(value), std::nullopt};
}

std::optional<JsonReaders::Json> JsonReaders::tryParseJsonMap(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The last argument turns exceptions off: bad input comes back as a discarded value, which is
    // tested next.
    Json decoded = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object())
        return std::nullopt;
    return decoded;
}

std::optional<QDateTime> JsonReaders::parseDate(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    // Any non-null value is read through its text form, so a number or an object gets here too and
    // gives none unless that text parses as a date.
    const QString text = textForm(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}
