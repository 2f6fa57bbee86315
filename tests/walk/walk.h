#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dice.h"
#include "footage.h"
#include "journal.h"
#include "oracle.h"
#include "support/app/application_test.h"
#include "support/camera/scripted_camera.h"
#include "window/message_boxes.h"

class QTreeWidget;
class QTreeWidgetItem;

/// A person who works the whole application, now with a purpose and now blindly, under the eyes of
/// an `Oracle`. One seed always gives the same walk.
///
/// A step is one thing done: a click, a key, a text, a drag, a command, a wait, or a mishap. The
/// answer to a box, a menu or a file dialog belongs to the step that brought it up.
class Walk : private QObject, private NoticePresenter, private Chooser {
public:
    Walk(ApplicationTest& app, unsigned seed);
    ~Walk() override;

    /// Goes on for at least that many steps more, or until something is wrong.
    void Run(int steps);
    /// Makes the camera and the database work again.
    void EndMishaps();

    /// Neither the oracle nor the test has found anything wrong.
    bool IsSound() const;
    const std::vector<std::string>& Complaints() const { return m_oracle.Complaints(); }
    std::string LastSteps() const { return m_journal.Text(); }
    const Tally& Reached() const { return m_tally; }
    int Count(const std::string& name) const;

private:
    using Script = std::function<void(QDialog&)>;

    /// What a step is meant to get from the menu, the dialog or the file dialog that it opens.
    struct Purpose {
        /// Empty for any item.
        std::string menuItem = {};
        Script dialog = {};
        std::optional<std::filesystem::path> file = {};
    };

    struct Choice {
        int weight;
        void (Walk::*act)();
    };

    // Steps, time, mishaps, and starting the program: walk.cpp.
    void Step(const std::string& text, const std::function<void()>& act,
              std::optional<Purpose> purpose = {});
    void Note(const std::string& text);
    void PassTime(int ms);
    void Wait();
    void Mishap();
    void StartProgram();
    void WorkLogin(QDialog& login);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Boxes, menus, file dialogs and modal dialogs: walk_answers.cpp.
    bool Present(const Notice& notice) override;
    std::optional<std::size_t> PickItem(QWidget*, QPoint, const std::vector<MenuItem>&) override;
    std::optional<std::filesystem::path> PickFile(QWidget*, const FileRequest& request) override;
    std::filesystem::path AnyFileToOpen();
    std::filesystem::path AnyFileToSave(const FileRequest& request);
    std::vector<std::filesystem::path> UserFiles(const std::string& extension) const;
    void Hesitate();
    void WorkDialog(QDialog& dialog);
    void AnswerBox(QDialog& box);
    void WatchForRequests(QDialog& dialog);
    void Leave(QDialog& dialog);
    void WorkPopups();

    // Steps without a purpose, inside a window or a part of one: walk_blind.cpp.
    void BlindStep(QWidget& area);
    void BlindSteps(QWidget& area, int most);
    void BlindMouseStep(QWidget& target, QPoint at);
    void BlindKeyStep(QWidget& window);
    void BlindCommand();
    void Resize();
    QPoint PointIn(const QRect& rect);
    /// Types or pastes into whatever has the focus.
    void Enter(QWidget& window, const std::string& text);

    // What purposeful steps are made of; each passes over what is not on the screen:
    // walk_moves.cpp.
    void Command(const char* name, Purpose purpose);
    void GoTo(PageIndex page);
    void Press(QWidget& area, const char* button, Purpose purpose);
    void Press(QWidget& area, const char* button) { Press(area, button, Purpose{}); }
    void Fill(QWidget& area, const char* edit, const std::string& text);
    /// Fills in one edit and confirms the dialog.
    Script Filling(const char* edit, std::string text);
    void Choose(QWidget& area, const char* list, int index, Purpose purpose);
    void Select(QTreeWidgetItem* item);
    void ChooseOn(QTreeWidgetItem* item, Purpose purpose);
    /// Mostly the stem with a new number.
    std::string NewName(const std::string& stem);

    // Setting an experiment up: walk_setup.cpp.
    /// Does the next thing that tests still lack. False when there is none.
    bool Prepare();
    /// Test after test has found no animal, as when the contours were dragged away.
    bool IsPlatformSpoilt();
    void BeginExperiment();
    void AddGroup();
    void EditGroup();
    void FillCell(int row, int column, const std::string& text);
    void GetPlatform();
    void AddChannel();
    void DragShape();
    void ChooseSource();
    void SetTestLength();
    void AddListItem();
    void TamperWithSetting();
    void SavePlatform();
    void SavePlatformAs();
    void DeletePlatform();
    /// Shows the platform page and gives an item of its tree: the root, or one at any depth.
    QTreeWidgetItem* Setting(const std::string& text = {});

    // Testing, and what is done with the results: walk_errands.cpp.
    void Errand();
    void Roam();
    void StartTests();
    void StopTest();
    void StopPlay();
    void DeleteTrack();
    void Retest();
    void EditAnimal();
    void Refresh();
    void Export();
    void Save();
    void Exit();
    /// Shows the acquisition page and gives any item that fits; null when none does.
    QTreeWidgetItem* AnyItem(const std::function<bool(QTreeWidgetItem*)>& fits);
    QTreeWidgetItem* AnyAnimal();
    QTreeWidgetItem* AnyTestedTrack();

    ApplicationTest& m_app;
    Dice m_dice;
    Journal m_journal;
    Tally m_tally;
    Oracle m_oracle;
    Timer m_watch{[this] { m_oracle.WatchTests(); }};
    Footage m_footage;
    ScriptedCamera m_camera;
    MessageBoxes m_boxes;
    NoticePresenter* m_previousPresenter;
    Chooser* m_previousChooser;

    int m_steps = 0;
    int m_depth = 0;
    int m_names = 0;
    // The counts of ended tests when one last had samples, or a platform was last made.
    int m_testsWithSamples = 0;
    int m_emptyTests = 0;
    bool m_running = false;
    std::optional<Purpose> m_purpose;

    /// The step at which the camera and the database work again.
    int m_mishapsEnd = 0;
    /// How many devices had been opened when the camera was last unplugged; none of those gives a
    /// picture again.
    std::optional<std::size_t> m_devicesBeforeUnplugging;
    std::string m_failingTable;
    /// Another program that keeps the database from being written.
    std::optional<Connection> m_rival;
};

/// The visible descendant of that name; null when there is none.
QWidget* Shown(const QWidget& area, const char* name);
/// At any depth.
std::vector<QTreeWidgetItem*> ItemsOf(QTreeWidget& tree);
/// Like `Drag`, for a widget that may go on the way.
void DragWhileShown(QWidget& widget, QPoint from, QPoint to,
                    const std::function<void()>& halfWay = {});
