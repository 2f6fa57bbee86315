#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// What an animal does. The numbers are stored.
enum class State : std::int32_t { Swimming = 0, Floating = 1, Struggling = 2 };

inline constexpr std::array kStates{State::Swimming, State::Floating, State::Struggling};

/// The row labels of the state relation chart, from top to bottom.
inline constexpr std::array<std::string_view, 3> g_strStateNames{"漂浮", "游泳", "挣扎"};
