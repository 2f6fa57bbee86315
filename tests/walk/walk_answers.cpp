/*
 * Answers whatever opens while a step of the walk is under way: notices, message boxes, menus,
 * file dialogs, other dialogs and pop-ups. The current purpose, if there is one, says which menu
 * entry, file or dialog script the step needs, and the dice decide how often it gets that. Choices
 * that could lose or replace data are reported to the oracle, so that it can tell a permitted loss
 * from a real one. A dialog is watched first, then worked by script or blindly, then left.
 */
#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "base/paths.h"
#include "walk.h"

namespace fs = std::filesystem;

namespace {

/// How often a step with a purpose gets the answer that it needs.
constexpr int kResolvePercent = 92;
// Bounds the loop in Leave, so that a dialog which refuses to close cannot hold the walk forever.
constexpr int kMostTriesToLeave = 5;

}  // namespace

// Three calls in four return at once. The others mostly wait up to 300 ms, and about one in seven
// of them may wait up to 2500 ms.
void Walk::Hesitate() {
    if (!m_dice.Percent(25)) return;
    const int ms = m_dice.Between(1, m_dice.Percent(15) ? 2500 : 300);
    Note("hesitate " + std::to_string(ms) + " ms");
    ++m_tally["waits under a box or menu"];
    PassTime(ms);
}

// The real box takes the focus and runs an event loop, as it does for a user.
bool Walk::Present(const Notice& notice) {
    Note("box: " + notice.text);
    ++m_tally["boxes"];
    const bool yes = m_boxes.Present(notice);
    if (notice.kind == NoticeKind::Question) Note(yes ? "yes" : "no");
    // The oracle hears the notice together with its answer, so this has to follow the box.
    m_oracle.Hear(notice, yes);
    return yes;
}

// Escape stands for the refusal. A box without a visible yes button is accepted by its OK button.
void Walk::AnswerBox(QDialog& box) {
    Hesitate();
    if (!m_dice.Percent(m_purpose ? kResolvePercent : 50)) return PressKey(box, Qt::Key_Escape);
    Click(Find(box, Shown(box, "yesButton") ? "yesButton" : "okButton"));
}

// Returns an index into items, or nothing to dismiss the menu. Without a wanted text any enabled
// entry fits; a wanted entry that is disabled or absent dismisses the menu.
std::optional<std::size_t> Walk::PickItem(QWidget*, QPoint, const std::vector<MenuItem>& items) {
    ++m_tally["menus"];
    Hesitate();
    const std::string wanted = m_purpose ? m_purpose->menuItem : "";
    std::vector<std::size_t> fitting;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].enabled && (wanted.empty() || items[i].text == wanted)) fitting.push_back(i);
    }
    if (fitting.empty() || !m_dice.Percent(kResolvePercent)) return std::nullopt;
    const std::size_t chosen = m_dice.Pick(fitting);
    Note("menu: " + items[chosen].text);
    return chosen;
}

std::optional<fs::path> Walk::PickFile(QWidget*, const FileRequest& request) {
    ++m_tally["file dialogs"];
    Hesitate();
    if (!m_dice.Percent(m_purpose ? kResolvePercent : 70)) {
        Note("file dialog cancelled");
        // A cancelled dialog may have been the one that would have saved the work.
        m_oracle.AllowLeavingUnsaved();
        return std::nullopt;
    }
    const bool saving = request.purpose == FileRequest::Purpose::Save;
    // The file of the purpose goes before any random choice.
    const fs::path path = m_purpose && m_purpose->file ? *m_purpose->file
                          : saving                     ? AnyFileToSave(request)
                                                       : AnyFileToOpen();
    Note("file: " + path.filename().string());
    if (saving) m_oracle.AllowOverwriting(path);
    return path;
}

// The extension includes its dot, and an empty one takes every entry, directories too. Sorting is
// needed because the order of a directory iterator is unspecified, and the same seed should pick
// the same file.
std::vector<fs::path> Walk::UserFiles(const std::string& extension) const {
    std::vector<fs::path> files;
    for (const fs::path& file : fs::recursive_directory_iterator(g_strUserDir)) {
        if (extension.empty() || file.extension() == extension) files.push_back(file);
    }
    std::ranges::sort(files);
    return files;
}

