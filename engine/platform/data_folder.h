#pragma once
// The persistent data folder: where the preference store and the game's own files (the dialogue
// progress file, the analytics SDK's event file) live between launches.
//
// Chosen in this order: the folder given to Set (the executable's --data-dir), else
// $XDG_DATA_HOME/hallpass, else ~/.local/share/hallpass, else (neither variable set) the hidden
// folder .hallpass-data in the working folder, which is logged as a warning naming it and the remedy.
// It is created on first use when missing.
#include <cstdint>
#include <filesystem>

namespace engine::DataFolder {

// Use `path` from now on (an empty path goes back to the environment's choice). Users of the
// folder that keep files open (the preference store) notice the change through Generation().
void Set(std::filesystem::path path);
void Reset();

// The folder, created when missing. A folder that cannot be created is logged once and its path
// is still returned; the store then runs from memory and reports why.
const std::filesystem::path& Path();

// Where the folder is, without creating it (for commands that only look).
std::filesystem::path Locate();
// True when neither Set nor the environment chose the folder and the working folder's fallback is used.
bool UsesFallback();

// Counts changes made through Set/Reset, so cached users can tell they must reopen.
uint64_t Generation();

}  // namespace engine::DataFolder
