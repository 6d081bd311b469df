/*
 * Generates the schema, row, partial row and table class of a table from one list of columns. The
 * list is itself a macro that takes another macro and applies it to each column, so every small
 * macro below picks the arguments it needs and yields one fragment. LEDROVA_DB_DECLARE_TABLE runs
 * the list once per fragment kind, always in the same order, which keeps the column index, the
 * ColumnInfo array, the member pointers and the roles aligned. Row reading and writing is only
 * declared here as extern templates, so a program using a table must also expand
 * LEDROVA_DB_COMPILE_ROW_IO for it once.
 */
#pragma once

#include "core/db/table.h"

#include <QHash>
#include <QtCore/qnamespace.h>

#include <array>
#include <string_view>
#include <tuple>

// Declares the classes of one table from its column list, so each column is written once.
//
//   #define LEDROVA_CATEGORIES_COLUMNS(COLUMN)
//       COLUMN(id,        "id",         text,    notNull,  noDefault)
//       COLUMN(sortOrder, "sort_order", integer, notNull,  constant(0))
//       COLUMN(createdAt, "created_at", dateTime, notNull, now)
//   LEDROVA_DECLARE_TABLE(Category, Categories, "categories", LEDROVA_CATEGORIES_COLUMNS)
//
// A column is: member name, SQL name, kind (text, integer, real, boolean, dateTime,
// integerKey), nullability (notNull, nullable) and default (noDefault, now, insertTime,
// constant(v)).
// The declaration makes:
//   CategoriesSchema     the SQL name, a column index enum (Index) and the ColumnInfo array
//   Category             the row: one member per column (std::optional when nullable),
//                        equality, qHash, toString(), a list-model role per column
//   CategoriesCompanion  the partial row: one db::Value per column; insert({...}) is the
//                        insert form, whose required members must be given (none with
//                        LEDROVA_DECLARE_TABLE_WITHOUT_INSERT_FORM); the integer key and a
//                        column defaulting to `insertTime` are not part of it
//   CategoriesTable      the table class: one column handle per column

