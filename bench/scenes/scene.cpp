/*
 * Turns a named design into a film whose true states are known. The constructor does the work that
 * frames share: it paints the backdrop, fills a noise field, plans each animal's bouts and acts
 * them out as poses. Frame combines these without changing the scene, so frames can be asked for
 * in any order. SetupText describes the same cylinders as a set-up, and MakePlatform parses that
 * text, so both go through one path.
 */
#include "scenes/scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "base/text.h"
#include "imports/reelkin/avi_header.h"
#include "imports/reelkin/avi_index.h"
#include "scenes/dice.h"
#include "scenes/painting.h"
#include "scoring/setup_file.h"

namespace {

// Fresh noise would take longer than all the painting, so each frame cuts its own out of one field.
constexpr int kNoiseMargin = 128;
// The grey that stands for no noise, as 8-bit pixels cannot be negative. AddNoiseAndFlicker
// subtracts it again.
constexpr int kNoNoise = 128;

const scenes::Design& FindDesign(std::string_view name) {
    const auto& designs = scenes::AllDesigns();
    const auto found = std::ranges::find(designs, name, &scenes::Design::name);
    if (found == designs.end()) throw std::runtime_error("没有这个场景: " + std::string(name));
    return *found;
}

}  // namespace

std::vector<std::string_view> Scene::Names() {
    std::vector<std::string_view> names;
    for (const scenes::Design& design : scenes::AllDesigns()) names.push_back(design.name);
    return names;
}

// Members are initialised in the order of their declaration, so `m_design` must stay first: the
// others are computed from it.
Scene::Scene(std::string_view name, double seconds)
    : m_design(FindDesign(name)),
      m_frameCount(cvRound(seconds * m_design.frameRate)),
      m_animals(m_design.cylinders.size()),
      m_backdrop(scenes::PaintBackdrop(m_design)),
      m_noise(m_design.size + cv::Size(kNoiseMargin, kNoiseMargin), CV_8U) {
    // A default cv::RNG starts from a fixed state, so the field is the same in each run.
    cv::RNG().fill(m_noise, cv::RNG::NORMAL, kNoNoise, m_design.noise);
    for (std::size_t i = 0; i < m_animals.size(); ++i) {
        if (!m_design.cylinders[i].occupied) continue;
        // Only the length of the name counts: "sample" gets 600 to 603 and "sixteen" 700 to 715. A
        // new scene whose name is as long as another's shares its seeds.
        const unsigned seed = 100 * name.size() + i;
        Animal& animal = m_animals[i];
        animal.bouts = scenes::PlanBouts(seed, kStates[i % kStates.size()], seconds);
        animal.poses = scenes::ActOut(animal.bouts, ~seed, FrameRate(), m_frameCount);
    }
}

cv::Mat Scene::Frame(int number) const {
    // A clone, because painting into the backdrop itself would leave this frame's animals in all
    // later ones.
    cv::Mat grey = m_backdrop.clone();
    for (std::size_t i = 0; i < m_animals.size(); ++i) {
        const scenes::Cylinder& cylinder = m_design.cylinders[i];
        if (cylinder.occupied && !(number == 0 && m_design.startsEmpty)) {
            scenes::PaintAnimal(grey, m_design, cylinder, m_animals[i].poses.at(number));
        }
        scenes::PaintSurface(grey, m_design, cylinder, static_cast<double>(number) / FrameRate());
    }
    // Blurred before the noise is added, so that the noise keeps its full strength from pixel to
    // pixel.
    cv::GaussianBlur(grey, grey, {3, 3}, 0.6);
    AddNoiseAndFlicker(grey, number);

    cv::Mat frame;
    cv::cvtColor(grey, frame, cv::COLOR_GRAY2BGR);
    return frame;
}

void Scene::AddNoiseAndFlicker(cv::Mat& grey, int number) const {
    // Seeded by the frame number, so a frame looks the same whenever it is painted. Offsets run
    // from 0 to 127, which keeps the cut inside the field.
    scenes::Dice dice(number);
    const cv::Rect cut({dice.Below(kNoiseMargin), dice.Below(kNoiseMargin)}, grey.size());
    const double lamp = 1 + m_design.flicker * std::sin(1.9 * number);
    // A grey of 100 under a lamp of 1.02 with a noise pixel of 131 becomes 102 + 131 - 128 = 105.
    // Results are clamped to 0 to 255.
    cv::addWeighted(grey, lamp, m_noise(cut), 1, -kNoNoise, grey);
}

bool Scene::WriteAvi(const std::filesystem::path& path) const {
    const std::string file = std::filesystem::absolute(path).string();
    cv::VideoWriter writer(file, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('X', 'V', 'I', 'D'),
                           FrameRate(), m_design.size);
    if (!writer.isOpened()) return false;
    for (int number = 0; number < m_frameCount; ++number) writer.write(Frame(number));
    // Completes the file, which has to happen before it is opened again below.
    writer.release();

    // The writer reports no errors, but only a file that was completed has its index.
    AviFile avi;
    if (!avi.Open(file)) return false;
    const std::optional<AviVideoStream> stream = ReadAviVideoStream(avi);
    if (!stream) return false;
    return ReadAviIndex(avi, *stream).VideoChunks() == static_cast<std::size_t>(m_frameCount);
}

std::optional<State> Scene::StateAt(int channel, double t) const {
    for (const StateRun& bout : Bouts(channel)) {
        // The end is exclusive, so the moment of a change belongs to the later bout.
        if (t >= bout.start && t < bout.end) return bout.state;
    }
    return std::nullopt;
}

std::string Scene::SetupText() const {
    std::string text = Format("[Platform]\nVideoWidth=%d\nVideoHeight=%d\n", Width(), Height());
    // Must come before the first channel's heading to count as part of [Platform].
    text += m_design.platformKeys;
    for (int index = 0; const scenes::Cylinder& cylinder : m_design.cylinders) {
        const cv::Rect& contour = cylinder.contour;
        text += Format("\n[Channel%d]\nLeft=%d\nTop=%d\nRight=%d\nBottom=%d\n", index++, contour.x,
                       contour.y, contour.br().x, contour.br().y);
        text += Format("WaterSurfaceLine=%d\nStruggleUpLine=%d\nStruggleDownLine=%d\n",
                       cylinder.WaterLine(), cylinder.UpLine(), cylinder.DownLine());
        text += m_design.channelKeys;
        if (m_design.cluttered) {
            // Follows `channelKeys` directly, so those must end with a line break. Without an
            // empty start it is the last frame: 1799 for 60 s at 30/s.
            text += Format("BackgroundFrame=%d\n", m_design.startsEmpty ? 0 : m_frameCount - 1);
        }
    }
    return text;
}

std::unique_ptr<CPlatform> Scene::MakePlatform() const {
    ScoringSetup setup = ParseSetup(SetupText());
    for (const auto& [channel, number] : setup.backgroundFrames) {
        const cv::Mat frame = Frame(number);
        // Takes the whole buffer as one run of bytes, which fits because Frame returns pictures
        // without padding.
        setup.platform->GetChannel(channel)->SetBackground({frame.datastart, frame.dataend});
    }
    // A member of a local is not moved implicitly, and a unique_ptr cannot be copied.
    return std::move(setup.platform);
}
