#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One text for each animal attribute field of the platform, in the fields' order.
using FieldValues = std::vector<std::string>;

/// The name of a group's animal; numbers count from 1.
std::string AnimalNameOf(const std::string& group, int number);

struct AnimalGroup {
    static constexpr std::size_t kMaxNameBytes = 51;
    static constexpr int kMaxAnimals = 1000;

    int id = 0;
    std::string name;
    int animalCount = 0;
    FieldValues values;  ///< those of its animals that were given no values of their own

    bool operator==(const AnimalGroup&) const = default;
};

class AnimalEntry {
public:
    AnimalEntry(std::string name, FieldValues values)
        : m_name(std::move(name)), m_values(std::move(values)) {}

    const std::string& GetName() const { return m_name; }
    const FieldValues& GetFieldValues() const { return m_values; }
    std::optional<std::string> GetFieldValue(std::size_t index) const;

    /// Gives this animal values of its own. An empty list keeps the values but marks it edited.
    void SetFieldValues(const FieldValues& values);
    bool IsEdited() const { return m_edited; }

private:
    friend class CAnimalGroupModel;

    std::string m_name;
    FieldValues m_values;
    bool m_edited = false;
};

/// The groups of the current experiment and their animals. Look-ups by name give the first match;
/// the pointers that they give hold until the model is next changed.
class CAnimalGroupModel {
public:
    static constexpr int kMaxGroups = 20;

    /// Creates or changes the group of that id, or, with an empty name, removes it. Its animals
    /// then number 1 to the count and bear its name; those with values of their own keep them, the
    /// others take the group's. A count of 0 leaves the animals as they were unless the name
    /// changed. An id outside 0 to `kMaxGroups` - 1 changes nothing.
    void SetGroup(int id, std::string_view name, int animalCount, const FieldValues& values);

    /// Gives every group and every animal these values; the edits of single animals are lost.
    void RebuildAllAnimals(const FieldValues& values);

    /// In the order of their creation.
    const std::vector<AnimalGroup>& GetGroups() const { return m_groups; }
    const AnimalGroup* FindGroup(std::string_view name) const;
    const AnimalGroup* FindGroupById(int id) const;
    /// -1 for a name that no group bears.
    int GetGroupID(std::string_view name) const;

    AnimalEntry* FindAnimal(std::string_view name);
    /// By group id, then by number.
    std::vector<const AnimalEntry*> CollectEditedAnimals() const;

private:
    void RemoveGroup(int id);
    void RebuildAnimals(const AnimalGroup& group);
    void FitAnimals(const AnimalGroup& group);

    std::vector<AnimalGroup> m_groups;
    std::array<std::vector<AnimalEntry>, kMaxGroups> m_animals;
};

/// Null until an experiment is made or opened.
extern std::unique_ptr<CAnimalGroupModel> g_pAnimalGroups;
