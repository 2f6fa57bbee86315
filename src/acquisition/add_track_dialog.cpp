/*
 * Shows a form with one field that starts with the proposed name, and closes on OK only when the
 * name is neither blank nor taken.
 */
#include "acquisition/add_track_dialog.h"

#include <QLabel>

#include "base/notices.h"
#include "store/track_manager.h"
#include "window/convert.h"

namespace {
constexpr char kTitle[] = "添加新轨迹";
}

CAddTrackDlg::CAddTrackDlg(const std::string& proposedName, QWidget* parent)
    : FormDialog(kTitle, "track", parent), m_name(new QLineEdit(ToQString(proposedName))) {
    m_name->setObjectName("trackNameEdit");
    // With the proposal selected, the first key typed replaces it.
    m_name->selectAll();
    auto* hint =
        new QLabel("轨迹名称按照\"分组-动物序号-轨迹序号\"的格式命名, 如\"对照组-动物1-1\"");
    hint->setObjectName("namingHint");
    Form().addRow("轨迹名称", m_name);
    Form().addRow(hint);
}

std::string CAddTrackDlg::GetTrackName() const {
    return ToStdString(m_name->text());
}

void CAddTrackDlg::accept() {
    const std::string name = GetTrackName();
    // A name made of spaces alone counts as empty.
    if (m_name->text().trimmed().isEmpty()) {
        ShowWarning("轨迹名称不能为空", kTitle);
    } else if (g_pTrackManager->FindRecord(name)) {
        ShowWarning("轨迹名称不能重复:轨迹" + name + "已经存在!", kTitle);
    } else {
        // The only way to a successful close; after a warning the form stays open with its text.
        FormDialog::accept();
    }
}
