#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/animal_groups.h"

// An experiment's row keeps its animal groups and its track list as INI texts in code page 936.
// A damaged text is read as far as it is sound.

std::string WriteAnimalInfo(const CAnimalGroupModel& groups);
/// The groups get the ids 0, 1, ... in the order of the text. Null when it counts none.
std::unique_ptr<CAnimalGroupModel> ReadAnimalInfo(std::string_view bytes);

std::string WriteTrackRecordResult(const std::vector<int>& ids);
std::vector<int> ReadTrackRecordResult(std::string_view bytes);
