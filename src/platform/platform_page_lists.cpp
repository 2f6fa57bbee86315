/*
 * Adds and deletes the platform's time segments and animal fields, two lists that the user edits
 * in the settings tree. Each change goes to the platform first, then to the tree, and last as a
 * message to the other tabs, so the receivers find the new state. Entries are identified by name,
 * which is also the text of their tree item. Time segments are locked while a test runs; animal
 * fields are not.
 */
#include "base/notices.h"
#include "controls/page_tabs.h"
#include "model/change_register.h"
#include "model/experiment_flags.h"
#include "platform/input_dialogs.h"
#include "platform/platform_page.h"
#include "platform/text_pages.h"

namespace {
constexpr char kSegmentsTitle[] = "分段分析";
}

void CExprPlatform::OnAddTimeSegment() {
    if (g_bTestRunning) {
        ShowWarning("正在采集分析实验数据,此时不能添加时间分段", kSegmentsTitle);
        return;
    }
    CTimeSegmentInputDlg dialog(this);
    if (!dialog.DoModal()) return;
    const TimeSegment segment = dialog.GetSegment();
    // Names must be unique within the list, because deletion finds the entry by the text of its
    // item. The input is dropped, and the user has to open the dialog again.
    if (g_pPlatform->HasTimeSegment(segment.name)) {
        ShowWarning("不能为两个时间分段项取相同的名字", "添加时间分段");
        return;
    }
    g_pPlatform->AddTimeSegment(segment.name, segment.start, segment.end);
    ShowNewListItem(m_tree->InsertPage(segment.name, m_items.timeSegments, LoadIcon("time_segment"),
                                       new CTimeSegmentDlg(segment, this)));
    SendMessage(g_pDataTab, WM_TIME_SEGMENTS_CHANGED{});
}

void CExprPlatform::OnDeleteTimeSegment(QTreeWidgetItem* item) {
    if (g_bTestRunning) {
        ShowWarning("正在采集分析实验数据,此时不能删除时间分段", kSegmentsTitle);
        return;
    }
    // The name is read from the item, so this must come before DeleteListItem destroys it.
    g_pPlatform->RemoveTimeSegment(TreeCtrl::GetItemText(item));
    DeleteListItem(item);
    SendMessage(g_pDataTab, WM_TIME_SEGMENTS_CHANGED{});
}

void CExprPlatform::OnAddAnimalField() {
    CAnimalFieldInputDlg dialog(this);
    if (!dialog.DoModal()) return;
    const CAnimalField field = dialog.GetField();
    // The same rule as for time segments, checked within the animal fields alone: a field and a
    // segment may share a name.
    if (g_pPlatform->HasAnimalField(field.name)) {
        ShowWarning("不能为两个动物属性项取相同的名字", "添加动物属性");
        return;
    }
    g_pPlatform->AddAnimalField(field);
    g_nPlatformDirty |= PLATFORM_DIRTY_ANIMAL_FIELDS;
    ShowNewListItem(m_tree->InsertPage(field.name, m_items.animalFields, LoadIcon("animal"),
                                       new CAnimalFieldDlg(field, this)));
    AnnounceAnimalFields();
}

void CExprPlatform::OnDeleteAnimalField(QTreeWidgetItem* item) {
    g_pPlatform->DeleteAnimalField(TreeCtrl::GetItemText(item));
    g_nPlatformDirty |= PLATFORM_DIRTY_ANIMAL_FIELDS;
    DeleteListItem(item);
    AnnounceAnimalFields();
}

// Expands the list first, so that an entry added to a collapsed list is visible when it is
// selected.
void CExprPlatform::ShowNewListItem(QTreeWidgetItem* item) {
    item->parent()->setExpanded(true);
    ShowPage(item);
}

void CExprPlatform::DeleteListItem(QTreeWidgetItem* item) {
    // Moves to the parent's page before deleting; otherwise the page on display would be destroyed
    // along with the item.
    ShowPage(item->parent());
    m_tree->DeleteItemWithPages(item);
}

// Static and without use of the platform, so ReleasePlatform can call it after the platform has
// been taken out.
void CExprPlatform::AnnounceAnimalFields() {
    SendMessage(g_pDesignTab, WM_ANIMAL_FIELDS_CHANGED{});
    SendMessage(g_pDataTab, WM_PLATFORM_CHANGED{});
}
