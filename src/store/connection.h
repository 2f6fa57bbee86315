#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// `what()` is a description that a user can read.
struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Null {};
struct Blob {
    std::string bytes;
};

/// What a column can be given.
using Value = std::variant<Null, int, float, std::string, Blob>;

/// The row that a query stands on. A NULL column gives the fallback, and so does a real that is
/// no finite 32-bit number.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}

    bool IsNull(std::string_view column) const;
    int GetInt(std::string_view column, int fallback = 0) const;
    float GetReal(std::string_view column, float fallback = 0) const;
    /// The bytes of a text or a blob.
    std::string GetBytes(std::string_view column, std::string_view fallback = {}) const;

private:
    int IndexOf(std::string_view column) const;

    sqlite3_stmt* m_statement;
};

using RowReader = std::function<void(const Row&)>;

/// An open, encrypted database file. Every failure throws a `DatabaseError`.
class Connection {
public:
    /// Never creates the file. The password is the key "Password" of the section "Database" in
    /// the application folder's "Korvintal.ini", and has a default.
    explicit Connection(const std::filesystem::path& path);

    /// Runs statements without parameters.
    void Execute(const std::string& script);
    /// Runs one statement with a value for each "?" and hands `reader` every row that it gives.
    void Query(const std::string& sql, const std::vector<Value>& values,
               const RowReader& reader = {});

    int GetInsertedId() const;
    int GetChangedRowCount() const;

    /// Also fails when a page that the transaction read was damaged.
    void Commit();
    /// Ends any transaction without its changes. It does not throw: what cannot be undone now is
    /// undone from the journal before the file is next read.
    void Rollback();

private:
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
};
