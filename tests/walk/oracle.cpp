/*
 * Holds the user's database against what the user did, and turns differences that nothing explains
 * into complaints. Hear and the Allow calls gather requests in m_asked, while WatchTests moves
 * tests from m_running to m_ended. Check compares the stored tracks with the copy in m_tracks,
 * looks for a request behind each change, keeps the new copy and then settles the ended tests. It
 * drops the requests last, so they must be made before the Check that needs them.
 */
#include "oracle.h"

#include <algorithm>

#include "store/experiment_info.h"
#include "store/track_manager.h"

namespace fs = std::filesystem;

namespace {

/// A blob starts with the number of its elements.
constexpr std::size_t kCountBytes = 4;

const std::set<std::string> kAnalysisFields = {"MouseStateSet", "Indicators"};
const std::set<std::string> kMeasuredFields = {"TrackSet",  "SpeedSet",        "TrackDuration",
                                               "TrackDate", "VideoSourcePath", "MouseStateSet",
                                               "Indicators"};
const std::set<std::string> kPlatformFields = {"ChannelID", "ChannelPlatform",
                                               "ExperimentPlatform"};
/// All that an event has before its test.
const std::set<std::string> kEventFields = {"MouseName", "TrackName", "Experiment"};

/// What stands between a text's known start and its last `ending`.
std::optional<std::string> Between(const std::string& text, std::string_view start,
                                   std::string_view ending = {}) {
    const std::size_t end = text.rfind(ending);
    if (!text.starts_with(start) || end == text.npos) return std::nullopt;
    return text.substr(start.size(), end - start.size());
}

// Has no element count in front, unlike the stored blob; IsStored cuts the count off before it
// compares.
std::string SampleBytes(const CTrackRecord& record) {
    const auto samples = record.GetArrays()->samples.GetData();
    return {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()};
}

}  // namespace

void Oracle::Complain(const std::string& trackName, const std::string& what) {
    m_complaints.push_back("track \"" + trackName + "\": " + what);
}

void Oracle::Hear(const Notice& notice, bool yes) {
    const std::string& text = notice.text;
    if (const auto name = Between(text, "轨迹事件:", " 的测试数据未能存入数据库")) {
        // Without this look, a test that ended since the last one would still be in m_running, and
        // that the user was told would go unrecorded.
        WatchTests();
        if (m_ended.contains(*name)) m_ended[*name].told = true;
    }
    if (text == "表格导出成功" && g_pTrackManager->HasTestedRecord()) ++m_tally["exports"];
    // Stands before the return below because here the refusal is what matters.
    if (notice.title == "保存实验" && notice.kind == NoticeKind::Question && !yes) {
        AllowLeavingUnsaved();
    }
    if (!yes) return;
    if (const auto name = Between(text, "是否删除轨迹:")) m_asked.deletions.insert(*name);
    if (text == "是否刷新指标?") m_asked.refresh = true;
    if (const auto name = Between(text, "是否从数据库中删除平台:", "?")) {
        m_asked.platformInQuestion = *name;
    }
    // Only this second question speaks of the tracks.
    if (text.starts_with("该平台下已经保存了实验记录,删除平台")) {
        m_asked.deletedPlatform = m_asked.platformInQuestion;
    }
    if (Between(text, "注销用户,目录", "将被删除") == m_path.parent_path().string()) ForgetUser();
}

// The connection and its version go together, since a version means something only on its own
// connection. Were m_tracks kept, the next Check would take the removed rows for lost ones.
void Oracle::ForgetUser() {
    ++m_tally["log-offs"];
    m_database.reset();
    m_version.reset();
    m_tracks.clear();
    m_givenUpExperiments.clear();
}

// Must be called while the old file is still there, as its id is read at once.
void Oracle::AllowOverwriting(const fs::path& file) {
    m_givenUpExperiments.insert(ExperimentOf(file));
}

