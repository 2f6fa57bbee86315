#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "model/platform.h"

/// One byte flipped in a closed database file, in the first page whose damage makes the select
/// `lost` fail while every select of `kept` still runs. Flipping it once more repairs the file.
class DamagedPage {
public:
    /// Throws when no page of the file has that effect.
    DamagedPage(std::filesystem::path database, const std::string& lost,
                const std::vector<std::string>& kept);

    void Repair() const;

private:
    std::filesystem::path m_database;
    std::size_t m_offset = 0;
};

/// What the platform store reads of one channel's row, and of a platform's list of channel ids.
std::string SelectChannelRow(int channelId);
std::string SelectChannelIds(const std::string& platformName);

/// Gives the platform a non-uniform background and each channel one that fills most of a page, so
/// that the channels' rows stand in pages of their own. The change bits say so.
void GiveEachChannelAPage(CPlatform& platform);
