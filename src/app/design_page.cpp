/*
 * Lets the user name and describe an experiment, and writes each edit to storage as it is made. An
 * edit first goes into the experiment object and then through StoreDesign, which remembers the
 * writes that failed so that StoreChanges can repeat them. Opening an experiment fills the
 * controls from the object, and its beginning locks the name and the groups that already have
 * records. The name also governs the group grid, which stays read-only until a change of name is
 * accepted.
 */
#include "app/design_page.h"

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/notices.h"
#include "controls/grid/grid_ctrl.h"
#include "controls/page_parts.h"
#include "controls/page_tabs.h"
#include "controls/painting.h"
#include "model/experiment_flags.h"
#include "model/platform.h"
#include "store/experiment_info.h"
#include "window/convert.h"
#include "window/look.h"

namespace {

/// Values go by position and experiments share their platform, so a field that a later experiment
/// deleted moves this one's values under other captions.
bool HasValuesOfDeletedFields() {
    if (!g_pPlatform) return false;
    // Only a surplus of values can be noticed. With two fields left, the three values "", "5" and
    // "" count as shifted, but three empty ones do not, as nothing would be shown under a wrong
    // caption.
    const auto isShifted = [](const FieldValues& values) {
        return std::ssize(values) > g_pPlatform->GetAnimalFieldCount() &&
               !std::ranges::all_of(values, &std::string::empty);
    };
    return std::ranges::any_of(g_pAnimalGroups->GetGroups(), isShifted, &AnimalGroup::values) ||
           std::ranges::any_of(g_pAnimalGroups->CollectEditedAnimals(), isShifted,
                               &AnimalEntry::GetFieldValues);
}

}  // namespace

CNewExprForm::CNewExprForm(QWidget* parent)
    : QWidget(parent),
      m_sideStrip(NewSideStrip("designSideStrip", this)),
      m_infoTitle(new TitleLabel("实验信息", "experimentInfoTitle", this)),
      m_groupTitle(new TitleLabel("分组信息", "groupInfoTitle", this)),
      m_nameLabel(new QLabel("实验名称", this)),
      m_name(new QLineEdit(this)),
      m_description(new QPlainTextEdit(this)),
      m_separator(NewSeparator(Qt::Vertical, "designSeparator", this)),
      m_grid(new CGridCtrl(this)) {
    setObjectName("designPage");
    SetBackground(*this, g_brWhite);
    m_nameLabel->setObjectName("experimentNameLabel");
    m_name->setObjectName("experimentNameEdit");
    m_description->setObjectName("descriptionEdit");
    m_description->setTabChangesFocus(true);
    CreateGroupGrid();

    connect(m_name, &QLineEdit::textChanged, this, &CNewExprForm::OnNameChanged);
    connect(m_description, &QPlainTextEdit::textChanged, this, &CNewExprForm::OnDescriptionChanged);
    OnMessage(this, &CNewExprForm::OnGridNotify);
    OnMessage(this, &CNewExprForm::OnGridCellEdited);
    OnMessage<WM_EXPERIMENT_OPENED>(this, &CNewExprForm::OnExperimentOpened);
    OnMessage<WM_EXPERIMENT_BEGUN>(this, &CNewExprForm::OnExperimentBegun);
    OnMessage<WM_ANIMAL_FIELDS_CHANGED>(this, &CNewExprForm::OnAnimalFieldsChanged);
}

void CNewExprForm::EndEditing() {
    m_grid->EndEditing();
}

void CNewExprForm::resizeEvent(QResizeEvent*) {
    LayoutControls();
}

void CNewExprForm::LayoutControls() {
    const int middle = width() / 2;
    // The label begins at 84 and is followed by a gap of 4, so a label 60 wide moves the edits to
    // 148, while one 40 wide leaves them at the minimum of 132.
    const int editsLeft = std::max(132, 84 + m_nameLabel->sizeHint().width() + 4);
    m_sideStrip->setGeometry(RectFromEdges(1, 0, 80, height()));
    m_infoTitle->setGeometry(RectFromEdges(81, 1, middle - 2, 30));
    m_groupTitle->setGeometry(RectFromEdges(middle + 2, 1, width() - 1, 30));
    m_nameLabel->setGeometry(RectFromEdges(84, 50, editsLeft - 2, 75));
    m_name->setGeometry(RectFromEdges(editsLeft, 50, middle - 10, 75));
    m_description->setGeometry(RectFromEdges(editsLeft, 78, middle - 10, height() - 5));
    m_separator->setGeometry(RectFromEdges(middle - 2, 1, middle + 2, height() - 1));
    m_grid->setGeometry(RectFromEdges(middle + 10, 50, width() - 2, height() - 3));
    // Rows and column widths are worked out from the grid's size, so this has to follow the new
    // geometry.
    FitGrid();
}

void CNewExprForm::OnNameChanged() {
    // The flag has to outlast this call: after the first character the stored name is no longer
    // empty, and without the flag the second character would be refused.
    if (g_bExperimentBegun && g_pExperiment->GetName().empty()) m_namedLate = true;
    if (g_bExperimentBegun && !m_namedLate) {
        // Without the blocker, putting the old name back would signal a change and enter this
        // method again.
        const QSignalBlocker quiet(m_name);
        m_name->setText(ToQString(g_pExperiment->GetName()));
        return ShowWarning("实验已经开始,不能修改实验名称", "提示");
    }
    const std::string name = ToStdString(m_name->text());
    // The grid was created read-only; this is where the groups become editable.
    m_grid->SetEditable(true);
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{name});
    // The write takes no argument and saves what the experiment holds, so the new name must be set
    // before it.
    g_pExperiment->SetName(name);
    StoreDesign(&CExperimentInfo::SaveName);
}

void CNewExprForm::OnDescriptionChanged() {
    g_pExperiment->SetDiscription(ToStdString(m_description->toPlainText()));
    StoreDesign(&CExperimentInfo::SaveDiscription);
}

void CNewExprForm::OnExperimentOpened() {
    const std::string name = g_pExperiment->GetName();
    m_name->setText(ToQString(name));
    LockName();
    m_description->setPlainText(ToQString(g_pExperiment->GetDiscription()));
    // The edit signals only when its text differs from before, so the acquisition page is told
    // here whether or not OnNameChanged ran.
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{name});
    // The groups are filled in before the check, so the user sees the values in question when the
    // warning appears.
    ShowGroups();
    if (HasValuesOfDeletedFields()) {
        ShowWarning("平台的动物属性项已被删减,本实验的属性值可能与属性项不再对应,请核对",
                    "打开实验");
    }
}

void CNewExprForm::OnExperimentBegun() {
    LockName();
    LockGroupsInUse();
}

void CNewExprForm::LockName() {
    // Without a name, the experiment could be neither saved nor closed.
    if (!m_name->text().isEmpty()) m_name->setEnabled(false);
}

bool CNewExprForm::StoreDesign(Write write) {
    const bool stored = (*g_pExperiment.*write)();
    // Removing the write before adding it again keeps it in the list at most once, however often
    // it fails, and a success clears an earlier failure.
    std::erase(m_failedWrites, write);
    if (!stored) m_failedWrites.push_back(write);
    return stored;
}

bool CNewExprForm::StoreChanges() {
    // Each success takes the front entry off the list, so the loop ends. The first failure stops
    // it and leaves that write and the remaining ones for another try.
    while (HasUnstoredChanges()) {
        if (!StoreDesign(m_failedWrites.front())) return false;
    }
    return true;
}
