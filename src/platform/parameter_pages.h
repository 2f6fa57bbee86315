#pragma once

#include <vector>

#include "platform/platform_messages.h"
#include "platform/setting_page.h"

// The setting pages of the values that hold for the whole platform.

class CVideoSourceDlg : public SettingPage {
public:
    CVideoSourceDlg(int sourceType, QWidget* parent);

    /// The list shows a choice only once it has been confirmed here.
    void ShowSource(int sourceType, int camera);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void OnItemChosen(int index);
    int FileIndex() const { return m_list->count() - 1; }

    DropList* m_list;
    int m_sourceType;
    int m_camera = 0;
};

class CTrackParamDlg : public SettingPage {
public:
    CTrackParamDlg(const CPlatform& platform, QWidget* parent);

private:
    struct SizeEdit {
        WholeNumberEdit* edit;
        int* limit;
    };

    void AddAlgorithm(const QString& text, const char* name, int algorithm, int chosen);
    void AddSizeRow(const QString& label, int& min, const char* minName, int& max,
                    const char* maxName);
    void OnSetSize();

    WM_MOUSE_SIZE_CHANGED m_size;
    std::vector<SizeEdit> m_sizeEdits;
};

class CTestParamDlg : public SettingPage {
public:
    CTestParamDlg(const CPlatform& platform, QWidget* parent);
};