// Makes events out of repeated looks: a record under test gets or updates its entry in m_running,
// and one that has an entry but is no longer under test has ended since the last look.
void Oracle::WatchTests() {
    if (!g_pTrackManager) return;
    for (const auto& [record, analyzer] : g_pTrackManager->GetEntries()) {
        const std::string& name = record->TrackName;
        if (record->IsTesting()) {
            if (!m_running.contains(name)) ++m_tally["tests started"];
            Test& test = m_running[name];
            // Set once, and before the samples are overwritten below: if the last look saw 40
            // samples and this one finds 45 and a silent camera, the 40 are kept. A test first
            // seen with a silent camera gets an empty text.
            if (!test.beforeSilence && record->VideoSourceType == kCameraSource &&
                m_isCameraSilent()) {
                test.beforeSilence = test.samples;
            }
            test.samples = SampleBytes(*record);
            test.isRetest = record->Tested;
        } else if (const auto node = m_running.extract(name)) {
            // A test of length 0 ends on the frame of its first sample.
            const bool hasSamples =
                !node.mapped().samples.empty() || (record->Tested && !node.mapped().isRetest);
            ++m_tally[hasSamples ? "tests ended with samples" : "tests ended empty"];
            if (hasSamples) m_ended[name] = node.mapped();
        }
    }
}

std::optional<StoredTracks> Oracle::ReadIfChanged() {
    if (!fs::exists(m_path)) return StoredTracks();
    if (!m_database) m_database.emplace(m_path);
    int version = 0;
    // SQLite changes this number when another connection commits, so the connection has to stay
    // open from one Check to the next.
    m_database->Query("PRAGMA data_version", {},
                      [&](const Row& row) { version = row.GetInt("data_version"); });
    // At the first call m_version is empty, which differs from any number, so the tracks are read.
    if (std::exchange(m_version, version) == version) return std::nullopt;
    return ReadStoredTracks(*m_database);
}

void Oracle::Check() {
    WatchTests();
    if (auto now = ReadIfChanged()) {
        for (const auto& [id, before] : m_tracks) {
            if (const auto after = now->find(id); after == now->end()) {
                CheckGone(before);
            } else {
                CheckChanges(before, after->second);
                CheckOrder(before, after->second, *now);
            }
        }
        m_tracks = std::move(*now);
    }
    for (const auto& [id, track] : m_tracks) CheckWhole(track);
    // The member is emptied first, so tests that still wait can be put back while the loop runs
    // over the old map.
    for (auto& [name, test] : std::exchange(m_ended, {})) {
        if (!CheckEnded(name, test)) m_ended[name] = std::move(test);
    }
    m_asked = {};
}

// A track that two experiments list reads like "3 and 7" and so matches neither here.
bool Oracle::IsInOpenExperiment(const StoredTrack& track) const {
    return g_pExperiment && track["Experiment"] == std::to_string(g_pExperiment->GetId());
}

void Oracle::CheckGone(const StoredTrack& track) {
    if (IsInOpenExperiment(track) && m_asked.deletions.contains(track["TrackName"])) {
        ++m_tally["tracks deleted"];
    } else if (m_asked.deletedPlatform == track["ChannelPlatform"]) {
        ++m_tally["tracks deleted with their platform"];
    } else {
        Complain(track["TrackName"], "its row is lost");
    }
}

void Oracle::CheckChanges(const StoredTrack& before, const StoredTrack& after) {
    std::set<std::string> reasons;
    for (const auto& [field, value] : before.fields) {
        if (after[field] == value) continue;
        // An event without samples may still be set up anew, apart from the fields that name it.
        if (!before.HasSamples() && !kEventFields.contains(field)) continue;
        if (const char* reason = ReasonFor(field, before, after)) {
            reasons.insert(reason);
        } else {
            Complain(before["TrackName"], field + " has changed");
        }
    }
    // A re-test that changes TrackSet, SpeedSet and TrackDate counts once, as the set holds its
    // reason once.
    for (const std::string& reason : reasons) ++m_tally[reason];
}

void Oracle::CheckOrder(const StoredTrack& before, const StoredTrack& after,
                        const StoredTracks& now) {
    // With 1, 2 and 3 in front and row 2 deleted, 1 and 3 must remain in that order. Tracks added
    // behind this one do not matter, but one put in front is a complaint.
    std::vector<int> expected = before.predecessors;
    std::erase_if(expected, [&](int id) { return !now.contains(id); });
    if (after.predecessors != expected) Complain(before["TrackName"], "it has moved in its list");
}

