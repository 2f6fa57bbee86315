#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/channel.h"

/// The values of `VideoSourceType`.
inline constexpr int kCameraSource = 0;
inline constexpr int kFileSource = 1;

/// The values of `Arithmetic`.
inline constexpr int kUniformBackground = 0;
inline constexpr int kNonUniformBackground = 1;

/// The definition of one attribute that every animal of an experiment has.
struct CAnimalField {
    static constexpr int kNumeric = 0;
    static constexpr int kText = 1;

    std::string name;
    int type = kNumeric;
    std::string unit;
    std::string description;

    bool IsNumeric() const { return type == kNumeric; }
    /// The heading of the field's values: its name, and for a numeric field its unit.
    std::string GetCaption() const { return IsNumeric() ? name + '(' + unit + ')' : name; }

    bool operator==(const CAnimalField&) const = default;
};

/// A named window of test time, in seconds from the test's beginning. Segments are not stored.
struct TimeSegment {
    static constexpr std::size_t kMaxNameBytes = 51;

    std::string name;
    int start = 0;
    int end = 0;
};

/// The set-up of the arena for a series of tests.
class CPlatform {
public:
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// In the order of adding; a channel's position here is its index.
    const std::vector<CountedPtr<CChannel>>& GetChannels() const { return m_channels; }
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }
    void AddChannel(const CountedPtr<CChannel>& channel) { m_channels.push_back(channel); }
    /// Strips the first channel of that name and drops it. False when there is none.
    bool DeleteChannel(std::string_view name);

    /// Empty when there is no such channel.
    CountedPtr<CChannel> GetChannel(int index) const;
    CountedPtr<CChannel> FindChannel(std::string_view name) const;
    /// The index of the first channel of that name, or whose outline contains the point; else -1.
    int FindChannelIndex(std::string_view name) const;
    int FindChannelAt(int x, int y) const;
    /// Of several matching channels the last counts; without one, `kNoId` or an empty name.
    int GetChannelID(std::string_view name) const;
    std::string GetChannelNameByID(int id) const;

    const std::vector<CAnimalField>& GetAnimalFields() const { return m_fields; }
    int GetAnimalFieldCount() const { return static_cast<int>(m_fields.size()); }
    void AddAnimalField(CAnimalField field) { m_fields.push_back(std::move(field)); }
    bool HasAnimalField(std::string_view name) const;
    void DeleteAnimalField(std::string_view name);

    const std::vector<TimeSegment>& GetTimeSegments() const { return m_segments; }
    /// A name that is too long is cut between two characters.
    void AddTimeSegment(std::string_view name, int start, int end);
    bool HasTimeSegment(std::string_view name) const;
    void RemoveTimeSegment(std::string_view name);

    int VideoWidth = 640;
    int VideoHeight = 480;
    int VideoSourceType = kCameraSource;
    std::string VideoFilePath;
    int Arithmetic = kUniformBackground;

    // The state thresholds, in percent.
    float TotalAreaThresh = 2;
    float TotalActivityThresh = 1;
    float StruggleUpAreaThresh = 2;
    float StruggleUpActivityThresh = 1;
    float StruggleDownAreaThresh = 2;
    float StruggleDownActivityThresh = 1;

    int StartDelay = 0;  ///< seconds from the start command to the test's beginning
    int EndDelay = 600;  ///< the test's length in seconds

    // The animal's size limits, in pixels.
    int MouseWidthMin = 30;
    int MouseWidthMax = 400;
    int MouseHeightMin = 30;
    int MouseHeightMax = 400;

    int StateContinuesThresh = 1000;  ///< ms that a new state must last to become current

private:
    std::string m_name;
    std::vector<CountedPtr<CChannel>> m_channels;
    std::vector<CAnimalField> m_fields;
    std::vector<TimeSegment> m_segments;
};

/// The current platform; null until one is made or loaded.
extern std::unique_ptr<CPlatform> g_pPlatform;
