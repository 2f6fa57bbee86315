#pragma once

#include <initializer_list>
#include <iterator>
#include <random>
#include <string>

/// Chance that is the same for one seed with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}

    int Below(int limit) { return static_cast<int>(m_engine() % static_cast<unsigned>(limit)); }
    /// Both ends are included.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Percent(int chance) { return Below(100) < chance; }

    template <class List>
    auto Pick(const List& list) {
        return *std::next(std::begin(list), Below(static_cast<int>(std::size(list))));
    }
    template <class T>
    T OneOf(std::initializer_list<T> list) {
        return Pick(list);
    }
    /// From items that have a `weight`.
    template <class List>
    const auto& PickWeighted(const List& list) {
        int total = 0;
        for (const auto& item : list) total += item.weight;
        auto item = std::begin(list);
        for (int rest = Below(total); rest >= item->weight; ++item) rest -= item->weight;
        return *item;
    }

    /// Something that no input field hopes for.
    std::string OddText();

private:
    std::mt19937 m_engine;
};
