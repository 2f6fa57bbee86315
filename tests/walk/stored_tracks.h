#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/connection.h"

/// All that a database knows of one track, by column. Beside those of its own row there are:
/// "Indicators"; "ChannelName" and "ChannelPlatform", from its channel's row; and "Experiment" and
/// "ExperimentPlatform", from each experiment that lists it.
struct StoredTrack {
    /// Empty for what the database lacks.
    const std::string& operator[](const std::string& field) const;
    bool HasSamples() const { return !(*this)["TrackSet"].empty(); }

    std::map<std::string, std::string> fields;
    /// The tracks that stand before it in its experiment's list.
    std::vector<int> predecessors;
};

/// By `TrackRecordID`.
using StoredTracks = std::map<int, StoredTrack>;

/// With queries of its own, and none of the program's table classes.
StoredTracks ReadStoredTracks(Connection& database);

/// The id that a pointer file holds, as in the field "Experiment"; empty for any other file.
std::string ExperimentOf(const std::filesystem::path& pointerFile);
