/*
 * Brings an experiment to the point where tests can run, and changes its settings along the way.
 * Prepare finds the first thing missing, in the order experiment, name, platform, animals,
 * channels and test length, and tries to supply it through the user interface. Nothing is assumed
 * to have worked: the next call looks at the model again. Tests that end without samples are
 * counted against the platform, and too many in a row make the walk leave it for a new one.
 */
#include <QComboBox>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTreeWidget>

#include "base/text.h"
#include "model/animal_groups.h"
#include "model/experiment_flags.h"
#include "model/platform.h"
#include "store/experiment_info.h"
#include "store/platform_manager.h"
#include "video/video_display_window.h"
#include "walk.h"

namespace {

// Shared by the check in Prepare and the values of SetTestLength. If the latter could exceed the
// former, Prepare might set the length again and again.
constexpr int kLongestWantedTest = 5;
constexpr int kMostGroups = 4;
// Three empty tests are tolerated, and the fourth spoils the platform.
constexpr int kMostEmptyTestsInARow = 3;

bool HasAnimals() {
    return std::ranges::any_of(g_pAnimalGroups->GetGroups(),
                               [](const AnimalGroup& group) { return group.animalCount > 0; });
}

// Searches direct children alone and returns the first match. A null item gives null, so lookups
// can be nested without a check between them.
QTreeWidgetItem* ChildOf(const QTreeWidgetItem* item, const QString& text) {
    for (int i = 0; item && i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == text) return item->child(i);
    }
    return nullptr;
}

}  // namespace

// True means that something was tried, not that it succeeded. The order of the branches matters,
// since the later ones use the experiment and platform that the earlier ones have tested.
bool Walk::Prepare() {
    if (!g_pExperiment) {
        BeginExperiment();
    } else if (g_pExperiment->GetName().empty()) {
        GoTo(kDesignPage);
        Fill(m_app.Frame(), "experimentNameEdit", NewName("实验"));
    } else if (!g_pPlatform) {
        GetPlatform();
    } else if (IsPlatformSpoilt()) {
        Exit();
    } else if (!HasAnimals()) {
        AddGroup();
    } else if (g_pPlatform->GetChannelCount() == 0) {
        for (int left = m_dice.Between(1, 4); left > 0; --left) AddChannel();
        // If no attempt gave a channel, the experiment is given up instead of being tried forever.
        if (g_pPlatform->GetChannelCount() == 0) Exit();
    } else if (g_pPlatform->EndDelay > kLongestWantedTest || g_pPlatform->StartDelay > 1) {
        SetTestLength();
    } else {
        return false;
    }
    return true;
}

// Asking also updates the state: a new test with samples moves the base line up to the present
// count of empty tests. From a base line of 2, a count of 5 is still accepted and 6 is not.
bool Walk::IsPlatformSpoilt() {
    const int withSamples = Count("tests ended with samples");
    if (std::exchange(m_testsWithSamples, withSamples) != withSamples) {
        m_emptyTests = Count("tests ended empty");
    }
    return Count("tests ended empty") - m_emptyTests > kMostEmptyTestsInARow;
}

void Walk::BeginExperiment() {
    const auto files = UserFiles(".korvintal");
    // A spoilt platform calls for a new experiment, because an opened one cannot get another
    // platform.
    if (files.empty() || IsPlatformSpoilt() || m_dice.Percent(45)) return Command("newCommand", {});
    Command("openCommand", {.file = m_dice.Pick(files)});
    // The file may have been refused or the dialog cancelled, so success is read from the model.
    if (g_pExperiment) ++m_tally["experiments opened"];
}

void Walk::AddGroup() {
    const int row = m_dice.Between(1, kMostGroups);
    // The fixed name makes groups with equal names turn up.
    FillCell(row, 1, m_dice.Percent(30) ? "A" : NewName("组"));
    FillCell(row, 2, std::to_string(m_dice.Between(1, 4)));
}

