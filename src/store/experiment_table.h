#pragma once

#include <memory>

#include "store/experiment_info.h"
#include "store/table.h"

/// One row for each experiment. After false or null from a failure, the user has been told.
class CExperimentResultTable : CTable {
public:
    static constexpr char kPlatformNotSaved[] = "修改平台名称异常";

    explicit CExperimentResultTable(CDataBase& database) : CTable(database, "ExperimentResult") {}

    /// Makes a row that has only its creation time.
    std::unique_ptr<CExperimentInfo> CreateExperiment();

    /// Also replaces `g_pPlatform` (by null when the platform is gone), `g_pAnimalGroups` and the
    /// tracks of `g_pTrackManager`, each only if the experiment has stored any. Null, with nothing
    /// changed and no message, when no row has the id.
    std::unique_ptr<CExperimentInfo> OpenExperiment(int id);

    bool SetName(int id, const std::string& name);
    bool SetDiscription(int id, const std::string& text);
    bool SetPlatformName(int id, const std::string& name);
    bool SaveAnimalInfo(int id);
    bool SaveTrackRecordResult(int id);

    /// Keeps a deleted platform's experiments from taking a later platform of that name for theirs.
    void ForgetPlatform(const std::string& name);

private:
    bool Find(int id);
    bool SetColumn(std::string_view message, int id, const Cell& cell);
};

extern std::unique_ptr<CExperimentResultTable> g_pExperimentTable;
