/*
 * Turns rows into `CExperimentInfo` objects and writes single columns back to them. Opening reads
 * the whole row in two steps into local variables and replaces the global platform, groups and
 * tracks only after both have succeeded. Saving goes the other way: the setters name a column and
 * a message, and `SetColumn` updates the row with that id.
 */
#include "store/experiment_table.h"

#include "base/clock.h"
#include "store/experiment_texts.h"
#include "store/platform_manager.h"
#include "store/track_manager.h"

std::unique_ptr<CExperimentResultTable> g_pExperimentTable;

namespace {

Cells KeyOf(int id) {
    return {{"id", id}};
}

}  // namespace

std::unique_ptr<CExperimentInfo> CExperimentResultTable::CreateExperiment() {
    // Formatted once, so that the row and the object hold the same time.
    const std::string time = FormatLocalTime("%Y%m%d%H%M%S");
    const auto id = InsertRow("创建实验异常", {{"Time", time}});
    if (!id) return nullptr;
    auto experiment = std::make_unique<CExperimentInfo>(*id);
    experiment->SetTime(time);
    return experiment;
}

std::unique_ptr<CExperimentInfo> CExperimentResultTable::OpenExperiment(int id) {
    // An unknown id ends here, before any global has been touched.
    if (!Find(id)) return nullptr;
    auto experiment = std::make_unique<CExperimentInfo>(id);
    bool namesPlatform = false;
    const auto readRecord = [&](const Row& row) {
        experiment->SetName(row.GetBytes("Name"));
        experiment->SetTime(row.GetBytes("Time"));
        experiment->SetDiscription(row.GetBytes("Discription"));
        experiment->SetPlatformName(row.GetBytes("PlatformName"));
        // A NULL column means that no platform is stored, and `g_pPlatform` stays.
        // `ForgetPlatform` leaves a string instead of NULL, so a forgotten platform still replaces
        // `g_pPlatform`.
        namesPlatform = !row.IsNull("PlatformName");
    };
    if (!ReadRow("打开实验异常", "Name, Time, Discription, PlatformName", KeyOf(id), readRecord)) {
        return nullptr;
    }

    std::unique_ptr<CAnimalGroupModel> groups;
    std::vector<int> trackIds;
    const auto readTexts = [&](const Row& row) {
        groups = ReadAnimalInfo(row.GetBytes("AnimalInfo"));
        trackIds = ReadTrackRecordResult(row.GetBytes("TrackRecordResult"));
    };
    // Opened without these texts, the experiment would overwrite them with its next change.
    if (!ReadRow("读取动物信息或轨迹数据信息异常", "AnimalInfo, TrackRecordResult", KeyOf(id),
                 readTexts)) {
        return nullptr;
    }

    // Both reads have succeeded, and nothing below returns early. A failure above therefore leaves
    // the previous experiment's globals whole.
    if (namesPlatform)
        g_pPlatform = g_pPlatformManager->LoadPlatform(experiment->GetPlatformName());
    if (groups) g_pAnimalGroups = std::move(groups);
    if (!trackIds.empty()) g_pTrackManager->LoadRecords(trackIds);
    return experiment;
}

bool CExperimentResultTable::Find(int id) {
    return HasRow("查找实验异常", KeyOf(id));
}

bool CExperimentResultTable::SetColumn(std::string_view message, int id, const Cell& cell) {
    return UpdateRow(message, KeyOf(id), {cell});
}

bool CExperimentResultTable::SetName(int id, const std::string& name) {
    return SetColumn("修改实验名称异常", id, {"Name", name});
}

bool CExperimentResultTable::SetDiscription(int id, const std::string& text) {
    return SetColumn("修改实验描述信息异常", id, {"Discription", text});
}

bool CExperimentResultTable::SetPlatformName(int id, const std::string& name) {
    return SetColumn(kPlatformNotSaved, id, {"PlatformName", name});
}

bool CExperimentResultTable::SaveAnimalInfo(int id) {
    // Stored as a blob because the INI text is in code page 936, while SQLite expects its text
    // values in a Unicode encoding.
    const Blob text{WriteAnimalInfo(*g_pAnimalGroups)};
    return SetColumn("修改动物信息异常", id, {"AnimalInfo", text});
}

bool CExperimentResultTable::SaveTrackRecordResult(int id) {
    const Blob text{WriteTrackRecordResult(g_pTrackManager->GetRecordIds())};
    return SetColumn("更新轨迹记录异常", id, {"TrackRecordResult", text});
}

void CExperimentResultTable::ForgetPlatform(const std::string& name) {
    // Selects by name and not by id, so it changes all experiments that use the platform.
    UpdateRows(kPlatformNotSaved, {{"PlatformName", name}}, {{"PlatformName", std::string()}});
}
