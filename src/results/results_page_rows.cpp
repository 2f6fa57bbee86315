/*
 * Writes the tested tracks into the data rows of the grid, one row per track or one per track and
 * time segment. A row counter starts below the headers and is passed by reference through the fill
 * methods, each of which moves it past the rows it wrote. Values go to the columns described by
 * m_columns, so the grid must have been built for the current platform. A track without a usable
 * result still gets its row, with the state cells left blank.
 */
#include <algorithm>

#include "controls/grid/grid_ctrl.h"
#include "model/animal_groups.h"
#include "results/results_page.h"
#include "results/tested_tracks.h"
#include "store/experiment_info.h"

namespace {

bool HasLatency(const StateIndicators& state) {
    // Zero is a real latency, for a state entered at once; a negative value means there is none.
    return state.latency >= 0;
}

/// A finished analysis gives every state a latency. There is none when the stored indicators are
/// lost, and while the track is tested again its analyser holds a part of the new test.
bool HasResult(const CTrackRecord& record, const Indicators& indicators) {
    return !record.IsTesting() && std::ranges::any_of(indicators.states, HasLatency);
}

}  // namespace

/// The grid has just been built, so its data rows are empty.
void CDataManagement::FillResults(Listing listing) {
    int row = ResultColumns::kHeaderRows;
    for (const TrackEntry& track : TestedTracks()) {
        if (listing == Listing::Segments) {
            FillTrackSegmentRows(row, *track.record, AnalyzeSegments(track));
        } else {
            FillTrackRow(row, *track.record, *track.analyzer);
        }
    }
    // After the last track `row` is one past the last row written, which is the limit that the
    // measuring expects.
    WidenColumnsToTexts(row);
}

void CDataManagement::FillTrackRow(int& row, const CTrackRecord& record,
                                   const CStateAnalyzer& analyzer) {
    WriteTrackCells(row, record, record.TrackDuration);
    const Indicators& indicators = analyzer.GetIndicators();
    if (HasResult(record, indicators)) WriteStateCells(row, indicators, record.TrackDuration);
    ++row;
}

/// Without `results` the state cells stay empty.
void CDataManagement::FillTrackSegmentRows(int& row, const CTrackRecord& record,
                                           std::span<const Indicators> results) {
    // The platform exists here, because TestedTracks returns no tracks without one.
    const std::vector<TimeSegment>& segments = g_pPlatform->GetTimeSegments();
    const int column = m_columns.FirstOfSegment();
    for (std::size_t i = 0; i < segments.size(); ++i, ++row) {
        const TimeSegment& segment = segments[i];
        // A segment from 60 to 180 is 120 long, and the shares of time refer to this length, not
        // to the whole track.
        const float length = static_cast<float>(segment.end) - static_cast<float>(segment.start);
        WriteTrackCells(row, record, length);
        m_grid->SetItemText(row, column, segment.name);
        m_grid->SetItemText(row, column + 1, segment.start);
        m_grid->SetItemText(row, column + 2, segment.end);
        // The results may be empty or fewer than the segments, while the rows themselves are
        // written in any case.
        if (i < results.size()) WriteStateCells(row, results[i], length);
    }
}

void CDataManagement::WriteTrackCells(int row, const CTrackRecord& record, float length) {
    // The first row below the headers gets number 1.
    m_grid->SetItemText(row, ResultColumns::kNumber, row - ResultColumns::kHeaderRows + 1);
    m_grid->SetItemText(row, ResultColumns::kExperiment, g_pExperiment->GetName());
    m_grid->SetItemText(row, ResultColumns::kAnimal, record.GetName());
    m_grid->SetItemText(row, ResultColumns::kTrack, record.TrackName);
    m_grid->SetItemText(row, ResultColumns::kChannel, record.GetChannelName());
    m_grid->SetItemText(row, ResultColumns::kDate, record.TrackDate);
    m_grid->SetItemText(row, ResultColumns::kLength, length);
    WriteFieldCells(row, record.GetName());
}

void CDataManagement::WriteFieldCells(int row, const std::string& animalName) {
    const AnimalEntry* animal = g_pAnimalGroups->FindAnimal(animalName);
    for (int i = 0; i < m_columns.fieldCount; ++i) {
        const auto value = animal ? animal->GetFieldValue(i) : std::nullopt;
        // Writes an empty text for an unknown animal or a missing value, so that an earlier value
        // does not stay in the cell.
        m_grid->SetItemText(row, ResultColumns::kFirstField + i, value.value_or(""));
    }
}

void CDataManagement::UpdateFieldCells() {
    int row = ResultColumns::kHeaderRows;
    // Each listed row has a number, so the first blank one ends the list.
    for (; !m_grid->GetItemText(row, ResultColumns::kNumber).empty(); ++row) {
        // The animal's name is read back from the grid, so the tracks need not be gathered again
        // and the chosen listing stays as it is.
        WriteFieldCells(row, m_grid->GetItemText(row, ResultColumns::kAnimal));
    }
    WidenColumnsToTexts(row);
}

void CDataManagement::WriteStateCells(int row, const Indicators& indicators, float length) {
    int column = m_columns.FirstOfStates();
    for (const auto& group : ResultColumns::kStateGroups) {
        const StateIndicators& state = indicators[group.state];
        m_grid->SetItemText(row, column, state.duration);
        // 30 s in a state out of 120 s give 25 percent. A length of zero leaves the cell blank
        // instead of dividing by it.
        if (length > 0) m_grid->SetItemText(row, column + 1, state.duration * 100 / length);
        if (HasLatency(state)) m_grid->SetItemText(row, column + 2, state.latency);
        // Moves on by a whole group even when cells were left blank, so that the next state stays
        // under its own headings.
        column += ResultColumns::kPerState;
    }
}
