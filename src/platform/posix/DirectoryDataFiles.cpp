/*
 * Reads and writes whole files by name inside one directory. Each operation first passes its name
 * to CheckFileName and gives up if it is refused. Writing goes through a temporary file and a
 * rename, so a reader finds either the old content or the complete new one.
 */
#include "platform/posix/DirectoryDataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/Log.h"

namespace lm {

namespace fs = std::filesystem;

namespace {

// Has to run before another library call can change errno, so WriteAll builds its problem text
// right at the failure, before it closes or removes anything.
std::string ErrnoText() {
    return std::strerror(errno);
}

}  // namespace

bool DirectoryDataFiles::Exists(std::string_view name) const {
    if (!CheckFileName(name, "look for")) return false;
    std::error_code ec;
    // An error while looking counts as absent, and so does a directory of that name.
    return fs::is_regular_file(directory_ / fs::path(name), ec);
}

std::optional<std::vector<uint8_t>> DirectoryDataFiles::ReadAll(std::string_view name) const {
    if (!CheckFileName(name, "read")) return std::nullopt;
    const fs::path path = directory_ / fs::path(name);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        // A missing file is an ordinary case and is not logged. An empty file differs from it by
        // returning an empty vector.
        if (errno != ENOENT)
            Log::Error("Data files: cannot read '" + path.string() + "': " + ErrnoText());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[16 * 1024];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    // fread returns 0 both at the end and on an error, and only ferror tells them apart; what was
    // read before an error is discarded.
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
    // Together with the process id this keeps writers in several threads or processes from sharing
    // a temporary file, as in ".notifications.json.tmp-4711-0".
    static std::atomic<unsigned> counter{0};
    const fs::path target = directory_ / fs::path(name);
    // Hidden and distinct from every real name, so it never passes for the file itself.
    const fs::path temp = directory_ / ("." + std::string(name) + ".tmp-" +
                                        std::to_string(getpid()) + "-" + std::to_string(counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Data files: cannot create '" + temp.string() + "': " + ErrnoText());
        return false;
    }
    bool ok = true;
    std::string problem;
    size_t done = 0;
    // One write may take only part of the data: if 4096 of 10000 bytes go through, the next call
    // offers the remaining 5904. Empty input skips the loop and leaves an empty file.
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            problem = "write: " + ErrnoText();
        } else {
            done += static_cast<size_t>(n);
        }
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete content.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        problem = "fsync: " + ErrnoText();
    }
    // Closes after a failure too, so the descriptor does not leak, but keeps the first problem for
    // the log.
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = "close: " + ErrnoText();
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, target, ec);
        if (ec) {
            ok = false;
            problem = "rename: " + ec.message();
        }
    }
    if (!ok) {
        // The target still has its former content here; only the temporary file goes.
        fs::remove(temp, ec);
        Log::Error("Data files: cannot write '" + target.string() + "' (" + problem + ")");
    }
    return ok;
}

bool DirectoryDataFiles::Rename(std::string_view from, std::string_view to) {
    if (!CheckFileName(from, "rename") || !CheckFileName(to, "rename")) return false;
    std::error_code ec;
    // An existing file under the new name is replaced.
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
    // Removing a file that does not exist sets no error, so the result is true then as well.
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
