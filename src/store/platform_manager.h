#pragma once

#include <memory>

#include "store/animal_field_table.h"
#include "store/channel_manager.h"
#include "store/platform_setting_table.h"

/// Puts whole platforms into the user's database and takes them out again. Each write is all or
/// nothing: after false the user has been told, and the file and the platform are as they were.
class CPlatformManager {
public:
    explicit CPlatformManager(CDataBase& database);

    bool HasPlatform(std::string_view name) const;
    std::vector<std::string> GetNames() const { return m_names; }

    /// The channels get new ids. A name that is stored already is refused.
    bool SaveNewPlatform(CPlatform& platform);
    /// Writes what the platform change bits and `g_pChangeRegister` select, and clears neither.
    bool SaveChanges(CPlatform& platform, int bits);

    /// Null when there is none of that name (without a message) or it cannot be read.
    std::unique_ptr<CPlatform> LoadPlatform(const std::string& name);

    /// Also deletes its channels, rulers and fields, and the tracks and indicators on its channels.
    /// Its experiments are left without a platform. False, silently, for an unknown name.
    bool DeletePlatform(const std::string& name);

private:
    void SaveAnimalFields(const CPlatform& platform);

    CDataBase& m_database;
    CPlatformSettingTable m_settings;
    CAnimalFieldTable m_fields;
    CChannelManager m_channels;
    std::vector<std::string> m_names;
};

extern std::unique_ptr<CPlatformManager> g_pPlatformManager;

/// Stores `g_pPlatform`, whole when it is new and otherwise by its changes, and clears the change
/// bits only when that succeeded. True when there is no platform.
bool StoreCurrentPlatform();

/// Stores `g_pPlatform` under a new name, moves the current experiment and its tracks to the copy
/// and clears the change bits. After false, the name, the ids and the bits are as they were.
bool StoreCurrentPlatformAs(const std::string& name);
