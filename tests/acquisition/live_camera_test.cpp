// The whole application on a live camera, whose frames the platform page grabs for the tests.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableWidget>

#include "page_test.h"
#include "store/platform_manager.h"
#include "support/app/application_test.h"

namespace {

constexpr char kFirst[] = "A-动物 1-1";
constexpr char kSecond[] = "A-动物 2-1";

// Picks the entry in the open list with Return, as a user would. Setting the index on the combo
// box itself would not emit its `activated` signal.
void Choose(QWidget& window, const char* list, int index) {
    auto& combo = Find<QComboBox>(window, list);
    combo.showPopup();
    combo.view()->setCurrentIndex(combo.model()->index(index, 0));
    PressKey(*combo.view(), Qt::Key_Return);
}

// Times of 0, 0.07 and 0.2 give 0.13, so a missed frame shows as a longer gap. With fewer than two
// samples the result is 0, which passes any upper limit, so the tests check the duration too.
float LongestGap(const std::vector<FrameSample>& samples) {
    float longest = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        longest = std::max(longest, samples[i].t - samples[i - 1].t);
    }
    return longest;
}

bool HasGreenText(QWidget& widget) {
    const QImage picture = widget.grab().toImage();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The limits on red and blue rule out white, whose green is 255 as well.
            if (qGreen(pixel) == 255 && qRed(pixel) < 128 && qBlue(pixel) < 128) return true;
        }
    }
    return false;
}

/// An experiment with two track events, on a stored platform that is shown by the second camera.
class LiveCamera : public ApplicationTest {
protected:
    LiveCamera() {
        StartAsNewUser();
        NewExperiment("实验");
        EnterGroup(1, "A", 2);
        // The platform goes into the store and is then loaded through the dialog, so the page gets
        // it in the way a user would load it.
        const auto platform = m_scene.MakePlatform();
        platform->SetName("P");
        platform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
        g_pPlatformManager->SaveNewPlatform(*platform);

        ClickTab(kPlatformPage);
        dialogs.Expect([](QDialog& dialog) {
            Choose(dialog, "platformList", 0);
            Click(Find(dialog, "okButton"));
        });
        Click(Find(Frame(), "loadPlatformButton"));
        ChooseCamera(1);
        ClickTab(kAcquisitionPage);
        user.emplace(*this, Frame());
        user->AddTrack("A-动物 1");
        user->AddTrack("A-动物 2");
    }

    QTreeWidget& Settings() { return Find<QTreeWidget>(Frame(), "settingsTree"); }
    void SelectSetting(const char* item) { Click(Settings(), PointOf(FindItem(Settings(), item))); }

    void ChooseCamera(int index) {
        SelectSetting("视频源");
        Choose(Frame(), "sourceList", index);
    }

    /// The next dialog stays up for a while, and is then left by `leave`.
    void LingerInDialog(const ScriptedDialogs::Script& leave) {
        // `leave` is copied into the script, because the dialog opens after this method has
        // returned.
        dialogs.Expect([this, leave](QDialog& dialog) {
            Advance(300);
            leave(dialog);
        });
    }

private:
    cv::Mat Picture() {
        // The picture follows the clock and not the number of grabs, so time that passes without a
        // grab skips frames. With 15 frames at 15 a second, 1100 ms gives 16 and, after the
        // remainder, picture 1.
        const int number = clock.NowMs() * m_scene.FrameRate() / 1000 % m_scene.FrameCount();
        // Each frame is rendered once and then reused, as the short scene repeats.
        if (m_pictures[number].empty()) m_pictures[number] = m_scene.Frame(number);
        return m_pictures[number];
    }

    Scene m_scene{"sample", 1};
    std::vector<cv::Mat> m_pictures = std::vector<cv::Mat>(m_scene.FrameCount());

protected:
    // Declared after the scene and the pictures that its lambda reads, so it is destroyed before
    // them.
    ScriptedCamera camera{[this] { return Picture(); }, {"甲", "乙"}};
    std::optional<AcquisitionDriver> user;
};

