/*
 * Write goes through sweep, fill, flush, rename and folder flush; the first step to fail sets the
 * problem text, and up to the rename a failure leads straight to deleting the temporary file.
 * TemporaryPrefix and WriterOf are two halves of one naming scheme: Write composes the name and
 * RemoveLeftovers takes it apart to find the writer's process, so they must change together.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace lm {

namespace fs = std::filesystem;

namespace {

// Reads errno, so call it before another library call can overwrite the value.
std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

// The writer's process id of a temporary file name after its prefix ("<pid>-<n>"); 0 when the
// name is not one of ours.
pid_t WriterOf(std::string_view rest) {
    const size_t dash = rest.find('-');
    // At most nine digits before the dash, so the number fits a 32-bit pid: "412-7" gives 412,
    // while "-7" and "412-" give 0.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == rest.size())
        return 0;
    pid_t pid = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (i == dash) continue;
        if (rest[i] < '0' || rest[i] > '9') return 0;
        if (i < dash) pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

bool FlushFolder(const fs::path& folder, std::string& problem) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = ErrnoText("open the folder");
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok) problem = ErrnoText("fsync the folder");
    ::close(fd);
    return ok;
}

}  // namespace

void DurableFile::RemoveLeftovers(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::vector<fs::path> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // This process's own files stay, as another thread may be writing one now. Only ESRCH
        // counts as gone: kill also fails with EPERM, for a live process of another user.
        const pid_t writer = WriterOf(std::string_view(name).substr(prefix.size()));
        // Signal 0 only asks whether the process exists.
        if (writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH)
            leftovers.push_back(it->path());
    }
    // Removed after the walk, so the folder does not change under the iterator.
    for (const fs::path& file : leftovers) fs::remove(file, ec);
}

bool DurableFile::Write(const fs::path& target, std::string_view bytes, std::string& problem) {
    static std::atomic<unsigned> counter{0};
    RemoveLeftovers(target);
    // The counter separates threads of one process, the pid separates processes. Sharing the
    // target's folder keeps the rename within one file system.
    const fs::path temporary =
        target.parent_path() /
        (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = ErrnoText("create");
        return false;
    }
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            problem = ErrnoText("write");
        } else {
            done += static_cast<size_t>(n);
        }
    }
    // The bytes must reach the disk before the rename, or a power cut could leave the new name on
    // missing data.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        problem = ErrnoText("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = ErrnoText("close");
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temporary, target, ec);
        if (ec) {
            ok = false;
            problem = "rename: " + ec.message();
        }
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return false;
    }
    // The target already holds the new bytes here; false now means that the rename may not survive
    // a power cut.
    return FlushFolder(target.parent_path(), problem);
}

}  // namespace lm
