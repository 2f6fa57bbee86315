#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"

/// A column with a value: one to write, or one that a wanted row must have.
struct Cell {
    std::string column;
    Value value;
};
using Cells = std::vector<Cell>;

void Append(Cells& cells, const Cells& more);

/// The value when `present`, otherwise NULL.
Value OrNull(bool present, Value value);

/// What every table's access class is built on. Each operation is a `CDataBase::Transact` with the
/// given message. Rows come in the order of their insertion, and of several matches the first wins.
class CTable {
protected:
    CTable(CDataBase& database, const std::string& name)
        : CTable(database, name, "读取表" + name + "失败") {}
    CTable(CDataBase& database, std::string name, std::string openingMessage)
        : m_database(database),
          m_name(std::move(name)),
          m_openingMessage(std::move(openingMessage)) {}

    /// The new row's autonumber.
    std::optional<int> InsertRow(std::string_view message, const Cells& cells);
    /// A missing row is a failure like any other, since the values are then not stored.
    bool UpdateRow(std::string_view message, const Cells& key, const Cells& cells);
    /// Updates the row, or inserts one when there is none; `cells` include the key.
    bool WriteRow(std::string_view message, const Cells& key, const Cells& cells);
    /// Every match is updated or deleted; none is no failure.
    bool UpdateRows(std::string_view message, const Cells& key, const Cells& cells);
    bool DeleteRows(std::string_view message, const Cells& key);

    /// `columns` is the select list. False, without a message, when no row matches.
    bool ReadRow(std::string_view message, const std::string& columns, const Cells& key,
                 const RowReader& reader);
    void ReadRows(std::string_view message, const std::string& columns, const Cells& key,
                  const RowReader& reader);
    bool HasRow(std::string_view message, const Cells& key);
    /// One text or blob; empty for NULL, without a matching row and after a failure.
    std::string ReadBytes(std::string_view message, const std::string& column, const Cells& key);
    /// The values of one column that are not NULL.
    std::vector<std::string> ReadTexts(std::string_view message, const std::string& column,
                                       const Cells& key);

private:
    bool Run(std::string_view message, const std::function<void(Connection&)>& work);
    std::string SelectSql(const std::string& columns, const Cells& key) const;
    std::string UpdateSql(const Cells& cells) const;

    CDataBase& m_database;
    std::string m_name;
    std::string m_openingMessage;
};
