/*
 * Maps a CAnimalField to a row that is found by platform name and field name. Insert and Read must
 * agree on the column names, which are spelled here as the table has them.
 */
#include "store/animal_field_table.h"

void CAnimalFieldTable::Insert(const std::string& platformName, const CAnimalField& field) {
    InsertRow("保存动物信息异常", {{"PlatformName", platformName},
                                   {"FiledName", field.name},
                                   {"FieldType", field.type},
                                   {"FieldUnit", OrNull(field.IsNumeric(), field.unit)},
                                   {"FieldDiscription", field.description}});
}

void CAnimalFieldTable::DeleteAll(const std::string& platformName) {
    DeleteRows("清空动物信息异常", {{"PlatformName", platformName}});
}

std::vector<std::string> CAnimalFieldTable::GetFieldNames(const std::string& platformName) {
    return ReadTexts("读取动物属性信息异常", "FiledName", {{"PlatformName", platformName}});
}

std::optional<CAnimalField> CAnimalFieldTable::Read(const std::string& platformName,
                                                    const std::string& name) {
    CAnimalField field;
    const Cells key{{"PlatformName", platformName}, {"FiledName", name}};
    const bool found = ReadRow("读取动物信息异常", "*", key, [&](const Row& row) {
        field.name = name;
        // The type has to be set before IsNumeric is asked, as the unit is read only for a numeric
        // field.
        field.type = row.GetInt("FieldType");
        if (field.IsNumeric()) field.unit = row.GetBytes("FieldUnit");
        field.description = row.GetBytes("FieldDiscription");
    });
    return found ? std::optional(field) : std::nullopt;
}