fs::path Walk::AnyFileToOpen() {
    if (m_dice.Percent(20)) return m_footage.Video();
    return m_dice.Pick(m_dice.Percent(50) ? m_footage.WrongFiles() : UserFiles({}));
}

fs::path Walk::AnyFileToSave(const FileRequest& request) {
    const std::string extension = '.' + request.defaultExtension;
    const std::vector<fs::path> existing = UserFiles(extension);
    switch (m_dice.Below(12)) {
        case 0: return g_strUserDir / "missing" / ("file" + extension);
        case 1: return g_strUserDir / "Video";
        case 2: return g_strUserDir / ("temp" + extension);
        case 3: return g_strUserDir / (ToFileName(m_dice.OddText()) + extension);
        // With nothing to overwrite, this case drops out of the switch to the ordinary name below,
        // as 5 to 11 do.
        case 4:
            if (!existing.empty()) return m_dice.Pick(existing);
    }
    const bool proposed = !request.proposedName.empty();
    // A proposed name is taken as it stands. The extension is added to the step number alone, so
    // step 37 with "csv" gives "37.csv".
    return g_strUserDir / (proposed ? request.proposedName : std::to_string(m_steps) + extension);
}

void Walk::WorkDialog(QDialog& dialog) {
    if (qobject_cast<QMessageBox*>(&dialog)) return AnswerBox(dialog);
    Note("dialog: " + ToStdString(dialog.windowTitle()));
    ++m_tally["dialogs"];
    WatchForRequests(dialog);
    // Taking the script out of the purpose keeps a second dialog of the same step, or one opened
    // by the script itself, from running it again.
    const Script script = m_purpose ? std::exchange(m_purpose->dialog, {}) : Script();
    if (!script || m_dice.Percent(10)) BlindSteps(dialog, 12);
    Hesitate();
    // The blind steps may already have closed the dialog.
    if (script && dialog.isVisible()) script(dialog);
    Leave(dialog);
}

// By signal, since a blind click or key may make the request as well.
void Walk::WatchForRequests(QDialog& dialog) {
    if (dialog.windowTitle() == "平台另存为") {
        connect(&dialog, &QDialog::accepted, this, [this] { m_oracle.AllowSaveAs(); });
    }
    if (const auto* button = dialog.findChild<QAbstractButton*>("startTestButton")) {
        // Read now and captured by value, so the click reports the name that the dialog opened
        // with.
        const std::string track = ToStdString(Find<QLabel>(dialog, "trackNameLabel").text());
        connect(button, &QAbstractButton::clicked, this,
                [this, track] { m_oracle.AllowRetest(track); });
    }
}

void Walk::Leave(QDialog& dialog) {
    if (m_dice.Percent(60)) Press(dialog, "okButton");
    // A playing dialog takes two rounds: the first close is refused and the stop button pressed,
    // then the second close works.
    for (int tries = 0; dialog.isVisible() && tries < kMostTriesToLeave; ++tries) {
        Step("close the dialog", [&] { dialog.close(); });
        // The replay dialog stays while it plays.
        Press(dialog, "stopButton");
    }
}

// Those of the menu bar, of drop-down lists and of edits, which run no event loop of their own.
void Walk::WorkPopups() {
    while (const QPointer<QWidget> popup = QApplication::activePopupWidget()) {
        Hesitate();
        // The last key is Enter: 2 gives Down, Down, Enter. The pointer is tested before every
        // key, since a key may close or delete the pop-up.
        for (int downs = m_dice.Below(5); popup && popup->isVisible() && downs >= 0; --downs) {
            QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup.data();
            Note(downs > 0 ? "pop-up: down" : "pop-up: enter");
            QTest::keyClick(target, downs > 0 ? Qt::Key_Down : Qt::Key_Return);
        }
        // Without this a pop-up that survived Enter would stay the active one, and the outer loop
        // would go on with it.
        if (popup) popup->close();
        Settle();
    }
}
