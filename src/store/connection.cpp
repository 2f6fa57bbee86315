#include "store/connection.h"

#include <cmath>
#include <limits>

#include <sqlcipher/sqlite3.h>

#include "base/paths.h"
#include "store/ini_file.h"

namespace {

constexpr char kDefaultPassword[] = "qwmvoltrabek";

// These are part of the file format, and SQLCipher's defaults differ between its versions; each
// version passes over the names that it does not know. The password lies in the same folder as
// the files, so a slower key derivation would only delay every opening.
constexpr char kCipherParameters[] =
    "PRAGMA cipher_page_size = 4096;"
    "PRAGMA kdf_iter = 4000;"
    "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;"
    "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
    "PRAGMA cipher_plaintext_header_size = 0;"
    "PRAGMA cipher_use_hmac = ON;";

// A commit has reached the disk when it returns, and the one file is then a complete back-up.
constexpr char kStorageParameters[] =
    "PRAGMA journal_mode = DELETE;"
    "PRAGMA synchronous = EXTRA;"
    "PRAGMA secure_delete = ON;";

constexpr char kTrialRead[] = "SELECT 1 FROM sqlite_master LIMIT 1";

std::string DatabasePassword() {
    return CIniFile::Read(ApplicationFolder() / "Korvintal.ini")
        .GetString("Database", "Password", kDefaultPassword);
}

const char* Describe(int result) {
    switch (result) {
        case SQLITE_CANTOPEN: return "数据库文件不存在或无法打开";
        case SQLITE_NOTADB: return "数据库密码不正确或文件已损坏";
        case SQLITE_CORRUPT: return "数据库文件已损坏";
        case SQLITE_BUSY: return "数据库正被其他程序使用";
        case SQLITE_READONLY: return "数据库文件是只读的";
        case SQLITE_FULL: return "磁盘空间不足";
        case SQLITE_IOERR: return "读写数据库文件失败";
        default: return "数据库操作失败";
    }
}

/// The values outlive the statement, so nothing is copied.
struct Binder {
    sqlite3_stmt* statement;
    int index;

    int operator()(Null) const { return sqlite3_bind_null(statement, index); }
    int operator()(int value) const { return sqlite3_bind_int(statement, index, value); }
    int operator()(float value) const { return sqlite3_bind_double(statement, index, value); }
    int operator()(const std::string& text) const {
        return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
    int operator()(const Blob& blob) const {
        return sqlite3_bind_blob64(statement, index, blob.bytes.data(), blob.bytes.size(),
                                   SQLITE_STATIC);
    }
};

}  // namespace

int Row::IndexOf(std::string_view column) const {
    for (int i = 0; i < sqlite3_column_count(m_statement); ++i) {
        if (column == sqlite3_column_name(m_statement, i)) return i;
    }
    throw DatabaseError("数据库中缺少字段" + std::string(column));
}

bool Row::IsNull(std::string_view column) const {
    return sqlite3_column_type(m_statement, IndexOf(column)) == SQLITE_NULL;
}

int Row::GetInt(std::string_view column, int fallback) const {
    return IsNull(column) ? fallback : sqlite3_column_int(m_statement, IndexOf(column));
}

float Row::GetReal(std::string_view column, float fallback) const {
    if (IsNull(column)) return fallback;
    const double value = sqlite3_column_double(m_statement, IndexOf(column));
    const bool fits = std::abs(value) <= std::numeric_limits<float>::max();
    return fits ? static_cast<float>(value) : fallback;
}

std::string Row::GetBytes(std::string_view column, std::string_view fallback) const {
    if (IsNull(column)) return std::string(fallback);
    const int index = IndexOf(column);
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, index));
    return bytes ? std::string(bytes, sqlite3_column_bytes(m_statement, index)) : std::string();
}

Connection::Connection(const std::filesystem::path& path) : m_handle(nullptr, sqlite3_close) {
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    m_handle.reset(handle);
    Check(opened);

    // Only SQLCipher answers this. With the plain library in its place, files would lie open.
    bool encrypts = false;
    Query("PRAGMA cipher_version", {}, [&](const Row&) { encrypts = true; });
    if (!encrypts) throw DatabaseError("数据库组件不支持加密");

    const std::string password = DatabasePassword();
    Check(sqlite3_key(handle, password.data(), static_cast<int>(password.size())));
    Execute(kCipherParameters);
    // The first read shows whether the password fits.
    Execute(kTrialRead);
    Execute(kStorageParameters);
}

void Connection::Check(int result) const {
    if (result == SQLITE_OK) return;
    throw DatabaseError(std::string(Describe(result)) + " (" + sqlite3_errmsg(m_handle.get()) +
                        ")");
}

void Connection::Execute(const std::string& script) {
    Check(sqlite3_exec(m_handle.get(), script.c_str(), nullptr, nullptr, nullptr));
}

void Connection::Query(const std::string& sql, const std::vector<Value>& values,
                       const RowReader& reader) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(m_handle.get(), sql.c_str(), -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int index = 0;
    for (const Value& value : values) Check(std::visit(Binder{statement, ++index}, value));

    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (reader) reader(Row(statement));
    }
    if (result != SQLITE_DONE) Check(result);
}

int Connection::GetInsertedId() const {
    return static_cast<int>(sqlite3_last_insert_rowid(m_handle.get()));
}

int Connection::GetChangedRowCount() const {
    return sqlite3_changes(m_handle.get());
}

void Connection::Commit() {
    // SQLCipher 3 gives zeros for a page that fails its check, and refuses only the next read.
    // Without one, a blob whose last page is damaged would pass for sound.
    Execute(kTrialRead);
    Execute("COMMIT");
}

void Connection::Rollback() {
    sqlite3_exec(m_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}
