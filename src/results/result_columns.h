#pragma once

#include <array>

#include "model/state.h"

/// Where things stand in the results grid.
struct ResultColumns {
    static constexpr int kHeaderRows = 2;

    static constexpr int kNumber = 0;
    static constexpr int kExperiment = 1;
    static constexpr int kAnimal = 2;
    static constexpr int kTrack = 3;
    static constexpr int kChannel = 4;
    static constexpr int kDate = 5;
    static constexpr int kLength = 6;
    static constexpr int kFirstField = 7;

    /// Name, start and end.
    static constexpr int kPerSegment = 3;
    /// Duration, share and latency.
    static constexpr int kPerState = 3;

    struct StateGroup {
        State state;
        const char* caption;
    };
    static constexpr std::array<StateGroup, 3> kStateGroups{{{State::Floating, "漂浮状态"},
                                                             {State::Swimming, "游泳状态"},
                                                             {State::Struggling, "挣扎状态"}}};

    int fieldCount = 0;
    bool hasSegments = false;

    int FirstOfSegment() const { return kFirstField + fieldCount; }
    int FirstOfStates() const { return FirstOfSegment() + (hasSegments ? kPerSegment : 0); }
    int Count() const { return FirstOfStates() + kPerState * int{kStateGroups.size()}; }
};
