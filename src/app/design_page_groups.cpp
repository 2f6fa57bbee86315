/*
 * Runs the grid in which the user edits the animal groups, one group to a row below the header.
 * Each row is tied to a group id, so a row can be filled in before its group exists. A changed
 * cell is checked against the groups and tracks there are; a refusal puts the former text back,
 * and an accepted entry sends the whole row to the group model, into storage and to the
 * acquisition page. When the platform's animal fields change, the columns behind the fixed ones
 * are built anew.
 */
#include <algorithm>

#include "app/design_page.h"
#include "base/encoding.h"
#include "base/notices.h"
#include "base/text.h"
#include "controls/grid/grid_ctrl.h"
#include "controls/page_tabs.h"
#include "model/platform.h"
#include "store/experiment_info.h"
#include "store/track_manager.h"

namespace {

// The last value is also the number of fixed columns, so field 0 is in column 3 and field 2 in
// column 5.
enum Column { kLabelColumn, kNameColumn, kCountColumn, kFirstFieldColumn };

// Counts the header row, so a tall page shows at most 19 rows for groups. ShowGroups may go beyond
// it when there are more groups.
constexpr int kMaxRows = 20;
constexpr int kHeaderHeight = 30;
constexpr int kRowHeight = 28;
constexpr int kLabelWidth = 40;
/// What the labels and the frame take from the grid's width, without and with animal fields.
constexpr int kReservedWidth = 45;
constexpr int kReservedWidthWithFields = 48;
constexpr int kLeastColumnWidth = 64;
constexpr Color kHeaderColor{180, 255, 180};

int FieldCount() {
    return g_pPlatform ? g_pPlatform->GetAnimalFieldCount() : 0;
}

// Animals are numbered from 1, and one animal with a track is enough.
bool HasTrackEvents(const AnimalGroup& group) {
    for (int number = 1; number <= group.animalCount; ++number) {
        const std::string animal = AnimalNameOf(group.name, number);
        if (!g_pTrackManager->GetTrackNamesOfAnimal(animal).empty()) return true;
    }
    return false;
}

// Each of these gives the reason why a row cannot take an entry; `group` is the row's, if any.
using Refusal = std::optional<std::string>;

Refusal CheckName(const AnimalGroup* group, const std::string& name) {
    if (ByteLength(name) > AnimalGroup::kMaxNameBytes) {
        return Format("分组名称过长,最多%zu个字节(一个汉字占2个字节)", AnimalGroup::kMaxNameBytes);
    }
    const AnimalGroup* namesake = g_pAnimalGroups->FindGroup(name);
    // Finding the row's own group is no conflict; it happens when its present name is entered
    // again.
    if (namesake && namesake != group) return "不能创建两个同名的动物分组";
    // Tracks know their animal by its name alone.
    if (group && HasTrackEvents(*group)) {
        return "该动物分组下已经添加了轨迹事件,不能修改或删除分组名称";
    }
    return std::nullopt;
}

Refusal CheckCount(const AnimalGroup* group, int count) {
    if (count > AnimalGroup::kMaxAnimals) {
        return Format("每个分组最多%d只动物", AnimalGroup::kMaxAnimals);
    }
    // The group still holds the former count here. With records, a group of 5 may grow to 6 but
    // not shrink to 4.
    if (group && count < group->animalCount && g_pTrackManager->HasRecordForAnimal(group->name)) {
        return "该动物分组下已经添加了轨迹事件,减少动物个数会影响实验数据";
    }
    return std::nullopt;
}

Refusal CheckCell(const AnimalGroup* group, int column, const CGridCell& cell) {
    const std::string& text = cell.GetText();
    // Pasted and dropped text also comes through here, so the digits are checked on the finished
    // text. An empty cell passes.
    if (cell.TakesDigitsOnly() && text.find_first_not_of("0123456789") != std::string::npos) {
        return "该单元格只能输入数字";
    }
    if (column == kNameColumn) return CheckName(group, text);
    if (column == kCountColumn) return CheckCount(group, LeadingInteger(text));
    return std::nullopt;
}

}  // namespace

