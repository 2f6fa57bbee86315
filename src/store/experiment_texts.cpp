/*
 * Converts an experiment's animal groups and track ids to INI texts and back. The writers store a
 * count and then numbered sections or keys; the readers rebuild the same names from that count, so
 * both sides must change together. A stored count is only a claim: the readers limit it by a fixed
 * maximum, by the lines of the text or by the first missing key.
 */
#include "store/experiment_texts.h"

#include <algorithm>

#include "store/ini_file.h"

namespace {

std::string Numbered(const std::string& stem, int number) {
    return stem + std::to_string(number);
}

template <class List>
int CountOf(const List& list) {
    return static_cast<int>(list.size());
}

/// A text cannot hold more items than it has lines, whatever it claims.
int PossibleCount(int claimed, std::string_view bytes) {
    // Keeps a damaged count from driving a very long loop: a claim of 1000000 in a text with 12
    // line ends gives 12. A negative claim passes through, and the callers' loops then do not run.
    return std::min(claimed, static_cast<int>(std::ranges::count(bytes, '\n')));
}

// Two values under the stem "GroupField" become GroupFieldNum = 2, GroupField0 and GroupField1.
void WriteValues(Profile& text, const std::string& section, const std::string& stem,
                 const FieldValues& values) {
    text.WriteInt(section, stem + "Num", CountOf(values));
    for (int i = 0; i < CountOf(values); ++i)
        text.WriteString(section, Numbered(stem, i), values[i]);
}

FieldValues ReadValues(const CIniFile& text, const std::string& section, const std::string& stem) {
    FieldValues values;
    const int count = text.GetInt(section, stem + "Num");
    // Stops at the first gap instead of skipping it, since a value's position tells which field it
    // belongs to. With a count of 3 and number 1 missing, only value 0 is returned.
    for (int i = 0; i < count && text.HasKey(section, Numbered(stem, i)); ++i) {
        values.push_back(text.GetString(section, Numbered(stem, i)));
    }
    return values;
}

}  // namespace

std::string WriteAnimalInfo(const CAnimalGroupModel& groups) {
    Profile text;
    text.WriteInt("AnimalGroup", "GroupNum", CountOf(groups.GetGroups()));
    for (int i = 0; const AnimalGroup& group : groups.GetGroups()) {
        const std::string section = Numbered("Group", i++);
        text.WriteString(section, "GroupName", group.name);
        text.WriteInt(section, "AnimalNumber", group.animalCount);
        // Without these keys the reader finds a count of 0 and returns an empty list, so nothing
        // is lost.
        if (!group.values.empty()) WriteValues(text, section, "GroupField", group.values);
    }
    const auto edited = groups.CollectEditedAnimals();
    if (!edited.empty()) text.WriteInt("EditAnimal", "EditAnimalNumber", CountOf(edited));
    for (int i = 0; const AnimalEntry* animal : edited) {
        const std::string section = Numbered("Animal", i++);
        text.WriteString(section, "AnimalName", animal->GetName());
        WriteValues(text, section, "AnimalField", animal->GetFieldValues());
    }
    return text.ToBytes();
}

std::unique_ptr<CAnimalGroupModel> ReadAnimalInfo(std::string_view bytes) {
    const CIniFile text(bytes);
    const int groupCount = text.GetInt("AnimalGroup", "GroupNum");
    if (groupCount <= 0) return nullptr;

    auto groups = std::make_unique<CAnimalGroupModel>();
    for (int i = 0; i < std::min(groupCount, CAnimalGroupModel::kMaxGroups); ++i) {
        const std::string section = Numbered("Group", i);
        // A damaged animal count is forced into range: -5 becomes 0, and one above the maximum
        // becomes the maximum.
        groups->SetGroup(
            i, text.GetString(section, "GroupName"),
            std::clamp(text.GetInt(section, "AnimalNumber"), 0, AnimalGroup::kMaxAnimals),
            ReadValues(text, section, "GroupField"));
    }
    // Comes after the groups, because values are attached by name to an animal that the groups
    // already have. A name that they lack is dropped.
    const int editedCount = PossibleCount(text.GetInt("EditAnimal", "EditAnimalNumber"), bytes);
    for (int i = 0; i < editedCount; ++i) {
        const std::string section = Numbered("Animal", i);
        // A missing section costs only its own animal; the later ones are still read.
        if (!text.HasKey(section, "AnimalName")) continue;
        if (AnimalEntry* animal = groups->FindAnimal(text.GetString(section, "AnimalName"))) {
            animal->SetFieldValues(ReadValues(text, section, "AnimalField"));
        }
    }
    return groups;
}

std::string WriteTrackRecordResult(const std::vector<int>& ids) {
    Profile text;
    text.WriteInt("TrackRecord", "Number", CountOf(ids));
    for (int i = 0; i < CountOf(ids); ++i) text.WriteInt("TrackRecord", Numbered("Key", i), ids[i]);
    return text.ToBytes();
}

std::vector<int> ReadTrackRecordResult(std::string_view bytes) {
    const CIniFile text(bytes);
    std::vector<int> ids;
    const int count = PossibleCount(text.GetInt("TrackRecord", "Number"), bytes);
    for (int i = 0; i < count; ++i) {
        const int id = text.GetInt("TrackRecord", Numbered("Key", i));
        // A missing or unreadable key reads as 0 and is left out, while the other ids keep their
        // order.
        if (id > 0) ids.push_back(id);
    }
    return ids;
}
