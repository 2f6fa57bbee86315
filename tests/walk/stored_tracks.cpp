/*
 * Reads the stored tracks into memory with two queries, one for the rows and one for the lists
 * that put them into experiments. ReadStoredTracks makes an entry for each track row, and ReadList
 * then adds the experiment and the order. KeysIn reads such key lines both from those lists and
 * from pointer files.
 */
#include "stored_tracks.h"

#include <fstream>
#include <sstream>

namespace {

// Each name must be a column of kTrackQuery, whose aliases supply the last three.
constexpr const char* kFields[] = {
    "MouseName", "VideoSourceType", "VideoSourcePath",     "TrackName",     "TrackDate",
    "ChannelID", "VideoRecord",     "VideoRecordFileName", "TrackDuration", "MouseStateSet",
    "SpeedSet",  "TrackSet",        "Indicators",          "ChannelName",   "ChannelPlatform"};

// The left join keeps a track whose channel row is gone; otherwise it would look deleted.
// group_concat puts a comma between several analysis rows, so a doubled one shows up as a change.
constexpr char kTrackQuery[] = R"(
    SELECT t.*, c.ChannelName AS ChannelName, c.PlatformName AS ChannelPlatform,
        (SELECT group_concat(Distance || ' ' || Duration || ' ' ||
                ImmobilityDuration || ' ' || ImmobilityTimes || ' ' || ImmobilityLatency || ' ' ||
                StruggleDuration || ' ' || StruggleTimes || ' ' || StruggleLatency || ' ' ||
                MobilityDuration || ' ' || MobilityTimes || ' ' || MobilityLatency)
            FROM TrackAnalyze a WHERE a.TrackRecordID = t.TrackRecordID) AS Indicators
    FROM TrackRecord t LEFT JOIN PlatformChannel c ON c.ChannelID = t.ChannelID)";

/// The numbers of the lines "Key...=number".
std::vector<int> KeysIn(std::istream&& text) {
    std::vector<int> keys;
    for (std::string line; std::getline(text, line);) {
        // From "Key0=17" comes 17; a line that does not begin with "Key" is passed over.
        if (line.starts_with("Key")) keys.push_back(std::stoi(line.substr(line.find('=') + 1)));
    }
    return keys;
}

void ReadList(const Row& experiment, StoredTracks& tracks) {
    std::vector<int> predecessors;
    for (const int id : KeysIn(std::istringstream(experiment.GetBytes("TrackRecordResult")))) {
        const auto found = tracks.find(id);
        if (found == tracks.end()) continue;
        StoredTrack& track = found->second;
        if (!track["Experiment"].empty()) track.fields["Experiment"] += " and ";
        track.fields["Experiment"] += experiment.GetBytes("id");
        track.fields["ExperimentPlatform"] = experiment.GetBytes("PlatformName");
        // Copied before its own id is added: in the list 5, 8, 9 the last one gets 5 and 8.
        track.predecessors = predecessors;
        predecessors.push_back(id);
    }
}

}  // namespace

const std::string& StoredTrack::operator[](const std::string& field) const {
    static const std::string kNothing;
    const auto found = fields.find(field);
    return found == fields.end() ? kNothing : found->second;
}

StoredTracks ReadStoredTracks(Connection& database) {
    StoredTracks tracks;
    database.Query(kTrackQuery, {}, [&](const Row& row) {
        StoredTrack& track = tracks[row.GetInt("TrackRecordID")];
        for (const char* field : kFields) track.fields[field] = row.GetBytes(field);
    });
    // Has to come second, since ReadList passes over ids without an entry.
    database.Query("SELECT id, PlatformName, TrackRecordResult FROM ExperimentResult", {},
                   [&](const Row& row) { ReadList(row, tracks); });
    return tracks;
}

std::string ExperimentOf(const std::filesystem::path& pointerFile) {
    if (pointerFile.extension() != ".korvintal") return {};
    const std::vector<int> keys = KeysIn(std::ifstream(pointerFile));
    return keys.empty() ? std::string() : std::to_string(keys.front());
}
