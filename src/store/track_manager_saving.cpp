// What the collection writes to the database.

#include "store/channel_tables.h"
#include "store/experiment_info.h"
#include "store/platform_manager.h"
#include "store/track_manager.h"

namespace {

bool NeedsWholeRow(const CTrackRecord& record) {
    return record.TrackRecordID == kNoId || record.HasUnstoredTest();
}

/// A test can be shown again only if its channel has a row and its experiment names that platform.
void StorePlatformOf(const CTrackRecord& record) {
    const auto channel = g_pPlatform ? g_pPlatform->FindChannel(record.GetChannelName()) : nullptr;
    if (!channel) return;
    if (channel->ChannelID == kNoId) StoreCurrentPlatform();
    if (g_pExperiment) g_pExperiment->AdoptPlatform(g_pPlatform->GetName());
}

/// The event's next test must not inherit the source or the recording of the deleted one.
void ForgetTest(CTrackRecord& record) {
    record.ResetData();
    record.VideoSourceType = kCameraSource;
    record.VideoSourcePath.clear();
    record.VideoRecord = 0;
    record.VideoRecordFileName.clear();
    record.TrackDate.clear();
    record.TrackDuration = 0;
}

}  // namespace

bool CTrackManager::SaveRecord(CTrackRecord& record) {
    Track* track = Find(record.TrackName);
    if (!track || track->record.get() != &record) return false;
    // During a second test, the arrays and the indicators are no longer those of the first.
    if (record.IsTesting() && record.Tested) return false;
    if (NeedsWholeRow(record)) return SaveWhole(*track);
    // Without loaded samples, the channel's runs may be those of any other record.
    if (!record.Tested || record.IsEmpty()) return true;
    return SaveAnalysis(*track);
}

bool CTrackManager::SaveWhole(Track& track) {
    CTrackRecord& record = *track.record;
    const bool saved = m_database.Transact("保存轨迹数据异常", [&] {
        if (record.Tested) StorePlatformOf(record);
        std::vector<int> ids = m_ids;
        if (record.TrackRecordID == kNoId) {
            m_database.Assign(record.TrackRecordID, m_records.InsertTrack(record));
            if (record.Tested) m_indicators.Insert(track.analyzer, record.TrackRecordID);
            ids.push_back(record.TrackRecordID);
        } else {
            m_records.RewriteTrack(record);
            m_indicators.Update(track.analyzer, record.TrackRecordID);
        }
        SaveIds(std::move(ids));
    });
    if (!saved) return false;
    track.videoNameUnstored = false;
    record.MarkStored();
    if (record.Tested) record.ClearSamples();
    return true;
}

bool CTrackManager::SaveAnalysis(Track& track) {
    CTrackRecord& record = *track.record;
    const bool saved = m_database.Transact("更新轨迹记录异常", [&] {
        m_records.UpdateTrack(record);
        m_indicators.Update(track.analyzer, record.TrackRecordID);
    });
    if (saved) record.ClearSamples();
    return saved;
}

bool CTrackManager::SaveNewRecords() {
    bool complete = true;
    for (const auto& [record, analyzer] : GetEntries()) {
        // After one failure, only tests are worth another try and another box.
        if (!complete && !record->HasUnstoredTest()) continue;
        if (NeedsWholeRow(*record)) {
            complete &= SaveRecord(*record);
        } else if (Find(record->TrackName)->videoNameUnstored) {
            complete &= SetVideoRecordFileName(*record, record->VideoRecordFileName);
        }
    }
    return complete;
}

void CTrackManager::SaveIds(std::vector<int> ids) {
    m_database.Assign(m_ids, std::move(ids));
    if (g_pExperiment) g_pExperiment->SaveTrackRecordResult();
}

bool CTrackManager::DeleteTrackData(const std::string& trackName) {
    Track* track = Find(trackName);
    if (!track || track->record->IsTesting()) return false;
    const int id = track->record->TrackRecordID;
    if (id != kNoId) {
        const bool deleted = m_database.Transact("删除轨迹数据异常", [&] {
            DeleteRecordRow(id);
            std::vector<int> ids = m_ids;
            std::erase(ids, id);
            SaveIds(std::move(ids));
        });
        if (!deleted) return false;
    }
    ForgetTest(*track->record);
    track->analyzer = {};
    return true;
}

void CTrackManager::DeleteRecordRow(int id) {
    m_records.DeleteTrack(id);
    m_indicators.Delete(id);
}

void CTrackManager::DeleteRowsOnChannel(int channelId) {
    for (const int id : m_records.GetTracksOnChannel(channelId)) DeleteRecordRow(id);
}

bool CTrackManager::SetVideoRecordFileName(CTrackRecord& record, const std::string& fileName) {
    record.VideoRecordFileName = fileName;
    if (record.TrackRecordID == kNoId) return true;
    const bool saved = m_records.UpdateVideoRecordFileName(record.TrackRecordID, fileName);
    if (Track* track = Find(record.TrackName)) track->videoNameUnstored = !saved;
    return saved;
}

void CTrackManager::UpdateChannelIds(const CPlatform& platform) {
    // Going by the rows also moves the listed tracks that are not in memory.
    CPlatformChannelTable channels(m_database);
    for (const int id : m_ids) {
        const int channelId = platform.GetChannelID(channels.ReadName(m_records.ReadChannelID(id)));
        if (channelId != kNoId) m_records.UpdateChannelID(id, channelId);
    }
}
