#pragma once

#include "model/platform.h"
#include "store/table.h"

/// One row for each animal attribute field of a platform. A text field has no unit.
class CAnimalFieldTable : CTable {
public:
    explicit CAnimalFieldTable(CDataBase& database) : CTable(database, "AnimalField") {}

    void Insert(const std::string& platformName, const CAnimalField& field);
    void DeleteAll(const std::string& platformName);
    std::vector<std::string> GetFieldNames(const std::string& platformName);
    std::optional<CAnimalField> Read(const std::string& platformName, const std::string& name);
};
