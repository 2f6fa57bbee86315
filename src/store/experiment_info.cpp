/*
 * Hands parts of the record, with its id, to `g_pExperimentTable`, which must exist before
 * anything is saved.
 */
#include "store/experiment_info.h"

#include "store/experiment_table.h"

std::unique_ptr<CExperimentInfo> g_pExperiment;

bool CExperimentInfo::SaveName() const {
    return g_pExperimentTable->SetName(m_id, m_name);
}

bool CExperimentInfo::SaveDiscription() const {
    return g_pExperimentTable->SetDiscription(m_id, m_discription);
}

bool CExperimentInfo::SavePlatformName() const {
    return g_pExperimentTable->SetPlatformName(m_id, m_platformName);
}

bool CExperimentInfo::SaveAnimalInfo() const {
    return g_pExperimentTable->SaveAnimalInfo(m_id);
}

bool CExperimentInfo::SaveTrackRecordResult() const {
    return g_pExperimentTable->SaveTrackRecordResult(m_id);
}

bool CExperimentInfo::AdoptPlatform(const std::string& name) {
    return g_pDataBase->Transact(CExperimentResultTable::kPlatformNotSaved, [&] {
        // Assigned first, because `SavePlatformName` writes what `m_platformName` holds. `Assign`
        // also puts the old name back if the transaction fails.
        g_pDataBase->Assign(m_platformName, name);
        SavePlatformName();
    });
}
