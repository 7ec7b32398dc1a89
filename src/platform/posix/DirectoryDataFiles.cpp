/*
 * Maps plain file names onto one directory and reports trouble through the return value, mostly
 * with an error line in the log. Each operation first puts its name through CheckFileName, and a
 * refused name ends the call before the disk is touched. Reads use C stdio, writes go to
 * DurableFile, and the rest uses the error_code forms of std::filesystem, which do not throw when
 * the file system refuses.
 */
#include "platform/posix/DirectoryDataFiles.h"

#include <cerrno>
#include <cstring>

#include "platform/DurableFile.h"
#include "platform/Log.h"

namespace lm {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

}  // namespace

bool DirectoryDataFiles::Exists(std::string_view name) const {
    if (!CheckFileName(name, "look for")) return false;
    // A failed query leaves its reason in ec and gives false, the same answer as for a missing
    // file or a directory.
    std::error_code ec;
    return fs::is_regular_file(directory_ / fs::path(name), ec);
}

std::optional<std::vector<uint8_t>> DirectoryDataFiles::ReadAll(std::string_view name) const {
    if (!CheckFileName(name, "read")) return std::nullopt;
    const fs::path path = directory_ / fs::path(name);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // A file that does not exist is an ordinary answer, told by nullopt alone; other causes,
        // such as missing permission, are logged too.
        if (errno != ENOENT)
            Log::Error("Data files: cannot read '" + path.string() + "': " + ErrnoText());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[16 * 1024];
    size_t n = 0;
    // Runs until fread gives 0: a file of 40,000 bytes arrives as 16,384, 16,384 and 7,232.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // End of file and a read error both end the loop, so the error flag decides, and it must be
    // fetched before fclose. An empty file is a success with an empty vector.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        Log::Error("Data files: reading '" + path.string() + "' failed");
        return std::nullopt;
    }
    return bytes;
}

bool DirectoryDataFiles::WriteAll(std::string_view name, std::span<const uint8_t> bytes) {
    if (!CheckFileName(name, "write")) return false;
    const fs::path target = directory_ / fs::path(name);
    std::string problem;
    if (!DurableFile::Write(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                            problem)) {
        Log::Error("Data files: cannot write '" + target.string() + "' (" + problem + ")");
        return false;
    }
    return true;
}

bool DirectoryDataFiles::Rename(std::string_view from, std::string_view to) {
    if (!CheckFileName(from, "rename") || !CheckFileName(to, "rename")) return false;
    std::error_code ec;
    fs::rename(directory_ / fs::path(from), directory_ / fs::path(to), ec);
    if (ec) {
        Log::Error("Data files: cannot rename '" + std::string(from) + "' to '" + std::string(to) +
                   "': " + ec.message());
        return false;
    }
    return true;
}

bool DirectoryDataFiles::Remove(std::string_view name) {
    if (!CheckFileName(name, "remove")) return false;
    std::error_code ec;
    // A missing file does not set ec, so removing it counts as success.
    fs::remove(directory_ / fs::path(name), ec);
    if (ec) {
        Log::Error("Data files: cannot remove '" + (directory_ / fs::path(name)).string() +
                   "': " + ec.message());
        return false;
    }
    return true;
}

std::string DirectoryDataFiles::PathOf(std::string_view name) const {
    if (!CheckFileName(name, "locate")) return {};
    return (directory_ / fs::path(name)).string();
}

}  // namespace lm
