/*
 * Builds the program around the platform page and turns user actions into clicks, keys and drags
 * on its widgets. Start creates the camera and the experiment before the page, and Restart takes
 * the page down before the store restarts, so the page never outlives what it uses. Helpers that
 * open a dialog, menu or file chooser queue the answer first, because it is needed while the click
 * is still being handled.
 */
#include "platform_fixture.h"

#include <QComboBox>
#include <QSlider>
#include <QStyle>

#include "imports/gavrolex/detectors.h"
#include "platform/platform_page.h"
#include "video/camera_capture.h"

PlatformTest::PlatformTest() {
    // Captures nothing and touches only globals, so it does not depend on the state of the fixture
    // when the store calls it.
    store.releaseDevices = [] {
        g_pPreviewDetector.reset();
        g_pTestDetector.reset();
        g_pCamera.reset();
    };
    Start();
}

void PlatformTest::Start() {
    g_pCamera = std::make_unique<CCameraCapture>(640, 480);
    store.NewExperiment();
    frame.emplace(kPlatformPage, NewPage<CExprPlatform>, QSize(1366, 660));
}

// The scene, the scripted camera and the grab count carry over, and so does what the store has
// saved.
void PlatformTest::Restart() {
    frame.reset();
    store.Restart();
    Start();
}

std::string PlatformTest::TextOf(const char* name) {
    // Reading the Qt property serves labels and edits alike. A widget without a text property
    // gives an empty string.
    return ToStdString(Control(name).property("text").toString());
}

QTreeWidgetItem& PlatformTest::Item(const std::string& text, const char* child) {
    QTreeWidgetItem& item = FindItem(Tree(), text);
    return child ? *TreeCtrl::FindChildItem(&item, child) : item;
}

void PlatformTest::Select(const std::string& text, const char* child) {
    Click(Tree(), PointOf(Item(text, child)));
}

void PlatformTest::RunMenu(const std::string& item, const char* command) {
    choosers.AnswerMenu(command);
    RightClick(Tree(), PointOf(Item(item)));
}

void PlatformTest::ExpectName(const std::string& name) {
    // The name is captured by value because the dialog opens after this function has returned.
    dialogs.Expect([name](QDialog& dialog) {
        Retype(Find(dialog, "nameEdit"), name);
        Click(Find(dialog, "okButton"));
    });
}

void PlatformTest::NewPlatform(const std::string& name) {
    ExpectName(name);
    Click(Control("newPlatformButton"));
}

void PlatformTest::Load(int listIndex) {
    dialogs.Expect([=, this](QDialog& dialog) {
        // Confirming without a choice must leave the dialog open.
        Click(Find(dialog, "okButton"));
        EXPECT_TRUE(dialog.isVisible()) << "nothing is chosen yet";
        Choose(Find(dialog, "platformList"), listIndex);
        Click(Find(dialog, "okButton"));
    });
    Click(Control("loadPlatformButton"));
}

void PlatformTest::Save() {
    Click(Control("savePlatformButton"));
}

void PlatformTest::ToggleChannel(int number) {
    Select(ChannelNameOf(number));
    // Clicks near the left edge, where the box is drawn. The channel is selected first because the
    // switch acts on the selected one.
    Click(Control("channelSwitch"), QPoint(8, Control("channelSwitch").height() / 2));
}

void PlatformTest::Choose(QWidget& list, int index) {
    auto& combo = dynamic_cast<QComboBox&>(list);
    combo.showPopup();
    // Choosing in the popup and pressing Return acts as a user does, so the combo box reports an
    // activation even if the index stays the same. Setting its index directly would not.
    combo.view()->setCurrentIndex(combo.model()->index(index, 0));
    PressKey(*combo.view(), Qt::Key_Return);
}

void PlatformTest::ChooseSource(int index) {
    Select("视频源");
    Choose(Control("sourceList"), index);
}

void PlatformTest::ChooseVideo(const Scene& film) {
    // A failed assertion leaves only this function, not the calling test. Each call overwrites the
    // same film.
    ASSERT_TRUE(film.WriteAvi(store.folder / "film.avi"));
    choosers.AnswerFile(store.folder / "film.avi");
    ChooseSource(kFileEntry);
}

int PlatformTest::DragThumb(const char* slider, int pixels) {
    auto& bar = Find<QSlider>(Page(), slider);
    const int thumb = bar.style()->pixelMetric(QStyle::PM_SliderLength);
    // Finds the thumb's left edge, assuming a horizontal slider that starts at 0. With a width of
    // 200, a thumb of 20 and a value of 50 out of 100, the edge is at 90 and the mouse grabs at
    // 100.
    const int x =
        QStyle::sliderPositionFromValue(0, bar.maximum(), bar.value(), bar.width() - thumb);
    const QPoint from(x + thumb / 2, bar.height() / 2);
    Drag(bar, from, from + QPoint(pixels, 0));
    return bar.value();
}
