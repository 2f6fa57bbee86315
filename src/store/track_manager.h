#pragma once

#include <map>
#include <memory>

#include "store/track_analyze_table.h"
#include "store/track_record_table.h"

/// Both objects belong to the collection and live until its next `LoadRecords`.
struct TrackEntry {
    CTrackRecord* record = nullptr;
    CStateAnalyzer* analyzer = nullptr;
};

/// The track events of the open experiment, each with its analyser.
///
/// A track's row, its indicators and the track list of `g_pExperiment` are written in one
/// transaction. After a failure the user has been told, and the file and the record are as they
/// were. No operation disturbs a test under way or one that still waits to be stored.
class CTrackManager {
public:
    explicit CTrackManager(CDataBase& database)
        : m_database(database), m_records(database), m_indicators(database) {}

    /// False, and the record is dropped, when its `TrackName` is empty or taken.
    bool AddRecord(std::unique_ptr<CTrackRecord> record);

    /// Null when there is no track of that name.
    CTrackRecord* FindRecord(const std::string& trackName);
    CStateAnalyzer* FindAnalyzer(const std::string& trackName);

    /// Every track, by group id, animal number and track number.
    std::vector<TrackEntry> GetEntries();
    /// In the same order.
    std::vector<std::string> GetTrackNamesOfAnimal(const std::string& animalName) const;
    /// Whether the animal's name of any record contains the text.
    bool HasRecordForAnimal(const std::string& text) const;
    bool HasTestedRecord() const;
    bool IsEmpty() const { return m_tracks.empty(); }
    int GetRecordCount() const { return static_cast<int>(m_tracks.size()); }

    /// Each makes one of the record's arrays hold its data; a test that is not stored yet has them
    /// already. False when the record is untested, has no channel or no such data, and while a
    /// test runs on its channel.
    bool LoadTrackSet(CTrackRecord& record);
    bool LoadMouseStateSet(CTrackRecord& record);
    bool LoadSpeedSet(CTrackRecord& record);

    /// Stores a new event or a finished test whole; when its channel has no row yet, the current
    /// platform is stored with it. For a stored test whose samples were loaded and analysed again,
    /// it writes the runs and the indicators. The samples then leave the memory.
    bool SaveRecord(CTrackRecord& record);
    /// Stores everything that the database lacks. True when nothing is left over.
    bool SaveNewRecords();

    /// Discards an event's test and keeps the event. False for an unknown name, while its test
    /// runs, and after a failure.
    bool DeleteTrackData(const std::string& trackName);

    /// Gives the record the name, and its row when it has one. If that write fails,
    /// `SaveNewRecords` makes up for it.
    bool SetVideoRecordFileName(CTrackRecord& record, const std::string& fileName);

    /// Whether a track of any experiment is stored on one of the platform's channels, or a test
    /// on one of them waits to be stored.
    bool HasRecordsOnPlatform(const CPlatform& platform);

    /// Replaces the collection by the stored tracks; no samples are read. A track that exists but
    /// cannot be taken in is reported, and stays among the ids.
    void LoadRecords(std::vector<int> ids);
    /// The experiment's track list, in the order of loading and storing.
    const std::vector<int>& GetRecordIds() const { return m_ids; }

    /// Parts of the platform store's transactions: the listed tracks move to the platform's
    /// channels of the same names; the tracks of every experiment on a channel are deleted.
    void UpdateChannelIds(const CPlatform& platform);
    void DeleteRowsOnChannel(int channelId);

private:
    struct Track {
        std::unique_ptr<CTrackRecord> record;
        CStateAnalyzer analyzer;
        bool videoNameUnstored = false;
    };
    using Loader = bool (CTrackRecordTable::*)(int, TrackArrays&);

    Track* Find(const std::string& trackName);
    bool LoadArray(CTrackRecord& record, Loader load);
    void LoadRecord(int id);
    bool SaveWhole(Track& track);
    bool SaveAnalysis(Track& track);
    void DeleteRecordRow(int id);
    void SaveIds(std::vector<int> ids);

    CDataBase& m_database;
    CTrackRecordTable m_records;
    CTrackAnalyzeTable m_indicators;
    // By name and not in list order, which changes with the groups.
    std::map<std::string, Track> m_tracks;
    std::vector<int> m_ids;
};

extern std::unique_ptr<CTrackManager> g_pTrackManager;
