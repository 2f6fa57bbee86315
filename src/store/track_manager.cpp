// The collection in memory, and what is read into it.

#include "store/track_manager.h"

#include <algorithm>
#include <set>

#include "base/notices.h"
#include "store/track_key.h"

std::unique_ptr<CTrackManager> g_pTrackManager;

bool CTrackManager::AddRecord(std::unique_ptr<CTrackRecord> record) {
    // The name is copied first, since the record is moved away below.
    const std::string name = record->TrackName;
    if (name.empty() || Find(name)) return false;
    m_tracks[name].record = std::move(record);
    return true;
}

CTrackManager::Track* CTrackManager::Find(const std::string& trackName) {
    const auto found = m_tracks.find(trackName);
    // Map nodes stay in place when others are added, so the pointer holds until the collection is
    // cleared.
    return found == m_tracks.end() ? nullptr : &found->second;
}

CTrackRecord* CTrackManager::FindRecord(const std::string& trackName) {
    Track* track = Find(trackName);
    return track ? track->record.get() : nullptr;
}

CStateAnalyzer* CTrackManager::FindAnalyzer(const std::string& trackName) {
    Track* track = Find(trackName);
    return track ? &track->analyzer : nullptr;
}

std::vector<TrackEntry> CTrackManager::GetEntries() {
    // The keys are built anew on each call because group ids can change. No track gets lost, as
    // different names never make equal keys.
    std::map<TrackKey, TrackEntry> ordered;
    for (auto& [name, track] : m_tracks) {
        ordered.emplace(name, TrackEntry{track.record.get(), &track.analyzer});
    }
    std::vector<TrackEntry> entries;
    for (const auto& [key, entry] : ordered) entries.push_back(entry);
    return entries;
}

std::vector<std::string> CTrackManager::GetTrackNamesOfAnimal(const std::string& animalName) const {
    std::vector<std::string> names;
    for (const auto& [name, track] : m_tracks) {
        if (track.record->GetName() == animalName) names.push_back(name);
    }
    std::ranges::sort(names, {}, [](const std::string& name) { return TrackKey(name); });
    return names;
}

bool CTrackManager::HasRecordForAnimal(const std::string& text) const {
    return std::ranges::any_of(m_tracks, [&](const auto& item) {
        // An empty text is found in every name, so it matches as soon as there is a record.
        return item.second.record->GetName().find(text) != std::string::npos;
    });
}

bool CTrackManager::HasTestedRecord() const {
    return std::ranges::any_of(m_tracks,
                               [](const auto& item) { return item.second.record->Tested; });
}

bool CTrackManager::HasRecordsOnPlatform(const CPlatform& platform) {
    for (const auto& [name, track] : m_tracks) {
        const CTrackRecord& record = *track.record;
        // Tests that are not stored yet are unknown to the database, so the memory is searched
        // first, by channel name.
        if (record.HasUnstoredTest() && platform.FindChannel(record.GetChannelName())) return true;
    }
    bool found = false;
    const bool known = m_database.Transact(kErrorDescription, [&] {
        found = std::ranges::any_of(platform.GetChannels(), [&](const auto& channel) {
            return channel->ChannelID != kNoId && m_records.HasTrackOnChannel(channel->ChannelID);
        });
    });
    // The answer guards tracks against deletion, so in doubt there are some.
    return found || !known;
}

bool CTrackManager::LoadArray(CTrackRecord& record, Loader load) {
    if (record.IsTesting()) return false;
    // This comes before the database is asked: a repeated test may still have the row of the
    // earlier one, whose data would replace the new samples.
    if (record.HasUnstoredTest()) return true;
    TrackArrays* arrays = record.GetArrays();
    if (!record.Tested || record.TrackRecordID == kNoId || !arrays) return false;
    // The member pointer decides which one of the arrays is read.
    return (m_records.*load)(record.TrackRecordID, *arrays);
}

bool CTrackManager::LoadTrackSet(CTrackRecord& record) {
    return LoadArray(record, &CTrackRecordTable::LoadTrackSetById);
}

bool CTrackManager::LoadMouseStateSet(CTrackRecord& record) {
    return LoadArray(record, &CTrackRecordTable::LoadMouseStateSetById);
}

bool CTrackManager::LoadSpeedSet(CTrackRecord& record) {
    return LoadArray(record, &CTrackRecordTable::LoadSpeedSetById);
}

// The list is taken by value because it may be a copy of m_ids, which is cleared before the loop.
void CTrackManager::LoadRecords(std::vector<int> ids) {
    m_tracks.clear();
    m_ids.clear();
    std::set<int> seen;
    for (const int id : ids) {
        // The ids 4, 7, 4 load as 4, 7, so a repeated id neither enters the list twice nor counts
        // as its own namesake.
        if (seen.insert(id).second) LoadRecord(id);
    }
}

void CTrackManager::LoadRecord(int id) {
    Track track;
    // The record and its indicators are read in one transaction, so a track enters the collection
    // with both or not at all.
    const bool read = m_database.Transact(kErrorDescription, [&] {
        track.record = m_records.ReadTrack(id);
        if (track.record && track.record->Tested) m_indicators.Read(track.analyzer, id);
    });
    // Only an id whose row is known to be gone leaves the list.
    if (read && !track.record) return;
    // The id is kept even after a failed read; otherwise the next saving of the list would drop a
    // track that still exists.
    m_ids.push_back(id);
    if (!read) return;

    const std::string name = track.record->TrackName;
    const CTrackRecord* namesake = FindRecord(name);
    // Among tracks of one name, a tested one replaces an untested one, and otherwise the first
    // stays. A second tested one is reported, while an untested one is passed over silently; the
    // ids of all of them remain in the list.
    if (!namesake || (!namesake->Tested && track.record->Tested)) {
        m_tracks[name] = std::move(track);
    } else if (track.record->Tested) {
        ShowWarning("轨迹名称重复:" + name + ",只列出其中第一条", "打开实验");
    }
}
