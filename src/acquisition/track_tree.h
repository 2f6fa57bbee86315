#pragma once

#include <string>

#include "controls/look_tree.h"
#include "model/animal_groups.h"
#include "model/track_record.h"

/// The current experiment with its groups, their animals and each animal's track events.
class TrackTree : public CTreeCtrlX {
public:
    enum Level { kExperimentLevel, kGroupLevel, kAnimalLevel, kTrackLevel };
    enum class EmptyGroups { Omitted, Listed };

    explicit TrackTree(QWidget* parent);

    /// Inserts the root when there is none yet.
    void SetRootName(const std::string& name);
    /// Makes all items anew, expanded, and selects the root.
    void Rebuild(EmptyGroups emptyGroups);

    void AddTrack(const CTrackRecord& record);
    /// Shows whether the event is untested, running or tested. A test that the database does not
    /// have yet is drawn orange instead of green.
    void UpdateLook(const CTrackRecord& record);

    /// Null for an item that is no track event.
    static CTrackRecord* RecordOf(const QTreeWidgetItem* item);
    CTrackRecord* GetSelectedRecord() const { return RecordOf(selectedItems().value(0)); }

protected:
    void AdjustItemStyle(QStyleOptionViewItem& option) const override;

private:
    void InsertGroup(const AnimalGroup& group);
    void InsertTrack(QTreeWidgetItem* animal, const CTrackRecord& record);

    QIcon m_icon;
    std::string m_rootName;
};
