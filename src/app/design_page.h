#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "model/animal_groups.h"
#include "window/messages.h"

class CExperimentInfo;
class CGridCtrl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
struct GridNotifyInfo;

/// The design page: the experiment's name, description and animal groups. Every change is stored
/// in the experiment's row at once.
class CNewExprForm : public QWidget {
public:
    explicit CNewExprForm(QWidget* parent);

    /// Stores what is being typed into a cell, if anything.
    void EndEditing();

    /// Whether a change could not be written when it was made.
    bool HasUnstoredChanges() const { return !m_failedWrites.empty(); }
    /// Tries those writes again. After false the user has been told.
    bool StoreChanges();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    using Write = bool (CExperimentInfo::*)() const;

    // design_page.cpp
    void LayoutControls();
    void OnNameChanged();
    void OnDescriptionChanged();
    void OnExperimentOpened();
    void OnExperimentBegun();
    void LockName();
    bool StoreDesign(Write write);

    // design_page_groups.cpp
    void CreateGroupGrid();
    void SetHeader(int column, const std::string& caption);
    void FitGrid();
    void GrowRows(int rowCount);
    void SetCellTypes(int row);
    void RebuildFieldColumns();
    void AssignGroupIds(const std::vector<AnimalGroup>& groups);
    const AnimalGroup* GroupOfRow(int row) const;
    void ShowGroups();
    void LockGroupName(int row);
    void LockGroupsInUse();
    void OnGridNotify(const GridNotifyInfo& info);
    void OnGridCellEdited(const WM_GRID_CELL_EDITED& message);
    void StoreRow(int row);
    void OnAnimalFieldsChanged();

    QWidget* m_sideStrip;
    QLabel* m_infoTitle;
    QLabel* m_groupTitle;
    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QPlainTextEdit* m_description;
    QWidget* m_separator;
    CGridCtrl* m_grid;

    /// The id of the group that each row edits, from row 1 on.
    std::vector<int> m_groupIds;
    /// What the cell that is being changed held before.
    std::string m_formerText;
    /// The experiment began without a name, which Save insists on, so it may still be given one.
    bool m_namedLate = false;
    std::vector<Write> m_failedWrites;
};
