/*
 * Splits a track name into the parts that order it. In "组1-动物 2-3", the text before the first dash
 * names the group, and the numbers around the next dash are 2 and 3.
 */
#include "store/track_key.h"

#include "base/text.h"
#include "model/animal_groups.h"

namespace {

/// Empty when the text does not have the mark.
std::string_view After(std::string_view text, std::string_view mark) {
    const std::size_t position = text.find(mark);
    return position == text.npos ? std::string_view() : text.substr(position + mark.size());
}

}  // namespace

TrackKey::TrackKey(const std::string& trackName) : name(trackName) {
    const std::size_t dash = name.find('-');
    // Without loaded groups or a dash, the group id stays -1.
    if (g_pAnimalGroups && dash != name.npos) {
        groupId = g_pAnimalGroups->GetGroupID(name.substr(0, dash));
    }
    const std::string_view numbers = After(name, "动物");
    animalNumber = LeadingInteger(numbers.substr(0, numbers.find('-')));
    trackNumber = LeadingInteger(After(numbers, "-"));
}
