#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <QWidget>

#include "analysis/state_analyzer.h"
#include "results/result_columns.h"
#include "window/icons.h"

class CGridCtrl;
class QLabel;

/// The page "数据管理": the indicators of every tested track, whole or per time segment, with the
/// commands to compute them again, to choose the listed tracks and to export the table.
class CDataManagement : public QWidget {
public:
    explicit CDataManagement(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Listing { WholeTracks, Segments };

    struct Command {
        QWidget* button;
        QLabel* label;
    };

    // results_page.cpp
    void AddCommand(IconName icon, const QString& text, const std::string& name,
                    void (CDataManagement::*handler)());
    void LayoutControls();
    void OnPlatformChanged();
    void OnTimeSegmentsChanged();
    void OnResultsChanged();

    // results_page_grid.cpp
    void BuildResultsGrid();
    void RebuildFieldCaptions();
    void AddMissingRows();
    void WriteHeaders();
    void ClearDataRows();
    void WidenColumnsToTexts(int rowCount);

    // results_page_rows.cpp
    void FillResults(Listing listing);
    void FillTrackRow(int& row, const CTrackRecord& record, const CStateAnalyzer& analyzer);
    void FillTrackSegmentRows(int& row, const CTrackRecord& record,
                              std::span<const Indicators> results);
    void WriteTrackCells(int row, const CTrackRecord& record, float length);
    void WriteFieldCells(int row, const std::string& animalName);
    void UpdateFieldCells();
    void WriteStateCells(int row, const Indicators& indicators, float length);

    // results_page_commands.cpp
    void OnRefreshResults();
    void OnListOptions();
    void OnExportTable();
    void ExportGridToXls(const std::filesystem::path& path) const;

    QWidget* m_operationsFrame;
    QWidget* m_title;
    QWidget* m_sideStrip;
    QLabel* m_operationsCaption;
    QWidget* m_separator;
    std::vector<Command> m_commands;
    CGridCtrl* m_grid = nullptr;

    std::vector<std::string> m_fieldCaptions;
    /// As the headers were last written, so that every value stands under its own.
    ResultColumns m_columns;
};
