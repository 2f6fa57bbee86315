/*
 * Records unsaved changes as bits, in one word for the platform and one map entry per channel; the
 * free functions query and clear both together and accept a null register.
 */
#include "model/change_register.h"

#include <algorithm>

int g_nPlatformDirty = 0;
std::unique_ptr<CChangeRegister> g_pChangeRegister;

int CChangeRegister::GetFlags(const std::string& channel) const {
    const auto found = m_flags.find(channel);
    return found == m_flags.end() ? 0 : found->second;
}

bool CChangeRegister::HasChanges() const {
    // AddFlags with 0 bits still makes an entry, so the values decide and not the map's size.
    return std::ranges::any_of(m_flags, [](const auto& entry) { return entry.second != 0; });
}

bool HasPlatformChanges() {
    return g_nPlatformDirty != 0 || (g_pChangeRegister && g_pChangeRegister->HasChanges());
}

void ClearPlatformChanges() {
    g_nPlatformDirty = 0;
    if (g_pChangeRegister) g_pChangeRegister->Clear();
}
