/*
 * Sets up the acquisition page on a fresh experiment, with a scene played from a video file or a
 * simulated camera. Platform, detector and camera live in globals, while the fixture owns the
 * window, its driver and the grab timer. `UseFile` or `UseCamera` prepares the source before
 * `StartAnimal` adds and starts a track.
 */
#include "support/acquisition/acquisition_test.h"

#include <stdexcept>

#include "acquisition/acquisition_page.h"
#include "analysis/detector_setup.h"
#include "imports/gavrolex/detectors.h"
#include "video/camera_capture.h"

namespace {

constexpr int kGrabPeriodMs = 50;

// Needs `g_pPlatform` to be set, since the detector is set up from it.
void MakeDetector() {
    g_pTestDetector = std::make_unique<CGavrolex>();
    SetUpDetector(*g_pTestDetector, *g_pPlatform);
}

}  // namespace

AcquisitionTest::AcquisitionTest() : m_grabTimer([] { g_pCamera->GrabFrame(); }) {
    store.releaseDevices = [] {
        g_pTestDetector.reset();
        g_pCamera.reset();
    };
    store.NewExperiment();
    g_pExperiment->SetName("实验");
    g_pExperiment->SaveName();
    g_pAnimalGroups->SetGroup(0, "A", kMaxChannels, {});
    g_pExperiment->SaveAnimalInfo();
    ShowPage();
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{g_pExperiment->GetName()});
    SendMessage(g_pAcquisitionTab, WM_DESIGN_CHANGED{});
}

AcquisitionTest::~AcquisitionTest() {
    EXPECT_EQ(notices.TakeTexts(), std::vector<std::string>());
}

void AcquisitionTest::ShowPage() {
    // `user` refers to the page inside `frame`, so it is remade after each new frame.
    frame.emplace(kAcquisitionPage, NewPage<CTrackAnalyzeForm>);
    user.emplace(*this, *frame);
}

void AcquisitionTest::UsePlatform(const Scene& scene) {
    g_pPlatform = scene.MakePlatform();
    g_pPlatform->SetName("P");
    MakeDetector();
}

void AcquisitionTest::UseFile(const Scene& scene) {
    UsePlatform(scene);
    g_pPlatform->VideoSourceType = kFileSource;
    g_pPlatform->VideoFilePath = store.folder / "场景.avi";
    if (!scene.WriteAvi(g_pPlatform->VideoFilePath)) throw std::runtime_error("no video written");
}

void AcquisitionTest::UseCamera(const Scene& scene) {
    UsePlatform(scene);
    m_pictures.assign(scene.FrameCount(), {});
    // The scene is captured by value, because pictures are still asked for after this call
    // returns.
    camera.emplace([this, scene] { return CameraPicture(scene); });
    g_pCamera = std::make_unique<CCameraCapture>(scene.Width(), scene.Height());
    g_pCamera->Open(0);
    m_grabTimer.Start(kGrabPeriodMs);
}

cv::Mat AcquisitionTest::CameraPicture(const Scene& scene) {
    // Picks the frame by the test's clock and starts over at the end: at 1000 ms, 25 frames per
    // second and 10 frames, 25 % 10 gives frame 5.
    const int number = clock.NowMs() * scene.FrameRate() / 1000 % scene.FrameCount();
    if (m_pictures[number].empty()) m_pictures[number] = scene.Frame(number);
    return m_pictures[number];
}

CTrackRecord& AcquisitionTest::StartAnimal(int number) {
    const std::string track = user->AddTrack(AnimalNameOf("A", number));
    user->StartTest(track, ChannelNameOf(number));
    return Record(track);
}

CTrackRecord& AcquisitionTest::Record(const std::string& track) {
    CTrackRecord* record = g_pTrackManager->FindRecord(track);
    if (!record) throw std::runtime_error("no such track: " + track);
    return *record;
}

void AcquisitionTest::Reopen() {
    // The timer's callback dereferences `g_pCamera`, so it stops before the devices can be
    // released. Neither timer nor camera is started again here; a test that needs them calls
    // `UseCamera` anew.
    m_grabTimer.Stop();
    frame.reset();
    if (!store.Reopen()) throw std::runtime_error("cannot open the experiment");
    if (g_pPlatform) MakeDetector();
    ShowPage();
    SendMessage(g_pAcquisitionTab, WM_EXPERIMENT_OPENED{});
}
