#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "window/choosers.h"

/// Answers file dialogs and pop-up menus while it lives. An answer left unused fails the test.
class ScriptedChoosers : public Chooser {
public:
    ScriptedChoosers() : m_previous(InstallChooser(this)) {}
    ~ScriptedChoosers() override;
    ScriptedChoosers(const ScriptedChoosers&) = delete;
    ScriptedChoosers& operator=(const ScriptedChoosers&) = delete;

    /// Queues the answer to a file dialog; `std::nullopt` cancels. One without an answer fails.
    void AnswerFile(std::optional<std::filesystem::path> path) { m_files.push_back(path); }
    const FileRequest& LastFileRequest() const { return m_lastFileRequest; }

    /// Queues the item to choose from a menu; it must be there and enabled. A menu without an
    /// answer is dismissed.
    void AnswerMenu(std::string text) { m_items.push_back(text); }
    /// The texts of the menu last shown, a greyed one in brackets: {"添加", "[删除]"}. Empty when
    /// none was shown since the last call.
    std::vector<std::string> TakeMenu();

    std::optional<std::filesystem::path> PickFile(QWidget*, const FileRequest& request) override;
    std::optional<std::size_t> PickItem(QWidget*, QPoint,
                                        const std::vector<MenuItem>& items) override;

    /// Runs while a menu is up, for what happens before the person chooses.
    std::function<void()> whileMenuShown;

private:
    Chooser* m_previous;
    std::deque<std::optional<std::filesystem::path>> m_files;
    std::deque<std::string> m_items;
    FileRequest m_lastFileRequest;
    std::vector<std::string> m_lastMenu;
};
