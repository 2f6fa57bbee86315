/*
 * Keeps the channel rows, the ruler rows and the map of known rows in step. The map lives in
 * memory, where a rollback does not reach, so a change made to it inside a transaction registers
 * its own undo with OnFailure.
 */
#include "store/channel_manager.h"

#include <algorithm>

#include "store/number_columns.h"

namespace {

bool HasChannel(const CPlatform& platform, int id) {
    return std::ranges::any_of(platform.GetChannels(),
                               [id](const auto& channel) { return channel->ChannelID == id; });
}

}  // namespace

void CChannelManager::SaveNewChannel(const CPlatform& platform, CChannel& channel) {
    // The ruler's row is keyed by the channel's id, so the id must be assigned first.
    m_database.Assign(channel.ChannelID, m_channels.Insert(platform, channel));
    m_rulers.Insert(channel);
    const int id = channel.ChannelID;
    if (id == kNoId) return;
    m_database.OnFailure([this, id] { m_known.erase(id); });
    m_known[id] = {platform.GetName(), channel.GetName()};
}

void CChannelManager::SaveChanges(const CPlatform& platform, const CChangeRegister& changes) {
    // Reading a damaged page spoils the whole transaction, so the rows that this run has not
    // seen are not even listed: the platform cannot have lost what it never had.
    std::vector<int> lost;
    for (const auto& [id, row] : m_known) {
        if (row.platformName != platform.GetName() || HasChannel(platform, id)) continue;
        const bool switchedOff = changes.GetFlags(row.channelName) & CHANNEL_DIRTY_NEW;
        // If known id 7 is "A" and the platform now holds another "A" without an id, row 7 goes
        // and the new channel gets its own row. A channel that is missing for no such reason keeps
        // its row.
        if (switchedOff || platform.FindChannel(row.channelName)) lost.push_back(id);
    }
    // Deleting erases from m_known, which would break the loop above, so the ids are collected
    // first.
    for (const int id : lost) DeleteChannel(id);
    for (const auto& channel : platform.GetChannels()) {
        UpdateChannel(platform, *channel, changes.GetFlags(channel->GetName()));
    }
}

void CChannelManager::UpdateChannel(const CPlatform& platform, CChannel& channel, int bits) {
    if (channel.ChannelID == kNoId) return SaveNewChannel(platform, channel);
    // A channel that has a row but is flagged as new is written in full.
    if (bits & CHANNEL_DIRTY_NEW) bits = kAllChanges;
    m_channels.Update(platform, channel, bits);
    if (bits & CHANNEL_DIRTY_RULER_MOVED) m_rulers.Update(channel);
}

std::vector<int> CChannelManager::DeleteChannels(const std::string& platformName) {
    // The ids come from the table, so rows that m_known lacks are deleted too.
    const std::vector<int> ids = m_channels.GetChannelIDs(platformName);
    for (const int id : ids) DeleteChannel(id);
    return ids;
}

void CChannelManager::DeleteChannel(int id) {
    m_channels.Delete(id);
    m_rulers.Delete(id);
    Forget(id);
}

void CChannelManager::Forget(int id) {
    const auto found = m_known.find(id);
    if (found == m_known.end()) return;
    // The row is copied into the undo before the erase makes the iterator invalid.
    m_database.OnFailure([this, id, row = found->second] { m_known.emplace(id, row); });
    m_known.erase(found);
}

void CChannelManager::LoadChannels(CPlatform& platform) {
    for (const int id : m_channels.GetChannelIDs(platform.GetName())) {
        const CountedPtr<CChannel> channel = m_channels.Read(platform, id);
        // A channel skipped here does not enter m_known, so SaveChanges will not delete its row.
        if (!channel) continue;
        m_rulers.Read(*channel);
        platform.AddChannel(channel);
        // Reading changes nothing in the file, so this holds whatever becomes of a transaction.
        m_known[id] = {platform.GetName(), channel->GetName()};
    }
}
