#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The logged-in user's name and data folder; empty until the log-in.
extern std::string g_strUserName;
extern std::filesystem::path g_strUserDir;

/// The folder of the running program, where the template database and the users' data live.
std::filesystem::path ApplicationFolder();

/// Makes `ApplicationFolder` give another folder; an empty path restores the program's own.
void SetApplicationFolder(std::filesystem::path folder);

bool IsDirectory(const std::filesystem::path& path);

/// Makes every missing folder along the path. True when the folder exists afterwards.
bool CreateDirectoryPath(const std::filesystem::path& path);

/// The text with "_" for each character that cannot stand in a file name on Linux or Windows.
std::string ToFileName(std::string_view text);
