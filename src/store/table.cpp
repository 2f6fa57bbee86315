/*
 * Turns lists of cells into SQL and runs it on the table's connection. Column names go into the
 * text in brackets, while values are bound to question marks, so their order must match that of
 * the placeholders. Every statement passes through Run, which opens the table and does the work
 * inside one transaction; operations that call others, such as WriteRow, nest these transactions.
 */
#include "store/table.h"

namespace {

// For the columns A and B, " = ?" and " AND " give "[A] = ? AND [B] = ?"; an empty suffix and ", "
// give "[A], [B]".
std::string JoinColumns(const Cells& cells, std::string_view suffix, std::string_view separator) {
    std::string text;
    for (const Cell& cell : cells) {
        if (!text.empty()) text += separator;
        text += '[' + cell.column + ']';
        text += suffix;
    }
    return text;
}

// An empty key means no condition, so it reads, updates or deletes the whole table.
std::string Where(const Cells& key) {
    return key.empty() ? "" : " WHERE " + JoinColumns(key, " = ?", " AND ");
}

// For an update, the new values are `first` and the key is `second`, as SET stands before WHERE.
std::vector<Value> ValuesOf(const Cells& first, const Cells& second = {}) {
    std::vector<Value> values;
    for (const Cell& cell : first) values.push_back(cell.value);
    for (const Cell& cell : second) values.push_back(cell.value);
    return values;
}

}  // namespace

void Append(Cells& cells, const Cells& more) {
    // `more` must be another list than `cells`, since a vector cannot insert a range of its own
    // elements.
    cells.insert(cells.end(), more.begin(), more.end());
}

Value OrNull(bool present, Value value) {
    if (!present) return Null{};
    return value;
}

bool CTable::Run(std::string_view message, const std::function<void(Connection&)>& work) {
    return m_database.Transact(message, [&] {
        Connection* connection = nullptr;
        m_database.Transact(m_openingMessage, [&] { connection = &m_database.OpenTable(m_name); });
        work(*connection);
    });
}

std::string CTable::SelectSql(const std::string& columns, const Cells& key) const {
    return "SELECT " + columns + " FROM " + m_name + Where(key) + " ORDER BY rowid";
}

std::string CTable::UpdateSql(const Cells& cells) const {
    return "UPDATE " + m_name + " SET " + JoinColumns(cells, " = ?", ", ");
}

std::optional<int> CTable::InsertRow(std::string_view message, const Cells& cells) {
    // The first placeholder is already in the text and the loop adds the others, so `cells` needs
    // at least one entry. Three cells give "(?, ?, ?", and the bracket is closed in the query.
    std::string sql = "INSERT INTO " + m_name + " (" + JoinColumns(cells, "", ", ") + ") VALUES (?";
    for (std::size_t i = 1; i < cells.size(); ++i) sql += ", ?";
    int id = 0;
    const bool inserted = Run(message, [&](Connection& connection) {
        connection.Query(sql + ')', ValuesOf(cells));
        id = connection.GetInsertedId();
    });
    return inserted ? std::optional(id) : std::nullopt;
}

bool CTable::UpdateRow(std::string_view message, const Cells& key, const Cells& cells) {
    // SET without columns is no valid SQL. Whether the row exists is not checked in this case.
    if (cells.empty()) return true;
    return Run(message, [&](Connection& connection) {
        // The inner SELECT narrows the update to the first match, the same row that ReadRow would
        // deliver. Without a match it yields NULL, which equals no rowid.
        connection.Query(
            UpdateSql(cells) + " WHERE rowid = (" + SelectSql("rowid", key) + " LIMIT 1)",
            ValuesOf(cells, key));
        // To SQL, an update of no rows is a success; the exception makes it a failure of the
        // transaction.
        if (connection.GetChangedRowCount() == 0) throw DatabaseError("数据库中没有要更新的记录");
    });
}

bool CTable::WriteRow(std::string_view message, const Cells& key, const Cells& cells) {
    return m_database.Transact(message, [&] {
        if (HasRow(message, key)) {
            UpdateRow(message, key, cells);
        } else {
            InsertRow(message, cells);
        }
    });
}

bool CTable::UpdateRows(std::string_view message, const Cells& key, const Cells& cells) {
    return Run(message, [&](Connection& connection) {
        connection.Query(UpdateSql(cells) + Where(key), ValuesOf(cells, key));
    });
}

bool CTable::DeleteRows(std::string_view message, const Cells& key) {
    return Run(message, [&](Connection& connection) {
        connection.Query("DELETE FROM " + m_name + Where(key), ValuesOf(key));
    });
}

bool CTable::ReadRow(std::string_view message, const std::string& columns, const Cells& key,
                     const RowReader& reader) {
    bool found = false;
    const bool read = Run(message, [&](Connection& connection) {
        connection.Query(SelectSql(columns, key) + " LIMIT 1", ValuesOf(key), [&](const Row& row) {
            reader(row);
            found = true;
        });
    });
    // Both are needed: a query without a match still succeeds, and the reader may have run before
    // the transaction failed.
    return read && found;
}

void CTable::ReadRows(std::string_view message, const std::string& columns, const Cells& key,
                      const RowReader& reader) {
    Run(message, [&](Connection& connection) {
        connection.Query(SelectSql(columns, key), ValuesOf(key), reader);
    });
}

bool CTable::HasRow(std::string_view message, const Cells& key) {
    return ReadRow(message, "1", key, [](const Row&) {});
}

std::string CTable::ReadBytes(std::string_view message, const std::string& column,
                              const Cells& key) {
    std::string bytes;
    // `column` is both the select list and the name looked up in the row, so it must be a plain
    // column name.
    if (!ReadRow(message, column, key, [&](const Row& row) { bytes = row.GetBytes(column); })) {
        // The reader may have filled this before a later failure.
        bytes.clear();
    }
    return bytes;
}

std::vector<std::string> CTable::ReadTexts(std::string_view message, const std::string& column,
                                           const Cells& key) {
    std::vector<std::string> texts;
    ReadRows(message, column, key, [&](const Row& row) {
        if (!row.IsNull(column)) texts.push_back(row.GetBytes(column));
    });
    return texts;
}