#define LEDROVA_DB_INDEX(M, SQL, KIND, NULLABILITY, DEFAULT) M,
// Stores both names of a column: `#M` turns the member sortOrder into "sortOrder", beside the SQL
// name "sort_order". Kind, nullability and default are pasted behind ::db::column::, so the words
// in a column list must be names of that namespace; constant(0) becomes ::db::column::constant(0).
// The array is constexpr, so a default must be computable at compile time. The trailing comma
// separates the array entries.
#define LEDROVA_DB_COLUMN_INFO(M, SQL, KIND, NULLABILITY, DEFAULT) \
    ::db::ColumnInfo{#M, SQL, ::db::column::KIND::kind, ::db::column::NULLABILITY::isNullable, ::db::column::DEFAULT},
// The braces initialise every member, so a row created without arguments holds no indeterminate
// numbers or flags. They set C++ initial values, not the column's SQL default: a `constant(true)`
// column does not start as true in a new row object.
#define LEDROVA_DB_ROW_MEMBER(M, SQL, KIND, NULLABILITY, DEFAULT) \
    ::db::RowMember<::db::column::KIND, ::db::column::NULLABILITY> M{};
// Takes only the kind, so a nullable and a not-null column of the same kind get the same member
// type here. The nullability remains available in the ColumnInfo of the schema.
#define LEDROVA_DB_COMPANION_MEMBER(M, SQL, KIND, NULLABILITY, DEFAULT) ::db::Value<::db::column::KIND::type> M{};
// Hands over the type of the default, not its value, so a required member can be told from an
// optional one at compile time. That works only as long as the default forms that need different
// treatment have different types.
#define LEDROVA_DB_INSERT_MEMBER(M, SQL, KIND, NULLABILITY, DEFAULT) \
    ::db::InsertMember<::db::column::KIND, ::db::column::NULLABILITY, decltype(::db::column::DEFAULT)> M{};
// Relies on the local names `companion` and `fields` of insert(). Moving is fine because insert()
// takes its form by value, so the strings taken out belong to its own copy. It runs for every
// column, including those the form leaves out, so whatever member type stands in for them must
// still be assignable to a db::Value.
#define LEDROVA_DB_FROM_INSERT(M, SQL, KIND, NULLABILITY, DEFAULT) companion.M = std::move(fields.M);
// The comma comes first, so the list can follow a starting element without a comma left over at
// the end: columns id and name give `nullptr, &Self::id, &Self::name`. `Self` must be an alias in
// the class that uses it, which lets the same macro serve both the row and the partial row.
#define LEDROVA_DB_POINTER(M, SQL, KIND, NULLABILITY, DEFAULT) , &Self::M
// The members in column order as a db::MemberList (a leading nullptr takes the first comma).
#define LEDROVA_DB_MEMBERS(COLUMNS) \
    ::db::MemberList<nullptr COLUMNS(LEDROVA_DB_POINTER)> { }
// The values continue from FirstRole, which the row sets to Qt::UserRole (256). The first column
// therefore gets 257 and the second 258, and a role less FirstRole less 1 is the column's index.
// Putting a column in the middle of a list shifts the roles of all columns after it, so code
// should use the enumerators and not stored numbers.
#define LEDROVA_DB_ROLE(M, SQL, KIND, NULLABILITY, DEFAULT) M##Role,
// Each handle is tied to its entry in the static column array through the index of the same name.
// `Schema::name` is written in full because many tables have a column handle called `name`, which
// would be found first inside the table class.
#define LEDROVA_DB_HANDLE(M, SQL, KIND, NULLABILITY, DEFAULT) \
    ::db::Column<::db::column::KIND::type> M{Schema::name, Schema::columns[Schema::Index::M]};

// The insert form of a partial row: `Insert` holds every member the form takes, required
// ones as db::Required; `insert(Insert)` makes the partial row.
#define LEDROVA_DB_INSERT_FORM(COLUMNS)                                                \
    struct Insert                                                                      \
    {                                                                                  \
        COLUMNS(LEDROVA_DB_INSERT_MEMBER)                                              \
    };                                                                                 \
    template <typename I = Insert> /* a template, so it is compiled only where used */ \
    static Self insert(I fields)                                                       \
    {                                                                                  \
        Self companion;                                                                \
        COLUMNS(LEDROVA_DB_FROM_INSERT)                                                \
        return companion;                                                              \
    }
// Takes the same argument as the full form and expands to nothing, so the declaration can call
// either one in the same way. A partial row made with it has neither `Insert` nor `insert()`, and
// a call to them does not compile.
#define LEDROVA_DB_NO_INSERT_FORM(COLUMNS)

// The row reading and writing of one table (db/row_io.h). The declaration only names them
// (PREFIX extern); they are compiled once, in the file made for each table header
// (db/tables/CMakeLists.txt), instead of in every file that reads or writes the table.
#define LEDROVA_DB_ROW_IO(PREFIX, RowType, Plural)                                                                     \
    PREFIX template RowType db::readRow<RowType>(sqlite3_stmt *, int);                                                 \
    PREFIX template RowType db::readRowFromLabels<RowType>(const ::db::QueryRow &, const QString &);                   \
    PREFIX template QString db::rowText<RowType>(const RowType &);                                                     \
    PREFIX template size_t db::rowHash<RowType>(const RowType &, size_t);                                              \
    PREFIX template QVariantList db::rowVariants<RowType>(const RowType &);                                            \
    PREFIX template QVariantMap db::rowVariantMap<RowType>(const RowType &);                                           \
    PREFIX template void db::checkPartialRow<Plural##Companion>(const Plural##Companion &, bool);                      \
    PREFIX template quint64 db::presentMask<Plural##Companion>(const Plural##Companion &);                             \
    PREFIX template int db::bindPresent<Plural##Companion>(sqlite3_stmt *, const Plural##Companion &, int, QString *); \
    PREFIX template QList<std::pair<QString, ::db::SqlValue>> db::columnSet<Plural##Companion>(                        \
        const Plural##Companion &);                                                                                    \
    PREFIX template QString db::companionText<Plural##Companion>(const Plural##Companion &);
// The empty first argument drops `extern`, which turns the same list of declarations into the
// actual instantiations. Each table needs this in exactly one source file: with none the linker
// finds no definition for the functions, and with two the program breaks the one-definition rule.
// A new function that is to be compiled once per table belongs in LEDROVA_DB_ROW_IO, so that both
// sides stay the same.
#define LEDROVA_DB_COMPILE_ROW_IO(RowType, Plural) LEDROVA_DB_ROW_IO(, RowType, Plural)

// Passes the insert form by its bare name. A function-like macro expands only when a parenthesis
// follows, so the name travels unchanged until the declaration writes INSERT_FORM(COLUMNS); the
// column list itself is handed on in the same way. The expansion ends with its own semicolon, so a
// use needs none.
#define LEDROVA_DECLARE_TABLE(RowType, Plural, sqlName, COLUMNS) \
    LEDROVA_DB_DECLARE_TABLE(RowType, Plural, sqlName, COLUMNS, LEDROVA_DB_INSERT_FORM)
// For a table whose writers all build full rows with the plain constructor.
#define LEDROVA_DECLARE_TABLE_WITHOUT_INSERT_FORM(RowType, Plural, sqlName, COLUMNS) \
    LEDROVA_DB_DECLARE_TABLE(RowType, Plural, sqlName, COLUMNS, LEDROVA_DB_NO_INSERT_FORM)

// The order of the parts matters. The forward declarations let the row name its companion and
// table before they exist, and the extern templates come before qHash so that its call uses the
// copy compiled elsewhere. `count` closes the index enum and so equals the number of columns: four
// columns take 0 to 3 and count is 4. No column may therefore be called `count`. The private
// constructor and the deleted copy leave instance() as the way to the one table object, created on
// first use.
#define LEDROVA_DB_DECLARE_TABLE(RowType, Plural, sqlName, COLUMNS, INSERT_FORM)                               \
    struct RowType;                                                                                            \
    struct Plural##Companion;                                                                                  \
    class Plural##Table;                                                                                       \
                                                                                                               \
    struct Plural##Schema                                                                                      \
    {                                                                                                          \
        static constexpr std::string_view name = sqlName;                                                      \
        struct Index                                                                                           \
        {                                                                                                      \
            enum : int { COLUMNS(LEDROVA_DB_INDEX) count };                                                    \
        };                                                                                                     \
        static constexpr int columnCount = Index::count;                                                       \
        static constexpr std::array<::db::ColumnInfo, columnCount> columns{{COLUMNS(LEDROVA_DB_COLUMN_INFO)}}; \
        static_assert(::db::validColumns(columns), "a default does not suit its column's kind");               \
    };                                                                                                         \
                                                                                                               \
    struct RowType                                                                                             \
    {                                                                                                          \
        using Self = RowType;                                                                                  \
        using Schema = Plural##Schema;                                                                         \
        using Companion = Plural##Companion;                                                                   \
        using Table = Plural##Table;                                                                           \
        static constexpr const char *typeName = #RowType;                                                      \
        enum Role : int { FirstRole = Qt::UserRole, COLUMNS(LEDROVA_DB_ROLE) };                                \
                                                                                                               \
        COLUMNS(LEDROVA_DB_ROW_MEMBER)                                                                         \
                                                                                                               \
        static constexpr auto memberPointers() { return LEDROVA_DB_MEMBERS(COLUMNS); }                         \
        friend bool operator==(const RowType &, const RowType &) = default;                                    \
        template <typename R = Self> /* instantiated only where used */                                        \
        QString toString() const                                                                               \
        {                                                                                                      \
            return ::db::rowText(static_cast<const R &>(*this));                                               \
        }                                                                                                      \
    };                                                                                                         \
    struct Plural##Companion                                                                                   \
    {                                                                                                          \
        using Self = Plural##Companion;                                                                        \
        using Schema = Plural##Schema;                                                                         \
        using Row = RowType;                                                                                   \
        static constexpr const char *typeName = #Plural "Companion";                                           \
                                                                                                               \
        COLUMNS(LEDROVA_DB_COMPANION_MEMBER)                                                                   \
                                                                                                               \
        INSERT_FORM(COLUMNS)                                                                                   \
        static constexpr auto memberPointers() { return LEDROVA_DB_MEMBERS(COLUMNS); }                         \
        friend bool operator==(const Self &, const Self &) = default;                                          \
        template <typename C = Self> QString toString() const                                                  \
        {                                                                                                      \
            return ::db::companionText(static_cast<const C &>(*this));                                         \
        }                                                                                                      \
    };                                                                                                         \
                                                                                                               \
    LEDROVA_DB_ROW_IO(extern, RowType, Plural)                                                                 \
    inline size_t qHash(const RowType &row, size_t seed = 0)                                                   \
    {                                                                                                          \
        return ::db::rowHash(row, seed);                                                                       \
    }                                                                                                          \
                                                                                                               \
    class Plural##Table final : public ::db::Table<RowType>                                                    \
    {                                                                                                          \
    public:                                                                                                    \
        COLUMNS(LEDROVA_DB_HANDLE)                                                                             \
        static const Plural##Table &instance()                                                                 \
        {                                                                                                      \
            static const Plural##Table table;                                                                  \
            return table;                                                                                      \
        }                                                                                                      \
                                                                                                               \
    private:                                                                                                   \
        Plural##Table() = default;                                                                             \
    };
