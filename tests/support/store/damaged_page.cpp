/*
 * Finds a page of a database file whose damage breaks one chosen select and spares others, by
 * trying the pages in turn. Each trial flips a byte, runs the selects on new connections and flips
 * the byte back if the effect is wrong. `GiveEachChannelAPage` prepares data for this: with large
 * rows in separate pages, one channel can be lost without its neighbours.
 */
#include "support/store/damaged_page.h"

#include <algorithm>
#include <stdexcept>

#include "base/files.h"
#include "model/change_register.h"
#include "store/connection.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPageBytes = 4096;
// Past the plain salt at the file's beginning, so that every page is damaged where it is sealed.
constexpr std::size_t kOffsetInPage = 100;
// Below the largest row part that a page keeps without spilling over, and above half a page.
constexpr std::size_t kBackgroundBytes = 3000;

// Flipping the lowest bit twice restores the byte, so the same call both damages and repairs. An
// offset past the end of the file throws.
void FlipByte(const fs::path& path, std::size_t offset) {
    std::string bytes = ReadWholeFile(path).value();
    bytes.at(offset) ^= 1;
    if (!WriteWholeFile(path, bytes)) throw std::runtime_error("cannot write " + path.string());
}

bool Runs(const fs::path& database, const std::string& select) {
    try {
        // A new connection for each select keeps pages cached before the flip from hiding the
        // damage.
        Connection(database).Query(select, {});
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

}  // namespace

DamagedPage::DamagedPage(fs::path database, const std::string& lost,
                         const std::vector<std::string>& kept)
    : m_database(std::move(database)) {
    const auto keeps = [&](const std::string& select) { return Runs(m_database, select); };
    // Tries offsets 100, 4196, 8292 and so on, one in each page.
    for (m_offset = kOffsetInPage; m_offset < file_size(m_database); m_offset += kPageBytes) {
        FlipByte(m_database, m_offset);
        // Returns with the byte still flipped and `m_offset` pointing at it, which `Repair` relies
        // on.
        if (!Runs(m_database, lost) && std::ranges::all_of(kept, keeps)) return;
        FlipByte(m_database, m_offset);
    }
    throw std::runtime_error("no page of " + m_database.string() + " fails only " + lost);
}

void DamagedPage::Repair() const {
    FlipByte(m_database, m_offset);
}

std::string SelectChannelRow(int channelId) {
    return "SELECT ChannelName FROM PlatformChannel WHERE ChannelID = " + std::to_string(channelId);
}

std::string SelectChannelIds(const std::string& platformName) {
    return "SELECT ChannelID FROM PlatformChannel WHERE PlatformName = '" + platformName +
           "' ORDER BY rowid";
}

void GiveEachChannelAPage(CPlatform& platform) {
    platform.Arithmetic = kNonUniformBackground;
    g_nPlatformDirty |= PLATFORM_DIRTY_ALGORITHM;
    // Raised before use, so the channels get backgrounds filled with 1, 2, 3 and so on, which
    // tells them apart.
    std::uint8_t shade = 0;
    for (const auto& channel : platform.GetChannels()) {
        channel->SetBackground(std::vector<std::uint8_t>(kBackgroundBytes, ++shade));
        g_pChangeRegister->AddFlags(channel->GetName(), CHANNEL_DIRTY_BACKGROUND);
    }
}
