#pragma once

#include <optional>
#include <string>

#include "scenes/scene.h"
#include "support/acquisition/acquisition_driver.h"
#include "support/camera/scripted_camera.h"
#include "support/pages/test_frame.h"
#include "support/store/test_store.h"

/// The real acquisition page, alone, in the new experiment "实验" whose group "A" has 16 animals.
/// What the platform page would do for it is done by the `Use...` functions.
class AcquisitionTest : public UiTest {
public:
    AcquisitionTest();
    /// A notice that the test did not take fails it.
    ~AcquisitionTest() override;

    /// Each makes the scene's platform the current one, unsaved and named "P", with its detector.
    /// `UsePlatform` leaves it without a working source; the camera shows the scene in a loop.
    void UsePlatform(const Scene& scene);
    void UseFile(const Scene& scene);
    void UseCamera(const Scene& scene);

    /// Adds an event to the animal of that number in "A", starts it on the channel of the same
    /// number, and returns it.
    CTrackRecord& StartAnimal(int number);
    static CTrackRecord& Record(const std::string& track);

    /// Ends the program without saving, starts it again and opens the experiment.
    void Reopen();

    TestStore store;
    std::optional<ScriptedCamera> camera;
    std::optional<TestFrame> frame;
    std::optional<AcquisitionDriver> user;

private:
    void ShowPage();
    cv::Mat CameraPicture(const Scene& scene);

    std::vector<cv::Mat> m_pictures;
    Timer m_grabTimer;
};
