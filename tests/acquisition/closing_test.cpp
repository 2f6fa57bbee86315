// Leaving the whole application in the middle of a test.

#include "analysis/detector_setup.h"
#include "imports/gavrolex/detectors.h"
#include "page_test.h"
#include "support/app/application_test.h"
#include "video/camera_capture.h"

namespace {

using Closing = ApplicationTest;

TEST_F(Closing, EndsAndStoresTheTestsOnceItIsConfirmed) {
    const Scene scene("sample", 1);
    // One frame is rendered beforehand and kept in the lambda, so the camera shows a still
    // picture.
    ScriptedCamera camera([picture = scene.Frame(0)] { return picture; });
    StartAsNewUser();
    NewExperiment("实验");
    EnterGroup(1, "A", 1);
    g_pPlatform = scene.MakePlatform();
    g_pPlatform->SetName("P");
    g_pTestDetector = std::make_unique<CGavrolex>();
    SetUpDetector(*g_pTestDetector, *g_pPlatform);
    ASSERT_TRUE(g_pCamera->Open(0));

    ClickTab(kAcquisitionPage);
    AcquisitionDriver user(*this, Frame());
    const std::string track = user.AddTrack("A-动物 1");
    const std::filesystem::path pointerFile = SaveNewExperiment();
    user.Play();
    user.StartTest(track, "通道1");
    // The exit is asked for from another page, while the test runs on the acquisition page.
    ClickTab(kDataPage);
    Advance(500);
    // A No to leaving keeps the application open, and the test goes on for another half second.
    notices.Answer({false});
    EXPECT_FALSE(Exit());
    Advance(500);

    // Not even a No to the question about saving loses the test.
    notices.Answer({true, false});
    ASSERT_TRUE(Exit());
    StartAndLogIn();
    OpenExperiment(pointerFile);
    // Two times 500 ms, so the time after the refused exit counts as well. The recording must also
    // have been closed properly, or it could not be opened below.
    EXPECT_NEAR(ResultOf(track).duration, 0.9, 0.1);
    EXPECT_TRUE(CReelkin(AcquisitionTest::Record(track).VideoRecordFileName).StratCapture());
    notices.Take();
}

}  // namespace
