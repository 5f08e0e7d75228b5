#include "platform/db/SqlFunctions.h"

#include <deque>

#include <string_view>

#include <sqlite3.h>

#include "platform/db/PolishCollation.h"

namespace dormo::db {

namespace {

std::deque<SqlFunction> builtinFunctions()
{
    std::deque<SqlFunction> functions;
    // Text compared without regard to case, Polish letters included, alike on every engine
    // (SQLite's own lower() and LIKE fold only ASCII letters). C++ folds the same way
    // (FoldCase in TextMatch.h).
    functions.push_back({.name = QStringLiteral("FOLDCASE"),
                         .argumentCount = 1,
                         .body = [](const QVariantList& args) -> QVariant {
                             const QVariant& value = args.value(0);
                             if (value.isNull() || !value.isValid())
                                 return QVariant();
                             return value.toString().toLower();
                         },
                         .deterministic = true,
                         .serverDefinition = QStringLiteral(
                             "create or replace function FOLDCASE(t text) returns text language sql immutable "
                             "as $$ select lower(t collate polish) $$")});
    return functions;
}

std::deque<SqlFunction>& sqlFunctionRegistry()
{
    // Stable addresses: the engine keeps pointers.
    static std::deque<SqlFunction> functions = builtinFunctions();
    return functions;
}

QVariant fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant();
    }
}

void toSqlite(sqlite3_context* ctx, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_result_int64(ctx, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_result_double(ctx, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// The argument as SQLite holds it; false when SQLite could not give its text (its memory failed).
bool readArgument(sqlite3_value* v, SqlArgument& argument)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        argument.kind = SqlArgument::Kind::Integer;
        argument.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        argument.kind = SqlArgument::Kind::Real;
        argument.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        // The bytes are asked for after the text, as SQLite wants it.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (!text) return false;
        argument.kind = SqlArgument::Kind::Text;
        argument.text = std::string_view(text, size_t(sqlite3_value_bytes(v)));
        break;
    }
    case SQLITE_BLOB:
        argument.kind = SqlArgument::Kind::Blob;
        break;
    default:
        break;
    }
    return true;
}

// A function's UTF-8 form, when it has one and takes the call: true when the result is set.
bool callUtf8Body(sqlite3_context* ctx, const SqlFunction& function, int argc, sqlite3_value** argv)
{
    if (!function.utf8Body || argc != 1) return false;
    // One buffer a thread, kept between calls: a rebuild makes hundreds of thousands of results.
    thread_local std::string result;
    result.clear();
    SqlArgument argument;
    if (!readArgument(argv[0], argument)) {
        sqlite3_result_error_nomem(ctx);
        return true;
    }
    switch (function.utf8Body(argument, result)) {
    case SqlUtf8Result::Text:
        sqlite3_result_text(ctx, result.data(), int(result.size()), SQLITE_TRANSIENT);
        return true;
    case SqlUtf8Result::Null:
        sqlite3_result_null(ctx);
        return true;
    case SqlUtf8Result::Declined:
        break;
    }
    return false;
}

void callFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* function = static_cast<const SqlFunction*>(sqlite3_user_data(ctx));
    try {
        if (callUtf8Body(ctx, *function, argc, argv)) return;
        QVariantList args;
        args.reserve(argc);
        for (int i = 0; i < argc; ++i)
            args.append(fromSqlite(argv[i]));
        toSqlite(ctx, function->body(args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "function failed", -1);
    }
}

int comparePolishUtf8(void*, int len1, const void* s1, int len2, const void* s2)
{
    return ComparePolishUtf8(std::string_view(static_cast<const char*>(s1), size_t(len1)),
                             std::string_view(static_cast<const char*>(s2), size_t(len2)));
}

} // namespace

const std::deque<SqlFunction>& RegisteredSqlFunctions()
{
    return sqlFunctionRegistry();
}

void RegisterSqlFunction(SqlFunction function)
{
    for (SqlFunction& known : sqlFunctionRegistry()) {
        if (known.name.compare(function.name, Qt::CaseInsensitive) == 0 &&
            known.argumentCount == function.argumentCount) {
            known = std::move(function);
            return;
        }
    }
    sqlFunctionRegistry().push_back(std::move(function));
}

void InstallSqliteExtensions(void* sqliteHandle)
{
    auto* db = static_cast<sqlite3*>(sqliteHandle);
    // Registered for UTF-8, the encoding of the files: the engine hands the stored bytes over
    // as they are instead of converting both texts of every comparison.
    sqlite3_create_collation_v2(db, "POLISH", SQLITE_UTF8, nullptr, comparePolishUtf8, nullptr);
    for (const SqlFunction& f : sqlFunctionRegistry()) {
        const QByteArray name = f.name.toUtf8();
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, name.constData(), f.argumentCount, flags, const_cast<SqlFunction*>(&f),
                                   callFunction, nullptr, nullptr, nullptr);
    }
}

} // namespace dormo::db