void Walk::EditGroup() {
    const int row = m_dice.Between(1, kMostGroups);
    // Column 0 is left out.
    const int column = m_dice.Between(1, m_app.GroupGrid().GetColumnCount() - 1);
    FillCell(row, column, m_dice.OddText());
}

void Walk::FillCell(int row, int column, const std::string& text) {
    GoTo(kDesignPage);
    CGridCtrl& grid = m_app.GroupGrid();
    if (!grid.isVisible()) return;
    Step(Format("fill cell %d,%d: ", row, column) + text, [&] {
        ClickCell(grid, row, column);
        // Without F2 the text goes to the grid itself, which tries the other way to begin an edit.
        if (m_dice.Percent(80)) PressKey(grid, Qt::Key_F2);
        // Outside an edit, Ctrl+A would go to the grid instead of to the text of a cell.
        if (grid.IsEditing()) PressKey(grid, Qt::Key_A, Qt::ControlModifier);
        Enter(grid, text);
        // One time in five the edit is left open for the next step to run into.
        if (m_dice.Percent(80)) PressKey(grid, Qt::Key_Return);
    });
}

void Walk::GetPlatform() {
    // Such an experiment has lost its platform, and can get no other.
    if (g_nExperimentMode == ExperimentMode::Opened) return Exit();
    GoTo(kPlatformPage);
    const int stored = static_cast<int>(g_pPlatformManager->GetNames().size());
    if (stored == 0 || IsPlatformSpoilt() || m_dice.Percent(55)) {
        // Empty tests of the old platform must not count against the new one.
        m_emptyTests = Count("tests ended empty");
        Press(m_app.Frame(), "newPlatformButton", {.dialog = Filling("nameEdit", NewName("平台"))});
        if (m_dice.Percent(40)) ChooseSource();
        return;
    }
    // Captures the local count by reference, so it may run only while this method has not
    // returned. The count is above zero here, as Below needs.
    const auto chooseAny = [&](QDialog& dialog) {
        Choose(dialog, "platformList", m_dice.Below(stored), {});
        Press(dialog, "okButton");
    };
    Press(m_app.Frame(), "loadPlatformButton", {.dialog = chooseAny});
    if (m_dice.Percent(15)) DeletePlatform();
}

// An empty text gives the root. Null if the tree has no such setting.
QTreeWidgetItem* Walk::Setting(const std::string& text) {
    GoTo(kPlatformPage);
    QTreeWidgetItem* root = Find<QTreeWidget>(m_app.Frame(), "settingsTree").topLevelItem(0);
    return text.empty() ? root : ChildOf(root, ToQString(text));
}

void Walk::AddChannel() {
    // The count of channels is also the zero-based index of the next one: with one channel
    // present, index 1 leads to channel 2 and the second cylinder. Past the last cylinder it
    // starts again at 0.
    const int index = g_pPlatform->GetChannelCount() % std::ssize(Footage::kCylinders);
    QTreeWidgetItem* channel = ChildOf(Setting("视频通道"), ToQString(ChannelNameOf(index + 1)));
    Select(channel);
    Press(m_app.Frame(), "channelSwitch");
    Select(ChildOf(channel, kOutlineName));
    auto& video = *m_app.Page(kPlatformPage).findChild<CMyVideoDisplayWindow*>();
    // The drag takes hold of the contour at the first cylinder, so the first channel needs none.
    if (index == 0 || !video.isVisible()) return;
    Step("drag the contour to cylinder " + std::to_string(index + 1),
         [&] { DragWhileShown(video, Footage::kCylinders[0], Footage::kCylinders[index]); });
}

