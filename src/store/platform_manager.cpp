/*
 * Spreads a platform over the settings, field and channel tables and gathers it again, with
 * `m_names` as the list of stored names. The writes run in transactions, and changes in memory are
 * registered with the database so that a failure takes them back as well. The two functions at the
 * end act on `g_pPlatform`; the manager's own transactions become part of theirs.
 */
#include "store/platform_manager.h"

#include <algorithm>

#include "store/experiment_table.h"
#include "store/track_manager.h"

std::unique_ptr<CPlatformManager> g_pPlatformManager;

namespace {

constexpr char kNotSaved[] = "保存平台信息异常";

/// Inside a transaction, whose failure brings the bits back.
void ClearChangeBits() {
    g_pDataBase->Assign(g_nPlatformDirty, 0);
    g_pDataBase->Assign(*g_pChangeRegister, {});
}

}  // namespace

// `m_names` is read through `m_settings`, so it must stay declared after it: members are
// initialized in the order of their declaration.
CPlatformManager::CPlatformManager(CDataBase& database)
    : m_database(database),
      m_settings(database),
      m_fields(database),
      m_channels(database),
      m_names(m_settings.ReadAllNames()) {}

bool CPlatformManager::HasPlatform(std::string_view name) const {
    return std::ranges::find(m_names, name) != m_names.end();
}

bool CPlatformManager::SaveNewPlatform(CPlatform& platform) {
    return m_database.Transact(kNotSaved, [&] {
        // The file is asked, since the list lacks the names that could not be read at start-up.
        if (m_settings.Read(platform.GetName())) throw DatabaseError("平台已经存在");
        m_settings.Insert(platform);
        for (const auto& channel : platform.GetChannels()) {
            m_channels.SaveNewChannel(platform, *channel);
        }
        SaveAnimalFields(platform);
        // Goes through `Assign` because an enclosing transaction can still fail after this one's
        // work is done, and the list must then go back too.
        m_database.Assign(m_names, m_settings.ReadAllNames());
    });
}

bool CPlatformManager::SaveChanges(CPlatform& platform, int bits) {
    return m_database.Transact("更新平台信息异常", [&] {
        if (!HasPlatform(platform.GetName())) throw DatabaseError("平台尚未保存");
        m_settings.Update(platform, bits);
        // The fields are replaced as a whole, so one that was removed or renamed leaves no old row
        // behind.
        if (bits & PLATFORM_DIRTY_ANIMAL_FIELDS) {
            m_fields.DeleteAll(platform.GetName());
            SaveAnimalFields(platform);
        }
        // Channel changes are chosen by the register alone, so they are written even when `bits`
        // is 0.
        m_channels.SaveChanges(platform, *g_pChangeRegister);
    });
}

void CPlatformManager::SaveAnimalFields(const CPlatform& platform) {
    for (const CAnimalField& field : platform.GetAnimalFields()) {
        m_fields.Insert(platform.GetName(), field);
    }
}

std::unique_ptr<CPlatform> CPlatformManager::LoadPlatform(const std::string& name) {
    auto platform = m_settings.Read(name);
    if (!platform) return nullptr;
    m_channels.LoadChannels(*platform);
    // A field that cannot be read is left out, and the platform still loads with the others.
    for (const std::string& fieldName : m_fields.GetFieldNames(name)) {
        if (const auto field = m_fields.Read(name, fieldName)) platform->AddAnimalField(*field);
    }
    return platform;
}

bool CPlatformManager::DeletePlatform(const std::string& name) {
    if (!HasPlatform(name)) return false;
    return m_database.Transact(kErrorDescription, [&] {
        m_settings.Delete(name);
        m_fields.DeleteAll(name);
        // The ids come from the deletion itself, and the tracks on those channels are then removed
        // in the same transaction.
        for (const int id : m_channels.DeleteChannels(name)) {
            g_pTrackManager->DeleteRowsOnChannel(id);
        }
        g_pExperimentTable->ForgetPlatform(name);
        m_database.Assign(m_names, m_settings.ReadAllNames());
    });
}

bool StoreCurrentPlatform() {
    if (!g_pPlatform) return true;
    const bool stored = g_pPlatformManager->HasPlatform(g_pPlatform->GetName());
    // The results of the inner calls can be ignored: their failure is thrown through this
    // transaction, past `ClearChangeBits`. That holds only while the manager was built on the
    // database in `g_pDataBase`.
    return g_pDataBase->Transact(kNotSaved, [&] {
        if (stored) {
            g_pPlatformManager->SaveChanges(*g_pPlatform, g_nPlatformDirty);
        } else {
            g_pPlatformManager->SaveNewPlatform(*g_pPlatform);
        }
        ClearChangeBits();
    });
}

bool StoreCurrentPlatformAs(const std::string& name) {
    return g_pDataBase->Transact(kNotSaved, [&] {
        g_pDataBase->OnFailure([old = g_pPlatform->GetName()] { g_pPlatform->SetName(old); });
        // Must come before the save, which stores the platform under the name that it has by then.
        g_pPlatform->SetName(name);
        g_pPlatformManager->SaveNewPlatform(*g_pPlatform);
        // The save gave the channels new ids, so the tracks in memory have to follow before the
        // experiment is moved.
        g_pTrackManager->UpdateChannelIds(*g_pPlatform);
        if (g_pExperiment) g_pExperiment->AdoptPlatform(name);
        ClearChangeBits();
    });
}
