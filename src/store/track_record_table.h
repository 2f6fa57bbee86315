#pragma once

#include <memory>

#include "model/track_record.h"
#include "store/table.h"

/// One row for each stored track record, with its samples, runs and activity as blobs.
/// Channel ids are those of the current platform.
class CTrackRecordTable : CTable {
public:
    explicit CTrackRecordTable(CDataBase& database) : CTable(database, "TrackRecord") {}

    /// The new row's id, or `kNoId`. Only a finished test has blobs.
    int InsertTrack(const CTrackRecord& record);
    /// Replaces everything in the record's row.
    void RewriteTrack(const CTrackRecord& record);
    /// Replaces only the state runs.
    void UpdateTrack(const CTrackRecord& record);
    void UpdateChannelID(int id, int channelId);
    bool UpdateVideoRecordFileName(int id, const std::string& fileName);
    void DeleteTrack(int id);

    /// The record without its blobs, which are not read; null when no row has the id.
    std::unique_ptr<CTrackRecord> ReadTrack(int id);
    /// `kNoId` when no row has the id.
    int ReadChannelID(int id);
    bool HasTrackOnChannel(int channelId);
    std::vector<int> GetTracksOnChannel(int channelId);

    /// Each replaces one of the arrays by a blob of the row, and is true when that gave data.
    /// A damaged blob is read as far as it is sound, and reported; so never call these inside a
    /// transaction.
    bool LoadTrackSetById(int id, TrackArrays& arrays);
    bool LoadMouseStateSetById(int id, TrackArrays& arrays);
    bool LoadSpeedSetById(int id, TrackArrays& arrays);

private:
    struct BlobColumn {
        const char* name;
        const char* unreadMessage;
        const char* damagedMessage;
    };

    template <class T>
    bool LoadBlob(int id, const BlobColumn& column, CGrowArray<T>& array);
};
