#include "store/channel_manager.h"

#include "store/number_columns.h"

void CChannelManager::SaveNewChannel(const CPlatform& platform, CChannel& channel) {
    m_database.Assign(channel.ChannelID, m_channels.Insert(platform, channel));
    m_rulers.Insert(channel);
}

void CChannelManager::SaveChanges(const CPlatform& platform, const CChangeRegister& changes) {
    for (const int id : m_channels.GetChannelIDs(platform.GetName())) {
        if (!platform.GetChannelNameByID(id).empty()) continue;
        // A channel that is missing only because it could not be loaded keeps its row.
        const std::string name = m_channels.ReadName(id);
        const bool switched = changes.GetFlags(name) & CHANNEL_DIRTY_NEW;
        if (switched || platform.FindChannel(name)) DeleteChannel(id);
    }
    for (const auto& channel : platform.GetChannels()) {
        UpdateChannel(platform, *channel, changes.GetFlags(channel->GetName()));
    }
}

void CChannelManager::UpdateChannel(const CPlatform& platform, CChannel& channel, int bits) {
    if (channel.ChannelID == kNoId) return SaveNewChannel(platform, channel);
    if (bits & CHANNEL_DIRTY_NEW) bits = kAllChanges;
    m_channels.Update(platform, channel, bits);
    if (bits & CHANNEL_DIRTY_RULER_MOVED) m_rulers.Update(channel);
}

std::vector<int> CChannelManager::DeleteChannels(const std::string& platformName) {
    const std::vector<int> ids = m_channels.GetChannelIDs(platformName);
    for (const int id : ids) DeleteChannel(id);
    return ids;
}

void CChannelManager::DeleteChannel(int id) {
    m_channels.Delete(id);
    m_rulers.Delete(id);
}

void CChannelManager::LoadChannels(CPlatform& platform) {
    for (const int id : m_channels.GetChannelIDs(platform.GetName())) {
        const CountedPtr<CChannel> channel = m_channels.Read(platform, id);
        if (!channel) continue;
        m_rulers.Read(*channel);
        platform.AddChannel(channel);
    }
}
