/*
 * Carries track records between memory and the rows of one table. Writing turns a record into a
 * list of cells, with its arrays encoded as blobs once a test is finished. Reading goes in two
 * stages: ReadTrack builds a record from the short columns, and the Load methods later fill one
 * array each through LoadBlob. A record knows its channel by name while the row holds an id, so
 * both directions ask the current platform in g_pPlatform to translate.
 */
#include "store/track_record_table.h"

#include "base/notices.h"
#include "base/text.h"
#include "store/track_blobs.h"

namespace {

constexpr char kNotUpdated[] = "更新轨迹记录异常";
constexpr char kChannelTracksUnread[] = "读取平台轨迹异常";
constexpr int kMaxFrameRate = 1000;

// The length of a blob is known without reading it.
constexpr char kColumnsWithoutBlobs[] =
    "MouseName, VideoSourceType, VideoSourcePath, TrackName, TrackDate, ChannelID, VideoRecord, "
    "VideoRecordFileName, TrackDuration, "
    "length(TrackSet) > 0 OR length(MouseStateSet) > 0 OR length(SpeedSet) > 0 AS Tested";

Cells KeyOf(int id) {
    return {{"TrackRecordID", id}};
}

/// The frame rate has no column of its own: it travels at the end of the source's path.
std::string SourceText(const CTrackRecord& record) {
    const std::string rate = std::to_string(record.FrameRate);
    // A file "D:/a_b.avi" at 25 frames gives "D:/a_b.avi_25"; a camera has no path to keep and
    // gives just "25".
    return record.VideoSourceType == kCameraSource ? rate : record.VideoSourcePath + '_' + rate;
}

void ReadSourceText(std::string_view text, CTrackRecord& record) {
    // The last underscore is the one that SourceText added, so "D:/a_b.avi_25" splits into
    // "D:/a_b.avi" and 25 although the path has an underscore of its own.
    const std::size_t split = text.rfind('_');
    if (record.VideoSourceType != kCameraSource && split != text.npos) {
        record.VideoSourcePath = text.substr(0, split);
        text.remove_prefix(split + 1);
    }
    // The analysis divides by the rate, so a damaged one leaves the record's default.
    const int rate = LeadingInteger(text);
    if (rate >= 1 && rate <= kMaxFrameRate) record.FrameRate = rate;
}

// InsertTrack and RewriteTrack share these cells, so a new column has to be added here, in
// kColumnsWithoutBlobs and in RecordOf. Without a platform the channel is stored as kNoId.
Cells CellsOf(const CTrackRecord& record) {
    Cells cells{
        {"MouseName", record.GetName()},
        {"VideoSourceType", record.VideoSourceType},
        {"VideoSourcePath", SourceText(record)},
        {"TrackName", OrNull(!record.TrackName.empty(), record.TrackName)},
        {"TrackDate", OrNull(!record.TrackDate.empty(), record.TrackDate)},
        {"ChannelID", g_pPlatform ? g_pPlatform->GetChannelID(record.GetChannelName()) : kNoId},
        {"VideoRecord", record.VideoRecord},
        {"VideoRecordFileName", OrNull(record.VideoRecord == 1, record.VideoRecordFileName)},
        {"TrackDuration", record.TrackDuration}};
    const TrackArrays* arrays = record.GetArrays();
    // A record that is untested, still being tested or without arrays yields no blob cells, which
    // keeps half-filled arrays out of the table.
    if (record.Tested && !record.IsTesting() && arrays) {
        cells.push_back({"TrackSet", EncodeBlob(arrays->samples)});
        cells.push_back({"SpeedSet", EncodeBlob(arrays->activity)});
        cells.push_back({"MouseStateSet", EncodeBlob(arrays->runs)});
    }
    return cells;
}

std::unique_ptr<CTrackRecord> RecordOf(const Row& row) {
    auto record = std::make_unique<CTrackRecord>(row.GetBytes("MouseName", " "));
    record->VideoSourceType = row.GetInt("VideoSourceType");
    // The source type has to be set by now, because ReadSourceText decides by it whether to look
    // for a path.
    ReadSourceText(row.GetBytes("VideoSourcePath"), *record);
    record->TrackName = row.GetBytes("TrackName");
    record->TrackDate = row.GetBytes("TrackDate");
    record->VideoRecord = row.GetInt("VideoRecord");
    if (record->VideoRecord == 1) record->VideoRecordFileName = row.GetBytes("VideoRecordFileName");
    const float duration = row.GetReal("TrackDuration");
    // A duration that fails the check leaves the new record's default in place, as a damaged frame
    // rate does.
    if (IsSoundTime(duration)) record->TrackDuration = duration;
    // This is no stored column but the expression in kColumnsWithoutBlobs: one nonempty blob out
    // of the three makes it 1.
    record->Tested = row.GetInt("Tested") != 0;

    // "No channel" and "a channel without a row" have the same id.
    const int channelId = row.GetInt("ChannelID", kNoId);
    if (g_pPlatform && channelId != kNoId) {
        record->AttachChannel(g_pPlatform->GetChannelNameByID(channelId));
    }
    // Tracks of one channel can share arrays, so whatever an earlier track left there is emptied.
    // The record's own data arrives only through the Load methods.
    if (TrackArrays* arrays = record->GetArrays()) arrays->Clear();
    return record;
}

}  // namespace

