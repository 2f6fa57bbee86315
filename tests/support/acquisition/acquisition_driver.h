#pragma once

#include <string>
#include <vector>

#include "acquisition/track_tree.h"
#include "support/ui/ui_test.h"

/// Works the acquisition page with the mouse, as a user does. The page must be the one shown.
/// Channels are given by name, as in the menus: "通道1".
class AcquisitionDriver {
public:
    /// `window` is any window that holds the page.
    AcquisitionDriver(UiTest& test, QWidget& window)
        : m_test(test), m_page(Find(window, "acquisitionPage")) {}

    QWidget& Page() const { return m_page; }
    TrackTree& Tree() const { return Find<TrackTree>(m_page, "trackTree"); }
    std::string LabelText(const char* name) const;

    void Select(const std::string& item);
    /// Chooses from an item's context menu, or from the menu of a tool button.
    void ChooseOnItem(const std::string& item, const std::string& command);
    void ChooseOnButton(const char* button, const std::string& command);
    /// Opens and dismisses such a menu; the texts are those of `ScriptedChoosers::TakeMenu`.
    std::vector<std::string> MenuOfItem(const std::string& item);
    std::vector<std::string> MenuOfButton(const char* button);

    /// Adds an event to an animal such as "A-动物 1" and returns its name, which without `name`
    /// is the proposed one.
    std::string AddTrack(const std::string& animal, const std::string& name = {});
    void Play() { Click(Find(m_page, "playButton")); }
    void StopPlay() { Click(Find(m_page, "stopPlayButton")); }
    void StartTest(const std::string& track, const std::string& channel);
    /// These two leave their question among the test's notices.
    void StopTest(const std::string& channel) { ChooseOnButton("stopAnalysisButton", channel); }
    void DeleteTrack(const std::string& track) { ChooseOnItem(track, "删除轨迹"); }
    /// Opens the replay dialog for `script` to work, and closes it afterwards.
    void Replay(const std::string& track, const ScriptedDialogs::Script& script);

private:
    void RightClickItem(const std::string& item);

    UiTest& m_test;
    QWidget& m_page;
};
