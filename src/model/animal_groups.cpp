/*
 * Keeps the groups in a list in order of creation and their animals in an array indexed by group
 * id, so the id ties the two together. Changing one group stores its row and then fits its animals
 * to it, sparing edited ones; rebuilding makes the animals anew and drops their edits. Look-ups
 * scan these vectors and return pointers into them.
 */
#include "model/animal_groups.h"

#include <algorithm>

#include "base/encoding.h"
#include "base/text.h"

std::unique_ptr<CAnimalGroupModel> g_pAnimalGroups;

std::string AnimalNameOf(const std::string& group, int number) {
    // Group "A" and number 3 give "A-动物 3".
    return Format("%s-动物 %d", group.c_str(), number);
}

std::optional<std::string> AnimalEntry::GetFieldValue(std::size_t index) const {
    if (index >= m_values.size()) return std::nullopt;
    return m_values[index];
}

void AnimalEntry::SetFieldValues(const FieldValues& values) {
    if (!values.empty()) m_values = values;
    m_edited = true;
}

void CAnimalGroupModel::SetGroup(int id, std::string_view name, int animalCount,
                                 const FieldValues& values) {
    // The id also indexes the array of animals, so nothing below may run with one out of range.
    if (id < 0 || id >= kMaxGroups) return;
    if (name.empty()) return RemoveGroup(id);

    // The new row is complete before the stored one is touched, and its name is already cut, so
    // giving the same overlong name again does not count as a rename.
    const AnimalGroup group{id, CutToByteLength(name, AnimalGroup::kMaxNameBytes), animalCount,
                            values};
    const auto found = std::ranges::find(m_groups, id, &AnimalGroup::id);
    // A new group starts with an empty name and so counts as renamed.
    AnimalGroup& stored = found == m_groups.end() ? m_groups.emplace_back() : *found;
    // Animals left under the old name would be found in place of those of its next bearer.
    const bool renamed = stored.name != group.name;
    stored = group;
    // A rename with a count of 0 removes the group's animals.
    if (animalCount > 0 || renamed) FitAnimals(group);
}

void CAnimalGroupModel::RebuildAllAnimals(const FieldValues& values) {
    for (AnimalGroup& group : m_groups) {
        // The animals are made from the group's values again when the experiment is reopened.
        group.values = values;
        RebuildAnimals(group);
    }
}

void CAnimalGroupModel::RemoveGroup(int id) {
    std::erase_if(m_groups, [id](const AnimalGroup& group) { return group.id == id; });
    // Otherwise a later group with this id would inherit the animals, edits included.
    m_animals[id].clear();
}

void CAnimalGroupModel::RebuildAnimals(const AnimalGroup& group) {
    std::vector<AnimalEntry>& animals = m_animals[group.id];
    animals.clear();
    for (int number = 1; number <= group.animalCount; ++number) {
        animals.emplace_back(AnimalNameOf(group.name, number), group.values);
    }
}

// A value typed for one animal, perhaps one already tested, is part of its results: a change of
// its group's row must not overwrite it.
void CAnimalGroupModel::FitAnimals(const AnimalGroup& group) {
    std::vector<AnimalEntry>& animals = m_animals[group.id];
    const int count = std::max(group.animalCount, 0);
    // Surplus animals go from the end, even edited ones: with 5 animals and a count of 3, numbers
    // 4 and 5 are dropped and 1 to 3 stay.
    if (std::ssize(animals) > count) animals.erase(animals.begin() + count, animals.end());
    for (int number = 1; number <= count; ++number) {
        std::string name = AnimalNameOf(group.name, number);
        // Here the list holds exactly number - 1 animals, so the appended one lands at its own
        // index.
        if (number > std::ssize(animals)) {
            animals.emplace_back(std::move(name), group.values);
            continue;
        }
        AnimalEntry& animal = animals[number - 1];
        animal.m_name = std::move(name);
        if (!animal.IsEdited()) animal.m_values = group.values;
    }
}

const AnimalGroup* CAnimalGroupModel::FindGroup(std::string_view name) const {
    const auto found = std::ranges::find(m_groups, name, &AnimalGroup::name);
    return found == m_groups.end() ? nullptr : &*found;
}

const AnimalGroup* CAnimalGroupModel::FindGroupById(int id) const {
    const auto found = std::ranges::find(m_groups, id, &AnimalGroup::id);
    return found == m_groups.end() ? nullptr : &*found;
}

int CAnimalGroupModel::GetGroupID(std::string_view name) const {
    const AnimalGroup* group = FindGroup(name);
    return group ? group->id : -1;
}

AnimalEntry* CAnimalGroupModel::FindAnimal(std::string_view name) {
    // The scan goes by group id, not by creation: where two groups share a name, this finds the
    // animal of the lower id, while FindGroup gives the group created first.
    for (auto& animals : m_animals) {
        const auto found = std::ranges::find(animals, name, &AnimalEntry::GetName);
        if (found != animals.end()) return &*found;
    }
    return nullptr;
}

std::vector<const AnimalEntry*> CAnimalGroupModel::CollectEditedAnimals() const {
    std::vector<const AnimalEntry*> edited;
    for (const auto& animals : m_animals) {
        for (const AnimalEntry& animal : animals) {
            // Animals marked edited through an empty list are included, even if their values still
            // equal the group's.
            if (animal.IsEdited()) edited.push_back(&animal);
        }
    }
    return edited;
}
