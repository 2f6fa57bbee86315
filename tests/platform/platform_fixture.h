#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QTreeWidget>

#include "model/change_register.h"
#include "scenes/scene.h"
#include "support/camera/scripted_camera.h"
#include "support/pages/test_frame.h"
#include "support/store/test_store.h"
#include "support/ui/ui_test.h"

using Texts = std::vector<std::string>;

/// The platform page of a new experiment, with one camera that films the sample scene.
class PlatformTest : public UiTest {
public:
    static constexpr int kFileEntry = 1;

    PlatformTest();

    /// Ends the program and starts it again with another new experiment.
    void Restart();

    QWidget& Page() { return frame->PageAt<QWidget>(kPlatformPage); }
    QWidget& Control(const char* name) { return Find(Page(), name); }
    QWidget& Video() { return Control("videoWindow"); }
    QTreeWidget& Tree() { return Find<QTreeWidget>(Page(), "settingsTree"); }
    /// Of a label or an edit.
    std::string TextOf(const char* name);

    /// With `child`, that item under it.
    QTreeWidgetItem& Item(const std::string& text, const char* child = nullptr);
    void Select(const std::string& text, const char* child = nullptr);
    void RunMenu(const std::string& item, const char* command);
    void ExpectName(const std::string& name);

    void NewPlatform(const std::string& name);
    void Load(int listIndex);
    void Save();
    void ToggleChannel(int number);
    void Choose(QWidget& list, int index);
    void ChooseSource(int index);
    void ChooseVideo(const Scene& film);
    /// Gives the position at which the thumb ends.
    int DragThumb(const char* slider, int pixels);

    static CChannel& Channel(int number) {
        return *g_pPlatform->FindChannel(ChannelNameOf(number));
    }

    Scene scene{"sample", 3};
    int grabs = 0;
    ScriptedCamera camera{[this] { return scene.Frame(grabs++ % scene.FrameCount()); }};
    TestStore store;
    std::optional<TestFrame> frame;

private:
    void Start();
};
