#pragma once

#include "analysis/state_analyzer.h"
#include "store/table.h"

/// One row for each tested track record, with its indicators.
class CTrackAnalyzeTable : CTable {
public:
    explicit CTrackAnalyzeTable(CDataBase& database) : CTable(database, "TrackAnalyze") {}

    void Insert(const CStateAnalyzer& analyzer, int trackId);
    /// A track that has no row gets one.
    void Update(const CStateAnalyzer& analyzer, int trackId);
    /// Without a row the analyser keeps its indicators.
    void Read(CStateAnalyzer& analyzer, int trackId);
    void Delete(int trackId);
};
