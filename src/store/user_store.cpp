/*
 * Builds and takes down the global objects that work on one user's database. The managers and the
 * experiment table are constructed on the object in g_pDataBase, so it is made before them and
 * released after them.
 */
#include "store/user_store.h"

#include "base/paths.h"
#include "model/animal_groups.h"
#include "store/experiment_file.h"
#include "store/experiment_table.h"
#include "store/platform_manager.h"
#include "store/track_manager.h"

void OpenUserStore(const std::string& userName, const std::filesystem::path& databasePath) {
    g_strUserName = userName;
    g_strUserDir = databasePath.parent_path();
    g_pDataBase = std::make_unique<CDataBase>(databasePath);
    g_pPlatformManager = std::make_unique<CPlatformManager>(*g_pDataBase);
    g_pTrackManager = std::make_unique<CTrackManager>(*g_pDataBase);
    g_pExperimentTable = std::make_unique<CExperimentResultTable>(*g_pDataBase);
    g_pChangeRegister = std::make_unique<CChangeRegister>();
}

void CloseUserStore(const std::function<void()>& releaseDevices) {
    g_pPlatformManager.reset();
    g_pTrackManager.reset();
    // An empty function would throw when called, and the default argument is empty.
    if (releaseDevices) releaseDevices();
    g_pAnimalGroups.reset();
    g_pExperimentFile.reset();
    g_pExperimentTable.reset();
    g_pChangeRegister.reset();
    g_pDataBase.reset();
}
