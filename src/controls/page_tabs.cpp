#include "controls/page_tabs.h"

TFrameworkTab* g_pDesignTab = nullptr;
TFrameworkTab* g_pPlatformTab = nullptr;
TFrameworkTab* g_pAcquisitionTab = nullptr;
TFrameworkTab* g_pDataTab = nullptr;

bool CreatePageTabs(QMainWindow& frame, const PageFactories& pages) {
    DestroyPageTabs();
    TFrameworkTab& root = *g_TabFramework.Add(TFrameworkTab(1));
    g_pDesignTab = g_TabFramework.Add(root, {2, "实验设计", pages.design});
    g_pPlatformTab = g_TabFramework.Add(root, {3, "实验设置", pages.platform});
    g_pAcquisitionTab = g_TabFramework.Add(root, {4, "采集分析", pages.acquisition});
    g_pDataTab = g_TabFramework.Add(root, {5, "数据管理", pages.data});
    if (!g_TabFramework.Create(frame)) return false;
    EnablePageTabs(false);
    return true;
}

void EnablePageTabs(bool enabled) {
    for (TFrameworkTab* tab : PageTabs()) {
        g_TabFramework.EnableTab(tab, enabled);
    }
}

void DestroyPageTabs() {
    g_pDesignTab = g_pPlatformTab = g_pAcquisitionTab = g_pDataTab = nullptr;
    g_TabFramework.Destroy();
}
