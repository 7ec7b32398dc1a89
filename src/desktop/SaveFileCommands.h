#pragma once
// landmark-merge --export-save FILE and --import-save FILE: the saved game of a data directory
// written to one JSON file (lm::SaveTransfer) and read back, without starting the game. An
// import checks the whole file first and changes nothing when it is refused; otherwise the save
// is replaced in one transaction, after a copy of the old one is kept in the backups folder.
#include <filesystem>
#include <string>

namespace landmark {

class SaveFileCommands {
  public:
    // Each returns the process's exit code and says on the terminal what it did.
    static int Export(const std::filesystem::path& dataDir, const std::string& file);
    static int Import(const std::filesystem::path& dataDir, const std::string& file);
};

}  // namespace landmark
