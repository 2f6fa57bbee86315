#pragma once

#include <filesystem>
#include <memory>

/// The ".korvintal" file that names an experiment by the id of its row.
class CExperimentFile {
public:
    explicit CExperimentFile(std::filesystem::path path = {}) : m_path(std::move(path)) {}

    /// "temp.korvintal" in the user's folder, which points to an experiment not yet saved.
    static std::filesystem::path GetTempPath();

    void SetPath(std::filesystem::path path) { m_path = std::move(path); }

    /// Whether the experiment was opened from or saved to a pointer file.
    bool IsSaved() const { return m_saved; }

    /// Each writes the id of `g_pExperiment`; `Save` then deletes the temporary file.
    /// After false the user has been told, and both files are as they were.
    bool WriteTemp() const;
    bool Save();

    /// The id in the file; 0, which no experiment has, when there is none.
    /// A missing file is created empty.
    int Open();

private:
    std::filesystem::path m_path;
    bool m_saved = false;
};

/// Null until an experiment is made or opened.
extern std::unique_ptr<CExperimentFile> g_pExperimentFile;