const char* Oracle::ReasonFor(const std::string& field, const StoredTrack& before,
                              const StoredTrack& after) const {
    if (!IsInOpenExperiment(before) || !after.HasSamples()) return nullptr;
    const std::string& name = before["TrackName"];
    // A re-test that could not be stored at once comes later.
    const bool retested = m_asked.retests.contains(name) || m_ended.contains(name);
    if (retested && kMeasuredFields.contains(field)) return "tracks re-tested";
    if (m_asked.refresh && kAnalysisFields.contains(field)) return "tracks refreshed";
    if (m_asked.saveAs && kPlatformFields.contains(field)) return "tracks moved by save-as";
    // A recording gets its name when the last of its tests ends.
    if (field == "VideoRecordFileName" && fs::exists(after[field])) return "recordings renamed";
    return nullptr;
}

void Oracle::CheckWhole(const StoredTrack& track) {
    const std::string& name = track["TrackName"];
    if (!track.HasSamples()) return;
    for (const char* field : {"Indicators", "ChannelName", "Experiment"}) {
        if (track[field].empty()) Complain(name, std::string("it has no ") + field);
    }
    if (track["ExperimentPlatform"] != track["ChannelPlatform"]) {
        Complain(name, "its channel is not on its experiment's platform");
    }
    if (!IsInOpenExperiment(track)) return;
    const CTrackRecord* record = g_pTrackManager->FindRecord(name);
    if (!record || !record->Tested || record->GetChannelName() != track["ChannelName"]) {
        Complain(name, "it is stored, but the program does not show it");
    }
}

bool Oracle::IsStored(const std::string& trackName, const Test& test) const {
    return std::ranges::any_of(m_tracks, [&](const auto& item) {
        const StoredTrack& track = item.second;
        return IsInOpenExperiment(track) && track["TrackName"] == trackName && track.HasSamples() &&
               Holds(track["TrackSet"].substr(kCountBytes), test);
    });
}

bool Oracle::Holds(const std::string& kept, const Test& test) {
    // The test may have gone on after the last look: with 50 samples seen, 52 kept is right.
    if (kept.starts_with(test.samples)) return true;
    // With 40 samples before the silence and 45 at the last look, 40 to 45 may be kept, but not
    // 39.
    return test.beforeSilence && test.samples.starts_with(kept) &&
           kept.starts_with(*test.beforeSilence);
}

bool Oracle::CheckEnded(const std::string& trackName, Test& test) {
    const CTrackRecord* record = g_pTrackManager->FindRecord(trackName);
    // While the program still holds the samples unstored, the answer is false and the next Check
    // asks again.
    if (record && record->HasUnstoredTest() && Holds(SampleBytes(*record), test)) {
        if (!test.told) Complain(trackName, "its test is not stored, and the user was not told");
        if (!std::exchange(test.waited, true)) ++m_tally["tests left waiting"];
        return false;
    }
    if (IsStored(trackName, test)) {
        ++m_tally[test.waited ? "tests stored late" : "tests stored"];
    } else if (test.beforeSilence && test.beforeSilence->empty()) {
        ++m_tally["tests of a frozen picture only"];
    } else if (!m_asked.deletions.contains(trackName)) {
        Complain(trackName, "its test is lost");
    }
    return true;
}

void Oracle::CheckAtExit() {
    // Check clears the requests, so this one is read first.
    const bool mayLeaveUnsaved = m_asked.leaveUnsaved;
    Check();
    for (const auto& [name, test] : std::exchange(m_running, {})) {
        Complain(name, "the program ended during its test");
    }
    for (const auto& [name, test] : std::exchange(m_ended, {})) {
        if (!mayLeaveUnsaved) Complain(name, "the program ended without storing its test");
    }
    CheckPointerFiles();
}

void Oracle::CheckPointerFiles() {
    std::set<std::string> reachable = m_givenUpExperiments;
    for (const auto& file : fs::directory_iterator(m_path.parent_path())) {
        // A file of another kind adds an empty id, which can match only a track without an
        // experiment, and CheckWhole has complained of that.
        reachable.insert(ExperimentOf(file));
    }
    for (const auto& [id, track] : m_tracks) {
        if (track.HasSamples() && !reachable.contains(track["Experiment"])) {
            Complain(track["TrackName"], "no file leads to its experiment");
        }
    }
}
