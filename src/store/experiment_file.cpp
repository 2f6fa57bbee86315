/*
 * Keeps the current experiment's id in a small INI text, so that a path leads back to a database
 * row. Both writers share one helper and need `g_pExperiment` to be set; opening parses the text
 * through `CIniFile`.
 */
#include "store/experiment_file.h"

#include "base/files.h"
#include "base/notices.h"
#include "base/paths.h"
#include "store/experiment_info.h"
#include "store/ini_file.h"

namespace fs = std::filesystem;

std::unique_ptr<CExperimentFile> g_pExperimentFile;

namespace {

constexpr char kSection[] = "Experiment";
constexpr char kKey[] = "Key";

bool WritePointer(const fs::path& path) {
    Profile text;
    text.WriteInt(kSection, kKey, g_pExperiment->GetId());
    if (WriteWholeFile(path, text.ToBytes())) return true;
    ShowWarning("无法写入实验文件:" + path.string(), "保存实验");
    return false;
}

}  // namespace

fs::path CExperimentFile::GetTempPath() {
    return g_strUserDir / "temp.korvintal";
}

bool CExperimentFile::WriteTemp() const {
    return WritePointer(GetTempPath());
}

bool CExperimentFile::Save() {
    if (!WritePointer(m_path)) return false;
    m_saved = true;
    std::error_code error;
    // When `m_path` is the temporary file itself, removing it would destroy the pointer just
    // written.
    if (!fs::equivalent(m_path, GetTempPath(), error)) fs::remove(GetTempPath(), error);
    return true;
}

int CExperimentFile::Open() {
    std::error_code error;
    // Only a file known to be absent is created, so another status error cannot empty an existing
    // one.
    if (fs::status(m_path, error).type() == fs::file_type::not_found) WriteWholeFile(m_path, "");
    m_saved = true;
    return CIniFile::Read(m_path).GetInt(kSection, kKey);
}
