#include "window/choosers.h"

#include <utility>

#include <QFileDialog>
#include <QMenu>

#include "window/convert.h"

namespace {

class ScreenChooser final : public Chooser {
public:
    std::optional<std::filesystem::path> PickFile(QWidget* parent,
                                                  const FileRequest& request) override {
        QFileDialog dialog(parent, ToQString(request.title));
        // The desktop's own dialog would follow the desktop's language and theme.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const bool save = request.purpose == FileRequest::Purpose::Save;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setNameFilter(ToQString(request.filter));
        dialog.setDefaultSuffix(ToQString(request.defaultExtension));
        if (!request.folder.empty()) dialog.setDirectory(QDir(request.folder));
        dialog.selectFile(ToQString(request.proposedName));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return QFileInfo(dialog.selectedFiles().value(0)).filesystemFilePath();
    }

    std::optional<std::size_t> PickItem(QWidget* parent, QPoint screenPos,
                                        const std::vector<MenuItem>& items) override {
        QMenu menu(parent);
        for (const MenuItem& item : items) {
            menu.addAction(ToQString(item.text).replace('&', "&&"))->setEnabled(item.enabled);
        }
        QAction* chosen = menu.exec(screenPos);
        if (!chosen) return std::nullopt;
        return menu.actions().indexOf(chosen);
    }
};

Chooser* s_installed = nullptr;

Chooser& TheChooser() {
    static ScreenChooser screen;
    return s_installed ? *s_installed : screen;
}

}  // namespace

Chooser* InstallChooser(Chooser* chooser) {
    return std::exchange(s_installed, chooser);
}

std::optional<std::filesystem::path> ChooseFile(QWidget* parent, const FileRequest& request) {
    return TheChooser().PickFile(parent, request);
}

void ShowPopupMenu(QWidget* parent, QPoint screenPos, const std::vector<MenuItem>& items) {
    if (items.empty()) return;
    if (const auto chosen = TheChooser().PickItem(parent, screenPos, items)) {
        items[*chosen].command();
    }
}
