/*
 * Serves file and menu requests from two queues that a test fills beforehand. Each request is
 * recorded before it takes the front answer of its queue, so that the test can look at what was
 * asked. The destructor puts the previous chooser back and then reports the answers left over.
 */
#include "support/ui/scripted_choosers.h"

#include <utility>

#include <gtest/gtest.h>

ScriptedChoosers::~ScriptedChoosers() {
    InstallChooser(m_previous);
    EXPECT_TRUE(m_files.empty()) << "an expected file dialog was never shown";
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty queue.
    EXPECT_TRUE(m_items.empty()) << "no menu was shown to choose " << m_items.front();
}

std::vector<std::string> ScriptedChoosers::TakeMenu() {
    return std::exchange(m_lastMenu, {});
}

std::optional<std::filesystem::path> ScriptedChoosers::PickFile(QWidget*,
                                                                const FileRequest& request) {
    m_lastFileRequest = request;
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title;
        return std::nullopt;
    }
    const auto path = m_files.front();
    m_files.pop_front();
    return path;
}

std::optional<std::size_t> ScriptedChoosers::PickItem(QWidget*, QPoint,
                                                      const std::vector<MenuItem>& items) {
    m_lastMenu.clear();
    for (const MenuItem& item : items) {
        m_lastMenu.push_back(item.enabled ? item.text : '[' + item.text + ']');
    }
    // The answer is taken after this call, so the callback may still queue one for this very menu.
    if (whileMenuShown) whileMenuShown();
    if (m_items.empty()) return std::nullopt;
    const std::string wanted = m_items.front();
    m_items.pop_front();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].enabled && items[i].text == wanted) return i;
    }
    ADD_FAILURE() << "the menu has no enabled item " << wanted;
    return std::nullopt;
}
