#pragma once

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
    /// Removes the rows of removed channels, adds those of new ones and writes the changes of
    /// the others.
    void SaveChanges(const CPlatform& platform, const CChangeRegister& changes);
    /// Returns the ids that the channels had.
    std::vector<int> DeleteChannels(const std::string& platformName);

    /// A channel that cannot be read is reported and left out.
    void LoadChannels(CPlatform& platform);

private:
    void UpdateChannel(const CPlatform& platform, CChannel& channel, int bits);
    void DeleteChannel(int id);

    CDataBase& m_database;
    CPlatformChannelTable m_channels;
    CRulerTable m_rulers;
};