TEST_F(LiveCamera, ATestMissesNoFrameWhateverElseTheUserDoes) {
    user->Play();
    user->StartTest(kFirst, "通道1");
    user->StartTest(kSecond, "通道2");
    const std::int64_t startMs = clock.NowMs();
    // A test that stood still under a box or a menu would show a gap of about 0.3 s, well above
    // the 0.16 allowed at the end.
    notices.whileShown = [this](const Notice&) { Advance(300); };
    choosers.whileMenuShown = [this] { Advance(300); };

    const std::filesystem::path pointerFile = SaveNewExperiment();
    for (const char* command : {"calculatorCommand", "stopwatchCommand", "aboutCommand"}) {
        LingerInDialog(&QDialog::reject);
        RunCommand(command);
    }
    for (const char* page : {"dataPageCommand", "designPageCommand", "platformPageCommand"}) {
        RunCommand(page);
        Advance(300);
    }
    notices.Take();
    // The source cannot be changed during a test. The check of the opened cameras further down
    // confirms that 0 was not opened again after 1.
    ChooseCamera(0);
    EXPECT_THAT(notices.TakeTexts(), ElementsAre(HasSubstr("不能更换视频源")));

    const Rect contour = g_pPlatform->GetChannel(1)->GetOutline()->GetFrame();
    Click(Settings(), PointOf(*FindItem(Settings(), "通道2").child(0)));
    const QPoint inside(contour.left + 20, contour.top + 20);
    // Moves the second channel down by 4 pixels during its test. The new place is checked after
    // the restart.
    Drag(Find(Frame(), "videoWindow"), inside, inside + QPoint(0, 4));
    Advance(300);

    // A box may come up by itself while the "1" of "100" is all that has been typed.
    SelectSetting("测试参数");
    // Both tests are already older than one second, so taking the "1" as the end delay would end
    // them at once.
    Retype(Find(Frame(), "endDelayEdit"), "1");
    LingerInDialog(&QDialog::reject);
    Command("aboutCommand").trigger();
    Show(Frame());
    Type(Find(Frame(), "endDelayEdit"), "00");

    LingerInDialog([](QDialog& dialog) {
        Type(Find(dialog, "nameEdit"), "Q");
        Click(Find(dialog, "okButton"));
    });
    choosers.AnswerMenu("平台另存为");
    RightClick(Settings(), PointOf(FindItem(Settings(), "P")));
    ClickTab(kAcquisitionPage);
    user->StopTest("通道2");
    Advance(300);
    // Channel 2 was stopped 300 ms before this reading, which is why its expected duration below
    // is shorter by 0.3.
    const double seconds = (clock.NowMs() - startMs) / 1000.0;
    user->StopPlay();
    EXPECT_THAT(camera.opened, ElementsAre(0, 1));

    Restart();
    OpenExperiment(pointerFile);
    EXPECT_EQ(g_pPlatform->GetName(), "Q");
    EXPECT_EQ(g_pPlatform->EndDelay, 100);
    EXPECT_EQ(g_pPlatform->GetChannel(1)->GetOutline()->GetFrame().top, contour.top + 4);
    EXPECT_NEAR(ResultOf(kSecond).duration, seconds - 0.3, 0.25);
    EXPECT_LT(LongestGap(ResultOf(kSecond).samples), 0.16);
    const TrackResult result = ResultOf(kFirst);
    EXPECT_NEAR(result.duration, seconds, 0.25);
    EXPECT_LT(LongestGap(result.samples), 0.16);
    // This animal swims all the time, so only a frozen picture shows no activity.
    EXPECT_EQ(std::ranges::count(result.samples, 0.0f, &FrameSample::activity), 0);

    CReelkin recording(AcquisitionTest::Record(kFirst).VideoRecordFileName);
    ASSERT_TRUE(recording.StratCapture());
    int frames = 0;
    while (recording.GrabFrame()) ++frames;
    // The recording must hold about as many frames as the test had time for, so pauses in the
    // picture would show here too.
    EXPECT_NEAR(frames, seconds * recording.GetFrameRate(), 4);
}

TEST_F(LiveCamera, WhatTheDatabaseRefusedIsNotShownAsDoneAndIsStoredBySave) {
    const std::filesystem::path pointerFile = SaveNewExperiment();
    user->Play();
    user->StartTest(kFirst, "通道1");
    Advance(1000);
    // The test's result and the value typed below are both refused, and the tree must not mark the
    // animal in green until the save goes through.
    installation.FailWrites("ExperimentResult");
    user->StopPlay();
    dialogs.Expect([](QDialog& dialog) {
        auto& list = Find<QTableWidget>(dialog, "attributeList");
        DoubleClick(list, list.visualItemRect(list.item(0, 2)).center());
        Type(Find(dialog, "valueEdit"), "25");
        Click(Find(dialog, "okButton"));
    });
    user->ChooseOnItem("A-动物 1", "编辑动物属性");
    user->Select("A");
    EXPECT_FALSE(HasGreenText(user->Tree()));

    installation.AllowWrites("ExperimentResult");
    RunCommand("saveCommand");
    EXPECT_TRUE(HasGreenText(user->Tree()));
    Restart();
    OpenExperiment(pointerFile);
    EXPECT_NEAR(ResultOf(kFirst).duration, 0.9, 0.1);
    EXPECT_EQ(g_pAnimalGroups->FindAnimal("A-动物 1")->GetFieldValue(0), "25");
}

TEST_F(LiveCamera, ACameraThatWasPluggedInAgainUnnoticedWorksWhenChosen) {
    ClickTab(kPlatformPage);
    choosers.AnswerFile("missing.avi");
    // The two cameras have the indices 0 and 1, and 2 opens a video file. That file does not
    // exist.
    ChooseCamera(2);
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("打开视频失败"));
    // The camera goes and comes back between two choices, with no time passing for the page to
    // notice it.
    camera.Unplug();
    camera.PlugIn();
    ChooseCamera(1);

    ClickTab(kAcquisitionPage);
    user->Play();
    user->StartTest(kFirst, "通道1");
    Advance(3000);
    // After three seconds the test would have ended if the newly chosen camera gave no pictures.
    EXPECT_TRUE(AcquisitionTest::Record(kFirst).IsTesting());
}

}  // namespace
