#include "store/database.h"

#include <algorithm>

#include "base/notices.h"
#include "base/text.h"

std::unique_ptr<CDataBase> g_pDataBase;

namespace {

/// A failure whose message is settled, on its way out of the transaction.
struct Failure {
    std::string message;
};

void RunWithMessage(std::string_view message, const std::function<void()>& work) {
    try {
        work();
    } catch (const DatabaseError& error) {
        throw Failure{message.empty() ? error.what() : std::string(message)};
    }
}

constexpr const char* kTables[] = {"UserInfo",     "PlatformSetting", "PlatformChannel",
                                   "Ruler",        "AnimalField",     "TrackRecord",
                                   "TrackAnalyze", "ExperimentResult"};

/// Throws unless the file has a table of ours. A file with some of them is ours, and a missing
/// one costs only the operations on it. An empty file opens as an empty database, so it and a
/// file of another kind are refused here, before anything could be written into them.
void RequireOurTables(Connection& connection) {
    bool empty = true;
    bool ours = false;
    connection.Query(
        "SELECT name FROM sqlite_master WHERE type = 'table'", {}, [&](const Row& row) {
            const std::string name = ToLowerAscii(row.GetBytes("name"));
            const auto isNamed = [&](const char* table) { return ToLowerAscii(table) == name; };
            empty = false;
            ours = ours || std::ranges::any_of(kTables, isNamed);
        });
    if (empty) throw DatabaseError("数据库文件是空的");
    if (!ours) throw DatabaseError("数据库文件不是本程序的数据库");
}

}  // namespace

CDataBase::CDataBase(const std::filesystem::path& path) {
    try {
        m_connection.emplace(path);
        RequireOurTables(*m_connection);
    } catch (const DatabaseError& error) {
        m_connection.reset();
        m_openingError = std::string(error.what()) + '\n' + path.string();
    }
    if (!IsOpen()) ShowWarning(m_openingError);
}

bool CDataBase::Transact(std::string_view message, const std::function<void()>& work) {
    if (m_inTransaction) {
        RunWithMessage(message, work);
        return true;
    }
    std::string failureMessage;
    m_inTransaction = true;
    try {
        RunWithMessage(message, [&] {
            if (IsOpen()) m_connection->Execute("BEGIN");
            work();
            if (IsOpen()) m_connection->Commit();
        });
        m_undo.clear();
        m_inTransaction = false;
        return true;
    } catch (const Failure& failure) {
        failureMessage = failure.message;
    } catch (...) {
        Undo();
        throw;
    }
    Undo();
    ShowWarning(failureMessage);
    return false;
}

void CDataBase::Undo() {
    if (IsOpen()) m_connection->Rollback();
    for (; !m_undo.empty(); m_undo.pop_back()) m_undo.back()();
    m_inTransaction = false;
}

Connection& CDataBase::OpenTable(const std::string& table) {
    if (!IsOpen()) throw DatabaseError(m_openingError);
    m_connection->Execute("SELECT 1 FROM " + table + " LIMIT 0");
    return *m_connection;
}
