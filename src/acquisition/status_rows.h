#pragma once

#include <optional>
#include <string>

#include <QFormLayout>
#include <QLabel>

#include "model/drawing_surface.h"

// The read-only rows of the side panel and of the replay dialog. Each `name` is an `objectName`.

/// One line of plain text that takes the room it is given, and is shortened in the middle to fit.
class ValueLabel : public QLabel {
public:
    explicit ValueLabel(const char* name);

protected:
    void paintEvent(QPaintEvent*) override;
};

ValueLabel* AddValueRow(QFormLayout& form, const QString& caption, const char* name);

/// An animal's group and number.
class AnimalRows {
public:
    explicit AnimalRows(QFormLayout& form);

    void ShowAnimal(const std::string& animalName);
    void Clear();

private:
    QLabel* m_group;
    QLabel* m_number;
};

/// How far a test has come, and where its animal is.
class TargetRows {
public:
    explicit TargetRows(QFormLayout& form);

    /// Times are in seconds; an animal that was not found has no position.
    void ShowTargetStatus(float startTime, float duration, std::optional<Point> position);
    void Clear();

private:
    QLabel* m_startTime;
    QLabel* m_duration;
    QLabel* m_x;
    QLabel* m_y;
};
