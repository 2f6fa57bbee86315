/*
 * Implements the input dialogs of the platform page. Each one overrides accept to check the input
 * and passes on to FormDialog::accept when the input will do; otherwise the dialog stays open, in
 * most cases after a warning. The getters read the widgets directly, so they can also be called by
 * accept itself before the input has been checked.
 */
#include "platform/input_dialogs.h"

#include <algorithm>

#include "base/encoding.h"
#include "base/notices.h"
#include "base/text.h"
#include "platform/setting_controls.h"
#include "store/platform_manager.h"
#include "window/convert.h"

namespace {

// Added to the start time to propose an end time: a start of 30 proposes an end of 90.
constexpr int kProposedSegmentSeconds = 60;

// The object name is set at creation, so the widget can be found by it later. The widget has no
// parent yet and has to be put into a form or layout that takes it over.
template <class Widget>
Widget* NewNamed(const char* name) {
    auto* widget = new Widget;
    widget->setObjectName(name);
    return widget;
}

}  // namespace

// The purpose changes just the title. The stored names are read once here, and accept compares
// with this list instead of asking the manager again.
CNewPlatformDlg::CNewPlatformDlg(Purpose purpose, QWidget* parent)
    : FormDialog(purpose == Purpose::New ? "新建平台" : "平台另存为", "platform", parent),
      m_storedNames(g_pPlatformManager->GetNames()),
      m_name(NewNamed<QLineEdit>("nameEdit")) {
    Form().addRow("平台名称", m_name);
}

std::string CNewPlatformDlg::GetName() const {
    return ToStdString(m_name->text());
}

void CNewPlatformDlg::accept() {
    const std::string name = GetName();
    // Names that differ in case alone count as equal, so "Lab" is refused when "lab" is stored.
    const auto sameName = [&](const std::string& other) { return EqualsIgnoringCase(name, other); };
    if (name.empty()) {
        ShowWarning("平台名称不能为空", "实验平台");
    } else if (std::ranges::any_of(m_storedNames, sameName)) {
        ShowWarning(Format("平台名不能重复:平台%s已经存在!", name.c_str()), "平台");
    } else {
        FormDialog::accept();
    }
}

COpenPlatformDlg::COpenPlatformDlg(QWidget* parent)
    : FormDialog("导入平台", "platform", parent), m_list(new DropList("platformList")) {
    for (const std::string& name : g_pPlatformManager->GetNames()) m_list->addItem(ToQString(name));
    // A combo box selects its first entry when items are added to it. Taking that selection back
    // makes the user choose a platform on purpose.
    m_list->setCurrentIndex(-1);
    Form().addRow("平台名称", m_list);
}

std::string COpenPlatformDlg::GetName() const {
    return ToStdString(m_list->currentText());
}

void COpenPlatformDlg::accept() {
    // Without a selection the confirmation is ignored without a warning, so GetName gives a listed
    // name after acceptance.
    if (m_list->currentIndex() >= 0) FormDialog::accept();
}

// The start field's upper limit is the largest int less the proposed length, so that adding the 60
// seconds in the handler below cannot overflow.
CTimeSegmentInputDlg::CTimeSegmentInputDlg(QWidget* parent)
    : FormDialog("添加时间分段", "time_segment", parent),
      m_name(NewNamed<QLineEdit>("nameEdit")),
      m_start(new WholeNumberEdit(0, "startEdit", nullptr,
                                  std::numeric_limits<int>::max() - kProposedSegmentSeconds)),
      m_end(new WholeNumberEdit(0, "endEdit")) {
    m_name->setText("segment");
    // Each edit of the start replaces the end, including one that was typed before; an end that
    // differs from the proposal has to be entered after the start.
    connect(m_start, &WholeNumberEdit::ValueEdited, this,
            [this](int start) { m_end->SetValue(start + kProposedSegmentSeconds); });
    Form().addRow("分段名称", m_name);
    Form().addRow("开始时间(秒)", m_start);
    Form().addRow("结束时间(秒)", m_end);
}

TimeSegment CTimeSegmentInputDlg::GetSegment() const {
    // The zeros stand in for empty fields while accept reads the name from an unchecked segment.
    // An accepted dialog has both values.
    return {ToStdString(m_name->text()), m_start->Value().value_or(0), m_end->Value().value_or(0)};
}

void CTimeSegmentInputDlg::accept() {
    const std::string name = GetSegment().name;
    const std::string title = ToStdString(windowTitle());
    if (name.empty()) {
        ShowWarning("请输入时间分段名称", title);
    } else if (ByteLength(name) > TimeSegment::kMaxNameBytes) {
        ShowWarning(
            Format("时间分段名称不能超过%zu个字节(一个汉字占2个字节)", TimeSegment::kMaxNameBytes),
            title);
    } else if (!m_start->Value() || !m_end->Value()) {
        ShowWarning("请输入开始时间和结束时间", title);
    } else {
        FormDialog::accept();
    }
}

CAnimalFieldInputDlg::CAnimalFieldInputDlg(QWidget* parent)
    : FormDialog("添加动物属性项", "animal", parent),
      m_name(NewNamed<QLineEdit>("nameEdit")),
      m_textType(NewNamed<QRadioButton>("textRadio")),
      m_unit(NewNamed<QLineEdit>("unitEdit")),
      m_remark(NewNamed<QPlainTextEdit>("remarkEdit")) {
    // Tab moves on to the next widget instead of being typed into the remark.
    m_remark->setTabChangesFocus(true);
    Form().addRow("属性名", m_name);
    AddTypeRow();
    Form().addRow("单位", m_unit);
    Form().addRow("备注", m_remark);
}

void CAnimalFieldInputDlg::AddTypeRow() {
    auto* numericType = NewNamed<QRadioButton>("numericRadio");
    numericType->setText("数值");
    numericType->setChecked(true);
    m_textType->setText("文本");
    // A text field has no unit, so choosing text empties the unit and locks it. Going back to
    // numeric unlocks it but does not bring the old unit back.
    connect(m_textType, &QRadioButton::toggled, this, [this](bool isText) {
        if (isText) m_unit->clear();
        m_unit->setDisabled(isText);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(numericType);
    row->addWidget(m_textType);
    Form().addRow("类型", row);
}

CAnimalField CAnimalFieldInputDlg::GetField() const {
    return {.name = ToStdString(m_name->text()),
            .type = m_textType->isChecked() ? CAnimalField::kText : CAnimalField::kNumeric,
            .unit = ToStdString(m_unit->text()),
            .description = ToStdString(m_remark->toPlainText())};
}

void CAnimalFieldInputDlg::accept() {
    if (m_name->text().isEmpty()) {
        ShowWarning("请输入属性名", "动物属性");
    } else {
        FormDialog::accept();
    }
}
