#include "support/pages/test_frame.h"

#include <array>
#include <utility>

#include "support/ui/input.h"

namespace {

QWidget* NewStandIn(QWidget* parent, std::vector<std::string>& log) {
    auto* page = new QWidget(parent);
    // The log is held by reference and must outlive the page; the name is a literal, so keeping
    // its pointer is enough.
    const auto note = [&log](const char* name) { return [&log, name] { log.push_back(name); }; };
    OnMessage<WM_PLATFORM_CHANGED>(page, note("WM_PLATFORM_CHANGED"));
    OnMessage<WM_EXPERIMENT_BEGUN>(page, note("WM_EXPERIMENT_BEGUN"));
    OnMessage<WM_TIME_SEGMENTS_CHANGED>(page, note("WM_TIME_SEGMENTS_CHANGED"));
    OnMessage<WM_TRACKS_CHANGED>(page, note("WM_TRACKS_CHANGED"));
    OnMessage<WM_ANIMAL_FIELDS_CHANGED>(page, note("WM_ANIMAL_FIELDS_CHANGED"));
    OnMessage<WM_EXPERIMENT_OPENED>(page, note("WM_EXPERIMENT_OPENED"));
    OnMessage<WM_PLATFORM_PARAMS_CHANGED>(page, note("WM_PLATFORM_PARAMS_CHANGED"));
    // A change to tab 2 is logged as "WM_TAB_CHANGED 2".
    OnMessage<WM_TAB_CHANGED>(page, [&log](const WM_TAB_CHANGED& tab) {
        log.push_back("WM_TAB_CHANGED " + std::to_string(tab.index));
    });
    OnMessage<WM_DESIGN_CHANGED>(page, [&log](const WM_DESIGN_CHANGED& design) {
        log.push_back("WM_DESIGN_CHANGED" + (design.newName ? " " + *design.newName : ""));
    });
    return page;
}

}  // namespace

TestFrame::TestFrame(PageIndex index, ViewFactory factory, QSize size) {
    SetMainWindow(this);
    OnMessage<WM_SET_PROGRESS>(this, [this](const auto& set) { progress.push_back(set.position); });
    OnMessage<WM_TAB_CHANGED>(this, [this](const auto& tab) { clickedTabs.push_back(tab.index); });
    const auto page = [&](PageIndex at) -> ViewFactory {
        if (at == index && factory) return factory;
        // `at` is copied because the factory is called after this lambda has returned.
        return [this, at](QWidget* parent) { return NewStandIn(parent, m_messages[at]); };
    };
    CreatePageTabs(
        *this, {page(kDesignPage), page(kPlatformPage), page(kAcquisitionPage), page(kDataPage)});
    EnablePageTabs(true);
    g_TabFramework.SetActiveTab(TabAt(index));
    resize(size);
    Show(*this);
}

TestFrame::~TestFrame() {
    // The pages go while `m_messages` still exists; as ordinary child widgets they would outlive
    // it, since members are destroyed before the base class.
    DestroyPageTabs();
}

std::vector<std::string> TestFrame::TakeMessages(PageIndex index) {
    return std::exchange(m_messages[index], {});
}

TFrameworkTab* TestFrame::TabAt(PageIndex index) {
    return PageTabs()[index];
}
