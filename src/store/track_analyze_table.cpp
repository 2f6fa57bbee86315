/*
 * Converts a track's indicators to and from one database row, keyed by the track's id. The total
 * distance and time have columns of their own, and each state has three more, found through one
 * table that serves both directions. The analyser only hands over or receives the finished
 * indicators.
 */
#include "store/track_analyze_table.h"

namespace {

struct StateColumns {
    State state;
    const char* duration;
    const char* bouts;
    const char* latency;
};

// The column names do not repeat the state names: Floating is stored as immobility and Swimming as
// mobility. Changing a name here changes reading and writing together, and existing rows must have
// the new column.
constexpr StateColumns kStateColumns[] = {
    {State::Floating, "ImmobilityDuration", "ImmobilityTimes", "ImmobilityLatency"},
    {State::Struggling, "StruggleDuration", "StruggleTimes", "StruggleLatency"},
    {State::Swimming, "MobilityDuration", "MobilityTimes", "MobilityLatency"},
};

Cells KeyOf(int trackId) {
    return {{"TrackRecordID", trackId}};
}

Cells CellsOf(const Indicators& indicators, int trackId) {
    // The key is part of the cells because WriteRow inserts them as they are when the track has no
    // row.
    Cells cells = KeyOf(trackId);
    Append(cells, {{"Distance", indicators.distance}, {"Duration", indicators.totalTime}});
    for (const StateColumns& columns : kStateColumns) {
        const StateIndicators& state = indicators[columns.state];
        Append(cells, {{columns.duration, state.duration},
                       {columns.bouts, state.bouts},
                       {columns.latency, state.latency}});
    }
    return cells;
}

Indicators IndicatorsOf(const Row& row) {
    Indicators indicators;
    indicators.distance = row.GetReal("Distance");
    indicators.totalTime = row.GetReal("Duration");
    for (const StateColumns& columns : kStateColumns) {
        StateIndicators& state = indicators[columns.state];
        state.duration = row.GetReal(columns.duration);
        state.bouts = row.GetInt(columns.bouts);
        // The fallback is the latency that new indicators start with, so it need not be zero.
        state.latency = row.GetReal(columns.latency, state.latency);
    }
    return indicators;
}

}  // namespace

void CTrackAnalyzeTable::Insert(const CStateAnalyzer& analyzer, int trackId) {
    InsertRow("保存指标异常", CellsOf(analyzer.GetIndicators(), trackId));
}

void CTrackAnalyzeTable::Update(const CStateAnalyzer& analyzer, int trackId) {
    WriteRow("更新指标异常", KeyOf(trackId), CellsOf(analyzer.GetIndicators(), trackId));
}

void CTrackAnalyzeTable::Read(CStateAnalyzer& analyzer, int trackId) {
    ReadRow("读取指标异常", "*", KeyOf(trackId),
            [&](const Row& row) { analyzer.SetIndicators(IndicatorsOf(row)); });
}

void CTrackAnalyzeTable::Delete(int trackId) {
    DeleteRows("删除轨迹数据异常", KeyOf(trackId));
}
