#pragma once

#include <random>

namespace scenes {

/// Random numbers that are the same with every standard library, which its distributions are not.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}

    double Between(double low, double high) {
        return low + (high - low) * m_engine() / (std::mt19937::max() + 1.0);
    }
    int Below(int count) { return static_cast<int>(Between(0, count)); }

private:
    std::mt19937 m_engine;
};

}  // namespace scenes
