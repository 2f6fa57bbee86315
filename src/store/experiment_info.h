#pragma once

#include <memory>
#include <string>

/// An experiment's record. The setters change it in memory only; each `Save...` writes one part to
/// its row, and is false when the user has been told of a failure.
class CExperimentInfo {
public:
    explicit CExperimentInfo(int id) : m_id(id) {}

    int GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    /// The local time of creation, as 14 digits from the year to the second.
    const std::string& GetTime() const { return m_time; }
    const std::string& GetDiscription() const { return m_discription; }
    const std::string& GetPlatformName() const { return m_platformName; }

    void SetName(std::string name) { m_name = std::move(name); }
    void SetTime(std::string time) { m_time = std::move(time); }
    void SetDiscription(std::string text) { m_discription = std::move(text); }
    void SetPlatformName(std::string name) { m_platformName = std::move(name); }

    bool SaveName() const;
    bool SaveDiscription() const;
    bool SavePlatformName() const;
    /// The groups of `g_pAnimalGroups`.
    bool SaveAnimalInfo() const;
    /// The ids of `g_pTrackManager`, which calls this itself whenever they change.
    bool SaveTrackRecordResult() const;

    /// Sets and saves the platform's name; after a failure the record keeps the old one.
    bool AdoptPlatform(const std::string& name);

private:
    int m_id;
    std::string m_name;
    std::string m_time;
    std::string m_discription;
    std::string m_platformName;
};

/// The current experiment; null until one is made or opened.
extern std::unique_ptr<CExperimentInfo> g_pExperiment;