int CTrackRecordTable::InsertTrack(const CTrackRecord& record) {
    return InsertRow("保存轨迹数据异常", CellsOf(record)).value_or(kNoId);
}

void CTrackRecordTable::RewriteTrack(const CTrackRecord& record) {
    UpdateRow(kNotUpdated, KeyOf(record.TrackRecordID), CellsOf(record));
}

// The record must have arrays, since the pointer is used directly. The other blobs and the short
// columns are not among the cells.
void CTrackRecordTable::UpdateTrack(const CTrackRecord& record) {
    UpdateRow(kNotUpdated, KeyOf(record.TrackRecordID),
              {{"MouseStateSet", EncodeBlob(record.GetArrays()->runs)}});
}

void CTrackRecordTable::UpdateChannelID(int id, int channelId) {
    UpdateRow("更新通道ID异常", KeyOf(id), {{"ChannelID", channelId}});
}

bool CTrackRecordTable::UpdateVideoRecordFileName(int id, const std::string& fileName) {
    return UpdateRow("更新录像文件名称异常", KeyOf(id), {{"VideoRecordFileName", fileName}});
}

void CTrackRecordTable::DeleteTrack(int id) {
    DeleteRows("删除轨迹数据异常", KeyOf(id));
}

std::unique_ptr<CTrackRecord> CTrackRecordTable::ReadTrack(int id) {
    std::unique_ptr<CTrackRecord> record;
    ReadRow(kErrorDescription, kColumnsWithoutBlobs, KeyOf(id), [&](const Row& row) {
        record = RecordOf(row);
        // The id is not among the columns read, so it comes from the argument.
        record->TrackRecordID = id;
    });
    return record;
}

int CTrackRecordTable::ReadChannelID(int id) {
    // A row that was stored without a channel gives the same value as a missing row.
    int channelId = kNoId;
    ReadRow(kErrorDescription, "ChannelID", KeyOf(id),
            [&](const Row& row) { channelId = row.GetInt("ChannelID", kNoId); });
    return channelId;
}

bool CTrackRecordTable::HasTrackOnChannel(int channelId) {
    return HasRow(kChannelTracksUnread, {{"ChannelID", channelId}});
}

std::vector<int> CTrackRecordTable::GetTracksOnChannel(int channelId) {
    std::vector<int> ids;
    ReadRows(kChannelTracksUnread, "TrackRecordID", {{"ChannelID", channelId}},
             [&](const Row& row) { ids.push_back(row.GetInt("TrackRecordID")); });
    return ids;
}

// The result tells whether the array holds anything, not whether the blob was sound: a damaged
// blob with some readable entries shows a warning and still gives true.
template <class T>
bool CTrackRecordTable::LoadBlob(int id, const BlobColumn& column, CGrowArray<T>& array) {
    const std::string bytes = ReadBytes(column.unreadMessage, column.name, KeyOf(id));
    if (!DecodeBlob(bytes, array)) {
        ShowWarning(column.damagedMessage);
        // Under the box, another track of the channel may have been loaded into the same array.
        DecodeBlob(bytes, array);
    }
    return !array.IsEmpty();
}

// The pairs of column and array in the three Load methods must match those in CellsOf: TrackSet
// with samples, SpeedSet with activity, MouseStateSet with runs.
bool CTrackRecordTable::LoadTrackSetById(int id, TrackArrays& arrays) {
    return LoadBlob(id, {"TrackSet", "读取轨迹坐标集合异常", "读取轨迹坐标异常"}, arrays.samples);
}

bool CTrackRecordTable::LoadMouseStateSetById(int id, TrackArrays& arrays) {
    return LoadBlob(id, {"MouseStateSet", "读取轨迹实时状态集合异常", "读取实时状态数据异常"},
                    arrays.runs);
}

bool CTrackRecordTable::LoadSpeedSetById(int id, TrackArrays& arrays) {
    return LoadBlob(id, {"SpeedSet", "读取轨迹实时速度集合异常", "读取实时速度数据异常"},
                    arrays.activity);
}