void CNewExprForm::CreateGroupGrid() {
    m_grid->setObjectName("groupGrid");
    m_grid->SetEditable(false);
    m_grid->EnableDragAndDrop(true);
    m_grid->SetRowCount(1);
    m_grid->SetColumnCount(kFirstFieldColumn);
    m_grid->SetRowHeight(0, kHeaderHeight);
    m_grid->SetColumnWidth(kLabelColumn, kLabelWidth);
    SetHeader(kLabelColumn, "序号");
    SetHeader(kNameColumn, "实验分组");
    SetHeader(kCountColumn, "动物数量");
    // Gives each row an id from the start, so GroupOfRow and StoreRow can look one up before any
    // group exists.
    AssignGroupIds({});
}

void CNewExprForm::SetHeader(int column, const std::string& caption) {
    m_grid->SetItem({.row = 0, .column = column, .text = caption, .backColor = kHeaderColor});
}

void CNewExprForm::FitGrid() {
    // A grid 300 high gets 10 rows with the header; one 1000 high would get 33 and is held to 20.
    GrowRows(std::min(m_grid->height() / kHeaderHeight, kMaxRows));
    const int columns = m_grid->GetColumnCount();
    const int reserved = columns > kFirstFieldColumn ? kReservedWidthWithFields : kReservedWidth;
    // The label column is left out of the division. A grid 400 wide without fields gives (400 -
    // 45) / 2 = 177 for each column; with five fields, (400 - 48) / 7 = 50 is raised to 64, and
    // the columns together exceed the grid's width.
    const int width = std::max((m_grid->width() - reserved) / (columns - 1), kLeastColumnWidth);
    for (int column = kNameColumn; column < columns; ++column) {
        m_grid->SetColumnWidth(column, width);
    }
}

/// Rows are never taken away: each may hold a group.
void CNewExprForm::GrowRows(int rowCount) {
    // Begins at the present number of rows, so existing rows keep their contents and a smaller
    // request does nothing.
    for (int row = m_grid->GetRowCount(); row < rowCount; ++row) {
        m_grid->SetRowCount(row + 1);
        m_grid->SetRowHeight(row, kRowHeight);
        m_grid->SetItemText(row, kLabelColumn, Format("%d :", row));
        SetCellTypes(row);
    }
}

void CNewExprForm::SetCellTypes(int row) {
    m_grid->SetCellType<CGridCellNumeric>(row, kCountColumn);
    for (int field = 0; field < FieldCount(); ++field) {
        if (g_pPlatform->GetAnimalFields()[field].IsNumeric()) {
            m_grid->SetCellType<CGridCellNumeric>(row, kFirstFieldColumn + field);
        }
    }
}

/// Leaves the fields' cells empty.
void CNewExprForm::RebuildFieldColumns() {
    // Cutting back to the fixed columns first drops the old field cells, so no value or cell type
    // is left under a new caption.
    m_grid->SetColumnCount(kFirstFieldColumn);
    m_grid->SetColumnCount(kFirstFieldColumn + FieldCount());
    for (int field = 0; field < FieldCount(); ++field) {
        SetHeader(kFirstFieldColumn + field, g_pPlatform->GetAnimalFields()[field].GetCaption());
    }
    // The new columns have no numeric cells yet, in the existing rows either.
    for (int row = 1; row < m_grid->GetRowCount(); ++row) SetCellTypes(row);
    FitGrid();
}

/// The first rows edit the groups that there are. Every other row takes its number as its id, or
/// the next id that is free.
void CNewExprForm::AssignGroupIds(const std::vector<AnimalGroup>& groups) {
    constexpr int kIdCount = CAnimalGroupModel::kMaxGroups;
    m_groupIds.clear();
    for (const AnimalGroup& group : groups) m_groupIds.push_back(group.id);
    while (std::ssize(m_groupIds) < kIdCount) {
        // Without groups, row 1 gets id 1, row 2 gets id 2 and the last row gets 0. If the only
        // group has id 2, row 1 takes that, row 2 finds 2 in use and takes 3, and the last row
        // wraps round to 1.
        int id = static_cast<int>(m_groupIds.size() + 1) % kIdCount;
        while (std::ranges::count(m_groupIds, id) > 0) id = (id + 1) % kIdCount;
        m_groupIds.push_back(id);
    }
}

