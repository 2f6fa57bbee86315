#pragma once

enum class ExperimentMode { None = 0, New = 1, Opened = 2 };

/// The bits of `g_nExperimentDirty`: what Save still has to store.
inline constexpr int EXPERIMENT_DIRTY_PLATFORM = 0x08;
inline constexpr int EXPERIMENT_DIRTY_TRACKS = 0x10;
inline constexpr int EXPERIMENT_DIRTY_ANIMALS = 0x20;

inline ExperimentMode g_nExperimentMode = ExperimentMode::None;
inline int g_nExperimentDirty = 0;

/// A new experiment has been asked for its first track event, which locks its design.
inline bool g_bExperimentBegun = false;

/// At least one test is under way.
inline bool g_bTestRunning = false;
