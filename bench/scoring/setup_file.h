#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "model/platform.h"

/// What a set-up file says. It is an INI text in which a key that is absent keeps its default:
///
/// - `[Platform]`: the scalar fields of `CPlatform` by name.
/// - `[Channel0]`, `[Channel1]`, ...: `Left`, `Top`, `Right`, `Bottom`, the lines and grey limits
///   of `CChannel` by name, and `BackgroundFrame`.
struct ScoringSetup {
    std::unique_ptr<CPlatform> platform;

    /// By channel index: the number, from 0, of the frame to sample as its background.
    std::map<int, int> backgroundFrames;
};

/// Throws `std::runtime_error`, with a text for the user, for a value that is no number, for an
/// unknown algorithm and for channels that are missing.
ScoringSetup ParseSetup(std::string_view text);