const AnimalGroup* CNewExprForm::GroupOfRow(int row) const {
    // Ids begin with row 1 at index 0, so the header row must not be passed.
    return g_pAnimalGroups->FindGroupById(m_groupIds[row - 1]);
}

void CNewExprForm::ShowGroups() {
    const std::vector<AnimalGroup>& groups = g_pAnimalGroups->GetGroups();
    AssignGroupIds(groups);
    // The extra row is the header. This must precede the filling below, since the page may have
    // fewer rows than there are groups.
    GrowRows(static_cast<int>(groups.size()) + 1);
    // Has to come before the values are written, as it empties the field cells.
    RebuildFieldColumns();
    for (int row = 1; const AnimalGroup& group : groups) {
        m_grid->SetItemText(row, kNameColumn, group.name);
        // Groups read from an opened experiment keep their names, whether or not they have tracks.
        LockGroupName(row);
        m_grid->SetItemText(row, kCountColumn, group.animalCount);
        for (int column = kFirstFieldColumn; const std::string& value : group.values) {
            m_grid->SetItemText(row, column++, value);
        }
        ++row;
    }
    m_grid->Refresh();
}

void CNewExprForm::LockGroupName(int row) {
    // The flag is added to the cell's state, so its other flags stay.
    m_grid->SetItemState(row, kNameColumn, m_grid->GetItemState(row, kNameColumn) | kCellReadOnly);
}

void CNewExprForm::LockGroupsInUse() {
    for (int row = 1; row < m_grid->GetRowCount(); ++row) {
        const AnimalGroup* group = GroupOfRow(row);
        if (group && group->animalCount > 0 && g_pTrackManager->HasRecordForAnimal(group->name)) {
            LockGroupName(row);
        }
    }
}

void CNewExprForm::OnGridNotify(const GridNotifyInfo& info) {
    const std::string text = m_grid->GetItemText(info.row, info.column);
    // Kept for OnGridCellEdited, which finds the new text already in the cell and needs the old
    // one to undo a refused entry.
    if (info.code == GridNotifyCode::TextChanging) m_formerText = text;
    // The grid reports only typed changes as edits; pasted, dropped and cleared ones count too.
    if (info.code == GridNotifyCode::TextChanged && !m_grid->IsEditing()) {
        OnGridCellEdited({{info.column, info.row, text}});
    }
}

void CNewExprForm::OnGridCellEdited(const WM_GRID_CELL_EDITED& message) {
    const int row = message.edit.row;
    const int column = message.edit.column;
    if (row <= 0) return;
    // The cell is new but the group model is not yet changed, so the checks can compare the entry
    // with the former name and count.
    if (const Refusal refusal = CheckCell(GroupOfRow(row), column, *m_grid->GetCell(row, column))) {
        m_grid->SetItemText(row, column, m_formerText);
        m_grid->Refresh();
        return ShowWarning(*refusal, "警告");
    }
    StoreRow(row);
}

void CNewExprForm::StoreRow(int row) {
    // The whole row is collected whichever cell changed, because SetGroup takes name, count and
    // values together.
    FieldValues values;
    for (int field = 0; field < FieldCount(); ++field) {
        values.push_back(m_grid->GetItemText(row, kFirstFieldColumn + field));
    }
    g_pAnimalGroups->SetGroup(m_groupIds[row - 1], m_grid->GetItemText(row, kNameColumn),
                              LeadingInteger(m_grid->GetItemText(row, kCountColumn)), values);
    // Saves from the model, so it has to follow SetGroup.
    StoreDesign(&CExperimentInfo::SaveAnimalInfo);
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{});
}

void CNewExprForm::OnAnimalFieldsChanged() {
    RebuildFieldColumns();
    // Passes one empty value for each field there is now, in step with the emptied cells of the
    // grid.
    g_pAnimalGroups->RebuildAllAnimals(FieldValues(FieldCount()));
    StoreDesign(&CExperimentInfo::SaveAnimalInfo);
}
