#pragma once

#include <map>

#include "model/change_register.h"
#include "store/channel_tables.h"

/// Stores a platform's channels with their rulers. What writes runs inside the platform store's
/// transaction.
class CChannelManager {
public:
    explicit CChannelManager(CDataBase& database)
        : m_database(database), m_channels(database), m_rulers(database) {}

    /// Gives the channel a new row, and that row's id.
    void SaveNewChannel(const CPlatform& platform, CChannel& channel);
    /// Adds the rows of new channels and writes the changes of the others. Of the rows that were
    /// read or written here, those of channels that the platform has switched off or replaced by
    /// one of the same name are deleted. Nothing else is read, so a row that could not be read
    /// is left as it is and fails no save.
    void SaveChanges(const CPlatform& platform, const CChangeRegister& changes);
    /// Returns the ids that the channels had.
    std::vector<int> DeleteChannels(const std::string& platformName);

    /// A channel that cannot be read is reported and left out.
    void LoadChannels(CPlatform& platform);

private:
    /// A row whose platform and channel name are known, since it was read or written here.
    struct KnownRow {
        std::string platformName;
        std::string channelName;
    };

    void UpdateChannel(const CPlatform& platform, CChannel& channel, int bits);
    void DeleteChannel(int id);
    /// Inside a transaction, which takes it back when it fails.
    void Forget(int id);

    CDataBase& m_database;
    CPlatformChannelTable m_channels;
    CRulerTable m_rulers;
    /// By channel id.
    std::map<int, KnownRow> m_known;
};
