/*
 * Mirrors the experiment's groups, animals and track events as a four-level tree. Rebuild reads
 * the groups and the track manager from scratch, while AddTrack and UpdateLook make small changes
 * afterwards. Items hold no pointer to a record: an item's text is the key by which its record and
 * its look are found, so texts and record names must stay in step.
 */
#include "acquisition/track_tree.h"

#include "store/track_manager.h"
#include "window/convert.h"
#include "window/icons.h"

namespace {
constexpr QColor kUnstoredColor(255, 128, 0);
}

TrackTree::TrackTree(QWidget* parent) : CTreeCtrlX(parent), m_icon(LoadIcon("track")) {
    setObjectName("trackTree");
}

void TrackTree::SetRootName(const std::string& name) {
    m_rootName = name;
    // An existing root is renamed in place, which keeps its children; the stored name serves the
    // next Rebuild.
    if (QTreeWidgetItem* root = topLevelItem(0)) {
        root->setText(0, ToQString(name));
    } else {
        InsertItem(name, nullptr, m_icon);
    }
}

void TrackTree::Rebuild(EmptyGroups emptyGroups) {
    // Otherwise the selection would wander through the items while they are deleted.
    setCurrentItem(nullptr);
    DeleteAllItems();
    QTreeWidgetItem* root = InsertItem(m_rootName, nullptr, m_icon);
    if (g_pAnimalGroups) {
        for (const AnimalGroup& group : g_pAnimalGroups->GetGroups()) {
            if (group.animalCount > 0 || emptyGroups == EmptyGroups::Listed) InsertGroup(group);
        }
    }
    expandAll();
    setCurrentItem(root);
}

void TrackTree::InsertGroup(const AnimalGroup& group) {
    QTreeWidgetItem* groupItem = InsertItem(group.name, topLevelItem(0), m_icon);
    for (int number = 1; number <= group.animalCount; ++number) {
        const std::string animalName = AnimalNameOf(group.name, number);
        QTreeWidgetItem* animal = InsertItem(animalName, groupItem, m_icon);
        for (const std::string& name : g_pTrackManager->GetTrackNamesOfAnimal(animalName)) {
            // The names come from the manager itself, and the lookup is dereferenced unchecked, so
            // each must still have a record.
            InsertTrack(animal, *g_pTrackManager->FindRecord(name));
        }
    }
}

void TrackTree::InsertTrack(QTreeWidgetItem* animal, const CTrackRecord& record) {
    InsertItem(record.TrackName, animal, m_icon);
    UpdateLook(record);
}

void TrackTree::AddTrack(const CTrackRecord& record) {
    // The record's GetName is matched against animal items. The search covers the whole tree, so a
    // group or event with the same text is filtered out by level.
    const auto named =
        findItems(ToQString(record.GetName()), Qt::MatchExactly | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : named) {
        if (GetItemLevel(item) != kAnimalLevel) continue;
        InsertTrack(item, record);
        item->setExpanded(true);
    }
}

void TrackTree::UpdateLook(const CTrackRecord& record) {
    // A running test takes precedence: an event tested before and now tested again looks running.
    const LookState idle = record.Tested ? LookState::Tested : LookState::Normal;
    SetItemLook(record.TrackName, record.IsTesting() ? LookState::Running : idle);
}

CTrackRecord* TrackTree::RecordOf(const QTreeWidgetItem* item) {
    if (!item || GetItemLevel(item) != kTrackLevel) return nullptr;
    return g_pTrackManager->FindRecord(GetItemText(item));
}

// Looks are kept by text, and an event may be named like an animal, a group or the experiment.
void TrackTree::AdjustItemStyle(QStyleOptionViewItem& option) const {
    // The level is checked before the look is used, so an animal that shares an event's text does
    // not take on its style.
    const QTreeWidgetItem* item = itemFromIndex(option.index);
    const bool isTrack = item && GetItemLevel(item) == kTrackLevel;
    option.font.setBold(isTrack && GetItemLook(GetItemText(item)) == LookState::Running);
    if (isTrack) CTreeCtrlX::AdjustItemStyle(option);
    // Comes after the base class has styled the item, so that orange replaces the colour set
    // there.
    if (const CTrackRecord* record = RecordOf(item); record && record->HasUnstoredTest()) {
        option.palette.setColor(QPalette::Text, kUnstoredColor);
    }
}
