#pragma once

#include <memory>

#include "model/platform.h"
#include "store/table.h"

/// One row for each platform, with its scalar settings.
class CPlatformSettingTable : CTable {
public:
    explicit CPlatformSettingTable(CDataBase& database) : CTable(database, "PlatformSetting") {}

    std::vector<std::string> ReadAllNames();
    void Insert(const CPlatform& platform);
    /// Writes the columns that the platform change bits select.
    void Update(const CPlatform& platform, int bits);
    /// A platform without channels or fields; null when there is none of that name.
    std::unique_ptr<CPlatform> Read(const std::string& name);
    void Delete(const std::string& name);
};