void Walk::DragShape() {
    // An early errand can come here before there is a channel to pick.
    if (g_pPlatform->GetChannelCount() == 0) return;
    const CChannel& channel = *m_dice.Pick(g_pPlatform->GetChannels());
    const Rect contour = channel.GetOutline()->GetFrame();
    const int middle = (contour.left + contour.right) / 2;
    const CRuler& ruler = *channel.GetRuler();
    // Where to take hold of each of the channel's items, in their order in the tree.
    const QPoint grips[] = {{m_dice.OneOf({contour.left, middle, contour.right}), contour.bottom},
                            {middle, channel.WaterSurfaceLine},
                            {middle, channel.StruggleUpLine},
                            {middle, channel.StruggleDownLine},
                            {m_dice.OneOf({ruler.x1, ruler.x2}), ruler.y}};
    // The same index picks the grip and the tree item, so the two orders have to agree.
    const int index = m_dice.Below(std::ssize(grips));
    Select(ChildOf(Setting("视频通道"), ToQString(channel.GetName()))->child(index));
    QWidget& video = *m_app.Page(kPlatformPage).findChild<CMyVideoDisplayWindow*>();
    if (!video.isVisible()) return;
    const int reach = m_dice.Percent(70) ? 20 : 700;
    // With a reach of 20 the offsets run from -20 to 19. For half of the drags PointIn keeps to
    // the upper third, which gives -20 to -7 and so a pull upwards.
    const QPoint to = grips[index] + PointIn({-reach, -reach, 2 * reach, 2 * reach});
    Step(Format("drag the shape to %d,%d", to.x(), to.y()),
         [&] { DragWhileShown(video, grips[index], to, [this] { Hesitate(); }); });
}

void Walk::ChooseSource() {
    Select(Setting("视频源"));
    Purpose purpose;
    // Otherwise the file dialog gets any file, perhaps a wrong one.
    if (m_dice.Percent(80)) purpose.file = m_footage.Video();
    // The one camera comes first, then the file.
    Choose(m_app.Frame(), "sourceList", m_dice.Below(2), purpose);
}

void Walk::SetTestLength() {
    Select(Setting("测试参数"));
    Fill(m_app.Frame(), "endDelayEdit", std::to_string(m_dice.Between(1, kLongestWantedTest)));
    Fill(m_app.Frame(), "startDelayEdit", m_dice.Percent(80) ? "0" : "1");
}

void Walk::AddListItem() {
    const auto fillIn = [&](QDialog& dialog) {
        Fill(dialog, "startEdit", m_dice.Percent(70) ? "1" : m_dice.OddText());
        // Comes last, because it also presses OK.
        Filling("nameEdit", NewName("项"))(dialog);
    };
    QTreeWidgetItem* item = Setting(m_dice.OneOf({"数据分析", "动物属性"}));
    // The menu of a list adds to it, and that of an item deletes the item.
    if (item && item->childCount() > m_dice.Below(4)) item = item->child(0);
    ChooseOn(item, {.dialog = fillIn});
}

void Walk::TamperWithSetting() {
    QTreeWidgetItem* root = Setting();
    if (!root) return;
    auto items = ItemsOf(*root->treeWidget());
    std::erase_if(items, [&](const QTreeWidgetItem* item) {
        // Of the channel items without children about one in ten stays in the choice.
        return item->text(0).startsWith("通道") && item->childCount() == 0 && m_dice.Percent(90);
    });
    Select(m_dice.Pick(items));
    for (QWidget* page :
         m_app.Page(kPlatformPage)
             .findChildren<QWidget*>(QRegularExpression("Page$"), Qt::FindDirectChildrenOnly)) {
        // Returns after the first visible page, since blind steps may change the widgets that the
        // loop still holds.
        if (page->isVisible()) return BlindSteps(*page, 6);
    }
}

void Walk::SavePlatform() {
    GoTo(kPlatformPage);
    Press(m_app.Frame(), "savePlatformButton");
}

void Walk::SavePlatformAs() {
    // The menu is that of the root item.
    ChooseOn(Setting(), {.dialog = Filling("nameEdit", NewName("平台"))});
}

void Walk::DeletePlatform() {
    GoTo(kPlatformPage);
    Press(m_app.Frame(), "deletePlatformButton");
}
