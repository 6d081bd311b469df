#pragma once

#include <optional>
#include <type_traits>
#include <utility>

namespace db {

// One member of a partial row: absent (not written), present with a value, or present
// and null. Only present members are written; a present null writes NULL (and is refused
// by the insert check for a NOT NULL column).
template <typename T> class Value
{
public:
    using Type = T;

    Value() = default; // absent
    Value(std::nullopt_t) : m_present(true) { }

    template <typename U>
    requires(
        std::is_constructible_v<
            T,
            U &&> && !std::is_same_v<std::remove_cvref_t<U>, Value> && !std::is_same_v<std::remove_cvref_t<U>, std::nullopt_t> && !std::is_same_v<std::remove_cvref_t<U>, std::optional<T>>)
        Value(U &&value) :
        m_present(true),
        m_value(std::in_place, std::forward<U>(value))
    {
    }

    // A nullable row member turned back into a partial-row member: its value, or null.
    Value(std::optional<T> value) : m_present(true), m_value(std::move(value)) { }

    static Value absent() { return {}; }
    static Value null() { return Value(std::nullopt); }

    bool isPresent() const { return m_present; }
    bool isAbsent() const { return !m_present; }
    bool isNull() const { return m_present && !m_value; }
    bool hasValue() const { return m_value.has_value(); }

    // Only valid when hasValue().
    const T &value() const { return *m_value; }
    const std::optional<T> &optional() const { return m_value; }

    friend bool operator==(const Value &, const Value &) = default;

private:
    bool m_present = false;
    std::optional<T> m_value;
};

// A member that the insert form of a partial row cannot do without. Leaving it out of the
// insert form's designated initialiser is a compile error where the compiler supports the
// error attribute; elsewhere it stays absent and the insert check refuses it.
template <typename T> class Required
{
public:
#if defined(__GNUC__)
    [[gnu::error("a required member of the insert form was left out")]]
#endif
    Required() = default;

    template <typename U>
    requires std::is_constructible_v<T, U &&> Required(U &&value) : m_value(std::in_place, std::forward<U>(value)) { }

    operator Value<T>() const &
    {
        return m_value ? Value<T>(*m_value) : Value<T>();
    }
    operator Value<T>() &&
    {
        return m_value ? Value<T>(std::move(*m_value)) : Value<T>();
    }

private:
    std::optional<T> m_value;
};

// A column that the insert form has no argument for: it takes no value and always leaves the
// member absent, so giving one in the insert form's designated initialiser does not compile.
template <typename T> class NotInInsertForm
{
public:
    operator Value<T>() const { return Value<T>(); }
};

} // namespace db
