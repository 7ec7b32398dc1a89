#pragma once
// DataFiles on a real directory (std::filesystem). A write goes through DurableFile: a crash or
// a failed download never leaves a partial file under the target's name, and the temporary files
// of writers killed meanwhile are cleaned up at the next write of the same name.
#include <filesystem>

#include "platform/DataFiles.h"

namespace lm {

class DirectoryDataFiles : public DataFiles {
  public:
    explicit DirectoryDataFiles(std::filesystem::path directory)
        : directory_(std::move(directory)) {}

    bool Exists(std::string_view name) const override;
    std::optional<std::vector<uint8_t>> ReadAll(std::string_view name) const override;
    bool WriteAll(std::string_view name, std::span<const uint8_t> bytes) override;
    bool Rename(std::string_view from, std::string_view to) override;
    bool Remove(std::string_view name) override;
    std::string PathOf(std::string_view name) const override;

    const std::filesystem::path& Directory() const { return directory_; }

  private:
    std::filesystem::path directory_;
};

}  // namespace lm
