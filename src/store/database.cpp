#include "store/database.h"

#include "base/notices.h"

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

}  // namespace

CDataBase::CDataBase(const std::filesystem::path& path) {
    try {
        m_connection.emplace(path);
    } catch (const DatabaseError& error) {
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
