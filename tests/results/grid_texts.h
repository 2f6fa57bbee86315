/*
 * Turns the results grid into plain tables of texts that tests can compare. TextsOf reads the grid
 * row by row, ColumnOf and StatesOf cut out the cells a test looks at, and StoredStates computes
 * the expected state cells from the database, independently of the page.
 */
#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "controls/grid/grid_ctrl.h"
#include "results/xls/text_table.h"
#include "support/store/test_store.h"

using Texts = std::vector<std::string>;

inline Texts TextsOfRow(const CGridCtrl& grid, int row) {
    Texts texts;
    for (int column = 0; column < grid.GetColumnCount(); ++column) {
        texts.push_back(grid.GetItemText(row, column));
    }
    return texts;
}

/// The rows from `first` on, down to the last that holds a text.
inline TextTable TextsOf(const CGridCtrl& grid, int first = 0) {
    TextTable table;
    // Only blank rows at the end go. One between filled rows stays, so table index plus `first` is
    // the grid row.
    for (int row = first; row < grid.GetRowCount(); ++row) table.push_back(TextsOfRow(grid, row));
    while (!table.empty() && table.back() == Texts(grid.GetColumnCount())) table.pop_back();
    return table;
}

inline Texts ColumnOf(const TextTable& table, int column) {
    Texts texts;
    for (const Texts& row : table) texts.push_back(row.at(column));
    return texts;
}

/// The last nine cells of a row.
inline Texts StatesOf(const Texts& row) {
    return {row.end() - 9, row.end()};
}

/// What those cells must hold, worked out from the track's stored indicators.
inline Texts StoredStates(const TestInstallation& store, const std::string& track) {
    Texts texts;
    for (const std::string state : {"Immobility", "Mobility", "Struggle"}) {
        for (const std::string& value :
             {state + "Duration", state + "Duration * 100 / TrackDuration", state + "Latency"}) {
            const std::string stored =
                store.Query("SELECT " + value +
                            " FROM TrackAnalyze JOIN TrackRecord USING (TrackRecordID)"
                            " WHERE TrackName = '" +
                            track + "'");
            // std::stod throws on an empty text, so the track must have stored indicators.
            texts.push_back(Format("%.2f", std::stod(stored)));
        }
    }
    return texts;
}
