/*
 * Turns the steps of a user on the acquisition page into mouse events on widgets found by name.
 * Menus and dialogs are answered by scripts from the `UiTest`, which have to be registered before
 * the click that opens them. The track tree is the starting point for adding, selecting and
 * replaying tracks.
 */
#include "support/acquisition/acquisition_driver.h"

#include <QLabel>
#include <QLineEdit>

std::string AcquisitionDriver::LabelText(const char* name) const {
    return ToStdString(Find<QLabel>(m_page, name).text());
}

void AcquisitionDriver::Select(const std::string& item) {
    QTreeWidgetItem& found = FindItem(Tree(), item);
    // A click on the selected item would start editing its label.
    if (!found.isSelected()) Click(Tree(), PointOf(found));
}

void AcquisitionDriver::RightClickItem(const std::string& item) {
    RightClick(Tree(), PointOf(FindItem(Tree(), item)));
}

void AcquisitionDriver::ChooseOnItem(const std::string& item, const std::string& command) {
    m_test.choosers.AnswerMenu(command);
    RightClickItem(item);
}

void AcquisitionDriver::ChooseOnButton(const char* button, const std::string& command) {
    m_test.choosers.AnswerMenu(command);
    Click(Find(m_page, button));
}

std::vector<std::string> AcquisitionDriver::MenuOfItem(const std::string& item) {
    // Drops a menu recorded earlier, so that the texts returned are those of the menu opened here.
    m_test.choosers.TakeMenu();
    RightClickItem(item);
    return m_test.choosers.TakeMenu();
}

std::vector<std::string> AcquisitionDriver::MenuOfButton(const char* button) {
    m_test.choosers.TakeMenu();
    Click(Find(m_page, button));
    return m_test.choosers.TakeMenu();
}

std::string AcquisitionDriver::AddTrack(const std::string& animal, const std::string& name) {
    std::string entered;
    // The script runs inside `ChooseOnItem` below and fills `entered` by reference. It reads the
    // field before the click on OK, so a proposed name is returned as well as a typed one.
    m_test.dialogs.Expect([&](QDialog& dialog) {
        auto& edit = Find<QLineEdit>(dialog, "trackNameEdit");
        if (!name.empty()) Retype(edit, name);
        entered = ToStdString(edit.text());
        Click(Find(dialog, "okButton"));
    });
    ChooseOnItem(animal, "添加新轨迹");
    return entered;
}

void AcquisitionDriver::StartTest(const std::string& track, const std::string& channel) {
    Select(track);
    // The button acts on the selected track, hence the selection first.
    ChooseOnButton("startAnalysisButton", channel);
}

void AcquisitionDriver::Replay(const std::string& track, const ScriptedDialogs::Script& script) {
    m_test.dialogs.Expect([&](QDialog& dialog) {
        script(dialog);
        Click(Find(dialog, "closeButton"));
    });
    ChooseOnItem(track, "回放轨迹/播放录像");
}
