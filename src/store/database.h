#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/connection.h"

/// Stands for a message where the user is to see the error's own description.
inline constexpr std::string_view kErrorDescription;

/// A database file whose operations are all or nothing, and whose failures the user is told of.
class CDataBase {
public:
    /// When the file cannot be opened the user is told why, and every later operation fails. So
    /// it is with an empty file and one without any table of ours: nothing is written into them.
    explicit CDataBase(const std::filesystem::path& path);

    bool IsOpen() const { return m_connection.has_value(); }

    /// Runs `work` as one transaction. On a `DatabaseError` everything is undone, then one box
    /// shows `message`, and the result is false.
    ///
    /// Inside another transaction, `work` becomes a part of that one: a failure does not return
    /// but ends the whole, with the innermost message. `work` must not show a box, since timers
    /// run under it and may store a track.
    bool Transact(std::string_view message, const std::function<void()>& work);

    /// Inside a transaction: how to take back a change in memory if the transaction fails.
    void OnFailure(std::function<void()> undo) { m_undo.push_back(std::move(undo)); }

    /// Inside a transaction: assigns now, and puts the old value back if the transaction fails.
    template <class T>
    void Assign(T& target, T value) {
        OnFailure([&target, old = target] { target = old; });
        target = std::move(value);
    }

    /// Inside a transaction: the connection, once it is known to have that table.
    Connection& OpenTable(const std::string& table);

private:
    void Undo();

    std::optional<Connection> m_connection;
    std::string m_openingError;
    bool m_inTransaction = false;
    std::vector<std::function<void()>> m_undo;
};

/// The logged-in user's database.
extern std::unique_ptr<CDataBase> g_pDataBase;
