#pragma once

#include <filesystem>
#include <functional>
#include <string>

/// After the log-in: sets `g_strUserName` and `g_strUserDir`, and makes `g_pDataBase`,
/// `g_pPlatformManager`, `g_pTrackManager`, `g_pExperimentTable` and `g_pChangeRegister`.
/// They exist even when the database cannot be opened; their operations then report failures.
void OpenUserStore(const std::string& userName, const std::filesystem::path& databasePath);

/// At exit: releases those objects, the animal groups and the pointer file, the database last.
/// `releaseDevices` runs after the track collection has gone, for the detectors and the camera.
void CloseUserStore(const std::function<void()>& releaseDevices = {});
