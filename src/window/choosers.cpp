/*
 * Asks the user for a file or a menu item through a replaceable `Chooser`. `ChooseFile` and
 * `ShowPopupMenu` go to the installed chooser, or to the built-in `ScreenChooser` when there is
 * none. The built-in one runs Qt's own file dialog, with a proxy model that rewords the details
 * columns, and a `QMenu` whose result is an index into the caller's items.
 */
#include "window/choosers.h"

#include <utility>

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMenu>
#include <QSplitter>
#include <QTreeView>

#include "window/convert.h"

namespace {

constexpr QSize kFileDialogSize(780, 460);
constexpr int kPlacesWidth = 130;

// The order is that of the columns of `QFileSystemModel`, and the comparisons below depend on it.
enum FileColumn { kName, kSize, kType, kDate };

/// Qt words a file's size and date in the desktop's language, and its type in English.
class ChineseFileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        // Names, and roles such as icons and alignment, pass through unchanged.
        if (role != Qt::DisplayRole || index.column() < kSize) {
            return QIdentityProxyModel::data(index, role);
        }
        const QFileInfo file =
            static_cast<QFileSystemModel*>(sourceModel())->fileInfo(mapToSource(index));
        if (index.column() == kDate) return file.lastModified().toString("yyyy-MM-dd HH:mm");
        if (index.column() == kType) {
            // "clip.avi" gives "AVI 文件". Without a suffix a leading blank would remain, which
            // `trimmed` removes.
            return file.isDir() ? "文件夹" : (file.suffix().toUpper() + " 文件").trimmed();
        }
        // Sizes are rounded up: 1 byte shows as 1 KB, 1025 bytes as 2 KB, and an empty file as 0
        // KB.
        return file.isDir() ? "" : QString("%1 KB").arg((file.size() + kKilobyte - 1) / kKilobyte);
    }

private:
    static constexpr int kKilobyte = 1024;
};

void ShowDetailsInChinese(QFileDialog& dialog) {
    dialog.setProxyModel(new ChineseFileDetails(&dialog));
    dialog.resize(kFileDialogSize);
    // The child widgets belong to Qt's internal layout, so each is used only if it is found.
    if (auto* splitter = dialog.findChild<QSplitter*>()) {
        splitter->widget(0)->setMinimumWidth(kPlacesWidth);
    }
    if (const auto* details = dialog.findChild<QTreeView*>()) {
        details->header()->setStretchLastSection(false);
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // This must follow the call for all columns, which would otherwise overwrite it. The name
        // column takes the width that the others leave.
        details->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
    }
}

class ScreenChooser final : public Chooser {
public:
    std::optional<std::filesystem::path> PickFile(QWidget* parent,
                                                  const FileRequest& request) override {
        QFileDialog dialog(parent, ToQString(request.title));
        // The desktop's own dialog would follow the desktop's language and theme.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Must come after the option above: the proxy and the child widgets work only in Qt's own
        // dialog.
        ShowDetailsInChinese(dialog);
        const bool save = request.purpose == FileRequest::Purpose::Save;
        // The file mode stays at Qt's default, `AnyFile`, which is why opening accepts a missing
        // name.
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
            // A single ampersand would mark a shortcut key: "Q&A" would lose its sign.
            menu.addAction(ToQString(item.text).replace('&', "&&"))->setEnabled(item.enabled);
        }
        QAction* chosen = menu.exec(screenPos);
        if (!chosen) return std::nullopt;
        // The menu holds one action per item, in the same order, so the position is also the
        // item's index.
        return menu.actions().indexOf(chosen);
    }
};

// Not owned: whoever installs a chooser must keep it alive until it is replaced.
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
        // `PickItem` has returned by now, so the command may open a dialog or another menu.
        items[*chosen].command();
    }
}
