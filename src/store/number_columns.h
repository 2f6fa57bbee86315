#pragma once

#include <type_traits>

#include "store/table.h"

/// A column that holds one number field of an object, and is written when that field has changed.
template <class Object, class Number>
struct NumberColumn {
    const char* name;
    Number Object::*field;
    int changeBit;
    Number nullValue;
};

inline constexpr int kAllChanges = ~0;

/// Adds the cells of the columns that the change bits select.
template <class Columns, class Object>
void AppendChanged(Cells& cells, const Columns& columns, const Object& object, int bits) {
    for (const auto& column : columns) {
        if (bits & column.changeBit) cells.push_back({column.name, object.*column.field});
    }
}

template <class Columns, class Object>
void ReadNumbers(const Row& row, const Columns& columns, Object& object) {
    for (const auto& column : columns) {
        if constexpr (std::is_same_v<decltype(column.nullValue), float>) {
            object.*column.field = row.GetReal(column.name, column.nullValue);
        } else {
            object.*column.field = row.GetInt(column.name, column.nullValue);
        }
    }
}
