#pragma once

#include <map>
#include <memory>
#include <string>

// A stored platform is saved by what changed since it was loaded or last saved.

/// The bits of `g_nPlatformDirty`.
inline constexpr int PLATFORM_DIRTY_VIDEO_SOURCE = 0x02;
inline constexpr int PLATFORM_DIRTY_TEST_PARAMS = 0x04;
inline constexpr int PLATFORM_DIRTY_ALGORITHM = 0x08;
inline constexpr int PLATFORM_DIRTY_STATES = 0x10;
inline constexpr int PLATFORM_DIRTY_ANIMAL_FIELDS = 0x20;

/// The bits of a channel's entry in the change register.
inline constexpr int CHANNEL_DIRTY_GEOMETRY = 0x0002;
inline constexpr int CHANNEL_DIRTY_RULER_MOVED = 0x0080;
inline constexpr int CHANNEL_DIRTY_CALIBRATION = 0x0200;
inline constexpr int CHANNEL_DIRTY_THRESHOLDS = 0x0400;
inline constexpr int CHANNEL_DIRTY_BACKGROUND = 0x0800;
inline constexpr int CHANNEL_DIRTY_NEW = 0x2000;  ///< switched on or off

/// The unsaved changes of each channel, by channel name.
class CChangeRegister {
public:
    void AddFlags(const std::string& channel, int bits) { m_flags[channel] |= bits; }
    int GetFlags(const std::string& channel) const;
    bool HasChanges() const;
    void Clear() { m_flags.clear(); }

private:
    std::map<std::string, int> m_flags;
};

extern int g_nPlatformDirty;
extern std::unique_ptr<CChangeRegister> g_pChangeRegister;

/// Whether the current platform or any of its channels has unsaved changes.
bool HasPlatformChanges();
void ClearPlatformChanges();
