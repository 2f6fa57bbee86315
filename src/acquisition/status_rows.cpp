/*
 * Builds captioned rows in a form that the caller supplies and writes values into them. The row
 * classes keep plain pointers to labels placed in that form, so they own nothing and must not be
 * used once its widget is gone. Values arrive as text or numbers, and each label fits its text at
 * paint time.
 */
#include "acquisition/status_rows.h"

#include <QPainter>

#include "base/text.h"
#include "window/convert.h"

ValueLabel::ValueLabel(const char* name) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    // The ignored width keeps a long text from widening the column; paintEvent shortens it
    // instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ValueLabel::paintEvent(QPaintEvent*) {
    QPainter(this).drawText(rect(), Qt::AlignVCenter | Qt::TextSingleLine,
                            fontMetrics().elidedText(text(), Qt::ElideMiddle, width()));
}

ValueLabel* AddValueRow(QFormLayout& form, const QString& caption, const char* name) {
    auto* value = new ValueLabel(name);
    form.addRow(caption, value);
    return value;
}

AnimalRows::AnimalRows(QFormLayout& form)
    : m_group(AddValueRow(form, "动物分组", "groupLabel")),
      m_number(AddValueRow(form, "动物序号", "animalNumberLabel")) {}

void AnimalRows::ShowAnimal(const std::string& animalName) {
    // Searched from the end, since a group's name may hold a '-' or a blank of its own.
    const std::size_t groupEnd = animalName.rfind("-动物");
    // "A-B-动物 3" gives the group "A-B". Without the marker the group is blank.
    m_group->setText(ToQString(animalName.substr(0, groupEnd == animalName.npos ? 0 : groupEnd)));
    // Without a blank, rfind gives npos, and adding 1 wraps to 0, so the whole name is parsed.
    m_number->setNum(LeadingInteger(animalName.substr(animalName.rfind(' ') + 1)));
}

void AnimalRows::Clear() {
    m_group->clear();
    m_number->clear();
}

TargetRows::TargetRows(QFormLayout& form)
    : m_startTime(AddValueRow(form, "开始时间", "startTimeLabel")),
      m_duration(AddValueRow(form, "持续时间", "durationLabel")),
      m_x(new ValueLabel("xLabel")),
      m_y(new ValueLabel("yLabel")) {
    auto* position = new QHBoxLayout;
    position->setSpacing(0);
    position->addWidget(m_x, 1);
    position->addWidget(m_y, 1);
    form.addRow("实时位置", position);
    // A cylinder is not divided into regions, so this value stays blank.
    AddValueRow(form, "所在区域", "regionLabel");
}

void TargetRows::ShowTargetStatus(float startTime, float duration, std::optional<Point> position) {
    m_startTime->setText(ToQString(Format("%.2f", startTime)));
    m_duration->setText(ToQString(Format("%.2f", duration)));
    // A missing position blanks both labels, so the last known place does not linger.
    m_x->setText(position ? QString::number(position->x) : QString());
    m_y->setText(position ? QString::number(position->y) : QString());
}

void TargetRows::Clear() {
    for (QLabel* label : {m_startTime, m_duration, m_x, m_y}) label->clear();
}
