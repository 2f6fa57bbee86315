#include <QSignalBlocker>

#include "platform/channel_pages.h"
#include "platform/item_texts.h"
#include "platform/parameter_pages.h"
#include "platform/platform_page.h"
#include "platform/text_pages.h"
#include "platform/threshold_pages.h"
#include "video/channel_overlay.h"
#include "window/choosers.h"
#include "window/icons.h"

void CExprPlatform::BuildSettingsTree() {
    ClearSettingsTree();
    const CPlatform& platform = *g_pPlatform;
    m_items.root = m_tree->InsertPage(platform.GetName(), nullptr, LoadIcon("platform"),
                                      new CNewPlatformDiscriptionDlg(platform.GetName(), this));
    const auto insert = [this](const char* text, IconName icon, QWidget* page) {
        return m_tree->InsertPage(text, m_items.root, LoadIcon(icon), page);
    };

    m_items.videoSource =
        insert("视频源", "video_source", new CVideoSourceDlg(platform.VideoSourceType, this));
    insert("识别算法", "algorithm", new CTrackParamDlg(platform, this));
    m_items.channels = insert("视频通道", "channel", new CChannelUsageDlg(this));
    InsertChannelItems();

    m_statesPage = new CStatesThreshDlg(platform, this);
    m_classifier.SetChartChannel(ChannelNameOf(1));
    insert("状态阈值", "state_thresholds", m_statesPage);
    insert("测试参数", "test_parameters", new CTestParamDlg(platform, this));

    m_items.animalFields = insert("动物属性", "animal", new CAnimalFieldDiscriptionDlg(this));
    for (const CAnimalField& field : platform.GetAnimalFields()) {
        m_tree->InsertPage(field.name, m_items.animalFields, LoadIcon("parameters"),
                           new CAnimalFieldDlg(field, this));
    }
    m_items.timeSegments =
        insert("数据分析", "data_analysis", new CTimeSegmentDiscriptionDlg(this));

    for (QTreeWidgetItem* item : {m_items.root, m_items.channels, m_items.animalFields}) {
        item->setExpanded(true);
    }
    ShowPage(m_items.root);
}

void CExprPlatform::InsertChannelItems() {
    for (int number = 1; number <= kMaxChannels; ++number) {
        const std::string name = ChannelNameOf(number);
        auto* page = new CChannelDiscriptionDlg(name, bool(g_pPlatform->FindChannel(name)), this);
        m_tree->InsertPage(name, m_items.channels, LoadIcon("channel"), page);
    }
    for (const auto& channel : g_pPlatform->GetChannels()) {
        if (QTreeWidgetItem* item = ChannelItem(channel->GetName())) SetUpChannel(item, *channel);
    }
}

void CExprPlatform::ClearSettingsTree() {
    const QSignalBlocker quiet(m_tree);
    m_tree->DeleteAll();
    m_items = {};
    m_statesPage = nullptr;
    m_video->ClearShapes();
    m_video->ClearRulers();
}

void CExprPlatform::ShowPage(QTreeWidgetItem* item) {
    m_tree->setCurrentItem(item);
    DisplayPage(m_tree->GetPage(item));
}

void CExprPlatform::OnTreeSelChanged(QTreeWidgetItem* item) {
    QWidget* page = m_tree->GetPage(item);
    if (!page) return;
    DisplayPage(page);
    if (!IsUnderChannel(item)) {
        m_video->ClearSelection();
        return;
    }
    const std::string channel = TreeCtrl::GetItemText(item->parent());
    const std::string text = TreeCtrl::GetItemText(item);
    if (text == kRulerItemText) {
        m_video->SelectRuler(channel);
    } else {
        m_video->SelectShape(channel, text);
    }
}

void CExprPlatform::OnTreeRightClick(QTreeWidgetItem* item, QPoint screenPos) {
    const auto isIn = [item](const QTreeWidgetItem* list) {
        return item == list || item->parent() == list;
    };
    if (item == m_items.root) {
        ShowPopupMenu(this, screenPos, {{"平台另存为", [this] { OnSavePlatformAs(); }}});
    } else if (IsUnderChannel(item)) {
        m_video->SelectShape(TreeCtrl::GetItemText(item->parent()), TreeCtrl::GetItemText(item));
    } else if (isIn(m_items.timeSegments)) {
        const bool isList = item == m_items.timeSegments;
        ShowPopupMenu(this, screenPos,
                      {{"添加时间分段", [this] { OnAddTimeSegment(); }, isList},
                       {"删除时间分段", [this, item] { OnDeleteTimeSegment(item); }, !isList}});
    } else if (isIn(m_items.animalFields)) {
        const bool isList = item == m_items.animalFields;
        ShowPopupMenu(this, screenPos,
                      {{"添加动物属性项", [this] { OnAddAnimalField(); }, isList},
                       {"删除动物属性项", [this, item] { OnDeleteAnimalField(item); }, !isList}});
    }
}

bool CExprPlatform::IsUnderChannel(const QTreeWidgetItem* item) const {
    return item->parent() && item->parent()->parent() == m_items.channels;
}
