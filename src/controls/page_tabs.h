#pragma once

#include <array>

#include "controls/tab_framework.h"
#include "window/messages.h"

// The application's four pages. One tells another: `SendMessage(g_pDataTab, WM_TRACKS_CHANGED{})`.

/// The pages' places on the strip, as `WM_TAB_CHANGED` reports them.
enum PageIndex { kDesignPage, kPlatformPage, kAcquisitionPage, kDataPage };

/// Null outside `CreatePageTabs` and `DestroyPageTabs`.
extern TFrameworkTab* g_pDesignTab;
extern TFrameworkTab* g_pPlatformTab;
extern TFrameworkTab* g_pAcquisitionTab;
extern TFrameworkTab* g_pDataTab;

/// The four of them, by `PageIndex`.
inline std::array<TFrameworkTab*, kDataPage + 1> PageTabs() {
    return {g_pDesignTab, g_pPlatformTab, g_pAcquisitionTab, g_pDataTab};
}

/// The factory of a page whose constructor takes its parent: `NewPage<CExprPlatform>`.
template <class Page>
QWidget* NewPage(QWidget* parent) {
    return new Page(parent);
}

struct PageFactories {
    ViewFactory design = NewPage<QWidget>;
    ViewFactory platform = NewPage<QWidget>;
    ViewFactory acquisition = NewPage<QWidget>;
    ViewFactory data = NewPage<QWidget>;
};

/// Builds `g_TabFramework` as the frame's client area, with the design page shown and all four
/// disabled. False when a page cannot be created.
bool CreatePageTabs(QMainWindow& frame, const PageFactories& pages);
void EnablePageTabs(bool enabled);
/// Destroys the pages at once; afterwards they can be created again.
void DestroyPageTabs();
