#pragma once

#include <algorithm>
#include <string_view>

#include <QIcon>

inline constexpr std::string_view kIconNames[] = {
#include "icon_names.inc"
};

/// The name of a file in res/icons without its extension, checked at compile time.
struct IconName {
    consteval IconName(const char* name) : text(name) {
        if (std::ranges::count(kIconNames, text) == 0) throw "there is no such icon";
    }

    std::string_view text;
};

QIcon LoadIcon(IconName name);

/// The icon in shades of grey.
QIcon GreyIcon(const QIcon& icon);
