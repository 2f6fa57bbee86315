#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/notices.h"
#include "stored_tracks.h"

/// How often each thing happened, by a name for people.
using Tally = std::map<std::string, int>;

/// Knows what must be in the user's database: every stored track as it was, unless the user asked
/// for something else, and every test that has ended with samples.
///
/// What the user asks for holds until the next `Check`.
class Oracle {
public:
    /// `isCameraSilent` tells whether the camera has stopped giving pictures, as one unplugged
    /// does until a camera is opened anew.
    Oracle(std::filesystem::path database, Tally& tally, std::function<bool()> isCameraSilent)
        : m_path(std::move(database)),
          m_tally(tally),
          m_isCameraSilent(std::move(isCameraSilent)) {}

    /// A box that the user has seen, and the answer to it.
    void Hear(const Notice& notice, bool yes);
    void AllowRetest(const std::string& trackName) { m_asked.retests.insert(trackName); }
    void AllowSaveAs() { m_asked.saveAs = true; }
    /// The user has agreed to replace a file, which may be the only way to an experiment.
    void AllowOverwriting(const std::filesystem::path& file);
    /// The user has turned down saving, so tests that wait to be stored may go with the program.
    void AllowLeavingUnsaved() { m_asked.leaveUnsaved = true; }

    /// Looks at the tests under way. To be called between any two frames, and after each step.
    void WatchTests();
    /// These two need every box and dialog to be closed.
    void Check();
    void CheckAtExit();

    const std::vector<std::string>& Complaints() const { return m_complaints; }

private:
    struct Requests {
        std::set<std::string> deletions;
        std::set<std::string> retests;
        std::string platformInQuestion;
        std::optional<std::string> deletedPlatform;
        bool refresh = false;
        bool saveAs = false;
        bool leaveUnsaved = false;
    };

    struct Test {
        /// The bytes of the samples that it was last seen to have.
        std::string samples;
        /// For a camera test that saw the camera fall silent, what it had before; the samples of
        /// the frozen picture that followed are not to be kept.
        std::optional<std::string> beforeSilence;
        bool isRetest = false;
        bool told = false;
        bool waited = false;
    };

    void Complain(const std::string& trackName, const std::string& what);
    /// Nothing when the file is as it was.
    std::optional<StoredTracks> ReadIfChanged();
    void ForgetUser();
    bool IsInOpenExperiment(const StoredTrack& track) const;
    void CheckGone(const StoredTrack& track);
    void CheckChanges(const StoredTrack& before, const StoredTrack& after);
    void CheckOrder(const StoredTrack& before, const StoredTrack& after, const StoredTracks& now);
    /// The tally's name for the request that explains a field's change; null when none does.
    const char* ReasonFor(const std::string& field, const StoredTrack& before,
                          const StoredTrack& after) const;
    void CheckWhole(const StoredTrack& track);
    /// True when the test needs no more watching.
    bool CheckEnded(const std::string& trackName, Test& test);
    bool IsStored(const std::string& trackName, const Test& test) const;
    /// Whether `kept` is all that the test took, less at most what a silent camera gave it.
    static bool Holds(const std::string& kept, const Test& test);
    void CheckPointerFiles();

    std::filesystem::path m_path;
    Tally& m_tally;
    std::function<bool()> m_isCameraSilent;
    std::optional<Connection> m_database;
    std::optional<int> m_version;
    StoredTracks m_tracks;
    Requests m_asked;
    // By track name, in the open experiment.
    std::map<std::string, Test> m_running;
    std::map<std::string, Test> m_ended;
    std::set<std::string> m_givenUpExperiments;
    std::vector<std::string> m_complaints;
};
