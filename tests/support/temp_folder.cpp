/*
 * Creates the folder under the system's temporary directory and removes it again.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "korvintal-XXXXXX";
    // mkdtemp overwrites the X's in place, so name then holds the real path.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
    m_path = name;
}

TempFolder::~TempFolder() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}
