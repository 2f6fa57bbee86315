#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>

class QWidget;

// File dialogs and pop-up menus. Modal dialogs need nothing here: they run with `QDialog::exec`.

struct FileRequest {
    enum class Purpose { Open, Save };

    /// Saving asks before a file is overwritten; opening also takes the name of a missing file.
    Purpose purpose = Purpose::Open;
    std::string title = {};
    /// A description with its pattern: "avi file(*.avi)".
    std::string filter = {};
    /// Without the dot; added to a name typed without an extension.
    std::string defaultExtension = {};
    std::filesystem::path folder = {};
    std::string proposedName = {};

    bool operator==(const FileRequest&) const = default;
};

/// The chosen path, or nothing when the user cancels.
std::optional<std::filesystem::path> ChooseFile(QWidget* parent, const FileRequest& request);

struct MenuItem {
    std::string text;
    std::function<void()> command;
    bool enabled = true;
};

/// Shows a menu at a point of the screen and, once it has closed, runs the chosen item's command.
void ShowPopupMenu(QWidget* parent, QPoint screenPos, const std::vector<MenuItem>& items);

/// Puts file dialogs and menus before the user. Tests install one that answers for them.
class Chooser {
public:
    virtual ~Chooser() = default;

    virtual std::optional<std::filesystem::path> PickFile(QWidget* parent,
                                                          const FileRequest& request) = 0;
    virtual std::optional<std::size_t> PickItem(QWidget* parent, QPoint screenPos,
                                                const std::vector<MenuItem>& items) = 0;
};

/// Puts another chooser in place (null: the real one) and returns the one that it replaces.
Chooser* InstallChooser(Chooser* chooser);
