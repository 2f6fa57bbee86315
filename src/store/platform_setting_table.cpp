/*
 * Maps a platform's scalar settings to the columns of its row, with the platform's name as the
 * key. Two tables tie each number column to a member and a change bit, and both writing and
 * reading go through them, so that the two directions stay in step. The video file path is text
 * and is handled apart, on both sides only for a file source.
 */
#include "store/platform_setting_table.h"

#include "model/change_register.h"
#include "store/number_columns.h"

namespace {

constexpr NumberColumn<CPlatform, int> kIntegers[] = {
    {"VideoSourceType", &CPlatform::VideoSourceType, PLATFORM_DIRTY_VIDEO_SOURCE, kCameraSource},
    {"VideoWidth", &CPlatform::VideoWidth, PLATFORM_DIRTY_VIDEO_SOURCE, 640},
    {"VideoHeight", &CPlatform::VideoHeight, PLATFORM_DIRTY_VIDEO_SOURCE, 480},
    {"Arithmetic", &CPlatform::Arithmetic, PLATFORM_DIRTY_ALGORITHM, -1},
    {"MouseWidthMin", &CPlatform::MouseWidthMin, PLATFORM_DIRTY_ALGORITHM, 10},
    {"MouseWidthMax", &CPlatform::MouseWidthMax, PLATFORM_DIRTY_ALGORITHM, 300},
    {"MouseHeightMin", &CPlatform::MouseHeightMin, PLATFORM_DIRTY_ALGORITHM, 10},
    {"MouseHeightMax", &CPlatform::MouseHeightMax, PLATFORM_DIRTY_ALGORITHM, 300},
    {"StartDelay", &CPlatform::StartDelay, PLATFORM_DIRTY_TEST_PARAMS, 0},
    {"EndDelay", &CPlatform::EndDelay, PLATFORM_DIRTY_TEST_PARAMS, 0},
    {"StateContinuesThresh", &CPlatform::StateContinuesThresh, PLATFORM_DIRTY_STATES, 1000},
};

constexpr NumberColumn<CPlatform, float> kReals[] = {
    {"TotalAreaThresh", &CPlatform::TotalAreaThresh, PLATFORM_DIRTY_STATES, 2},
    {"TotalActivityThresh", &CPlatform::TotalActivityThresh, PLATFORM_DIRTY_STATES, 1},
    {"StruggleUpAreaThresh", &CPlatform::StruggleUpAreaThresh, PLATFORM_DIRTY_STATES, 2},
    {"StruggleUpActivityThresh", &CPlatform::StruggleUpActivityThresh, PLATFORM_DIRTY_STATES, 1},
    {"StruggleDownAreaThresh", &CPlatform::StruggleDownAreaThresh, PLATFORM_DIRTY_STATES, 2},
    {"StruggleDownActivityThresh", &CPlatform::StruggleDownActivityThresh, PLATFORM_DIRTY_STATES,
     1},
};

Cells KeyOf(const std::string& name) {
    return {{"PlatformName", name}};
}

// With only PLATFORM_DIRTY_TEST_PARAMS set, the cells are StartDelay and EndDelay. Bits that
// select no column give an empty list, for which UpdateRow succeeds without touching the database.
Cells ChangedCells(const CPlatform& platform, int bits) {
    Cells cells;
    AppendChanged(cells, kIntegers, platform, bits);
    AppendChanged(cells, kReals, platform, bits);
    // After a change to another source, the row keeps its old path, which Read then ignores.
    if ((bits & PLATFORM_DIRTY_VIDEO_SOURCE) && platform.VideoSourceType == kFileSource) {
        cells.push_back({"VideoFilePath", platform.VideoFilePath});
    }
    return cells;
}

}  // namespace

std::vector<std::string> CPlatformSettingTable::ReadAllNames() {
    return ReadTexts("获取所有平台名称异常", "PlatformName", {});
}

void CPlatformSettingTable::Insert(const CPlatform& platform) {
    // ChangedCells leaves out the name, so a new row has to get it from the key.
    Cells cells = KeyOf(platform.GetName());
    Append(cells, ChangedCells(platform, kAllChanges));
    InsertRow("保存平台信息异常", cells);
}

void CPlatformSettingTable::Update(const CPlatform& platform, int bits) {
    UpdateRow("更新平台信息异常", KeyOf(platform.GetName()), ChangedCells(platform, bits));
}

std::unique_ptr<CPlatform> CPlatformSettingTable::Read(const std::string& name) {
    auto platform = std::make_unique<CPlatform>();
    platform->SetName(name);
    const bool found = ReadRow("读取平台信息异常", "*", KeyOf(name), [&](const Row& row) {
        // The integers come first because the test for a file source below needs VideoSourceType.
        ReadNumbers(row, kIntegers, *platform);
        ReadNumbers(row, kReals, *platform);
        if (platform->VideoSourceType == kFileSource) {
            platform->VideoFilePath = row.GetBytes("VideoFilePath");
        }
    });
    // A failed read gives null just like a missing row. The move is needed because a conditional
    // expression does not move a local variable by itself.
    return found ? std::move(platform) : nullptr;
}

void CPlatformSettingTable::Delete(const std::string& name) {
    DeleteRows(kErrorDescription, KeyOf(name));
}
