/*
 * Hands addresses to an external program without waiting for it, and supplies an identifier that
 * stays the same from run to run once stored. OpenUrl spawns the program and keeps its process id
 * in children_; ReapFinished collects ended children at the next OpenUrl and at destruction.
 * DeviceIdentifier answers from memory first, then from its file, and otherwise makes a new id and
 * tries to store it.
 */
#include "platform/posix/SystemUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/Log.h"
#include "platform/posix/DirectoryDataFiles.h"

extern char** environ;

namespace lm {

namespace {

constexpr const char* kDeviceIdFile = "device-id";

// Upper-case digits are refused, so a stored id containing 'A' to 'F' counts as malformed and is
// replaced.
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A random UUID in its text form (8-4-4-4-12 lower-case hex digits), or the 32 hex digits
// that earlier versions stored, which stay this installation's identifier.
bool IsDeviceId(std::string_view text) {
    if (text.size() == 32) {
        for (const char c : text)
            if (!IsHex(c)) return false;
        return true;
    }
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23, and 32 digits
        // with 4 dashes give the 36 characters checked above.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) return false;
    }
    return true;
}

// A version 4 (random) UUID from the system's random device.
std::string NewDeviceId() {
    std::random_device device;
    uint8_t bytes[16];
    // Four draws of 32 bits fill the 16 bytes, the lowest byte of each draw first.
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const unsigned value = device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(value >> (8 * k));
    }
    // The high half of the byte becomes 4 and the low half stays random: 0xa7 turns into 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // the RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (size_t i = 0; i < sizeof bytes; ++i) {
        // Two digits per byte: bytes 4, 6, 8 and 10 start at digits 8, 12, 16 and 20, which gives
        // the dash positions IsDeviceId expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0xf];
    }
    return id;
}

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::filesystem::path dataDirectory, std::string program)
    : dataDirectory_(std::move(dataDirectory)), program_(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() {
    ReapFinished();
}

bool SystemUrlOpener::OpenUrl(std::string_view url) {
    ReapFinished();
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open '" + Log::Printable(url) +
                   "': not an address with a scheme, or it holds spaces or control characters");
        return false;
    }
    // A string_view need not end in a null character, but argv needs one, so the address is
    // copied.
    const std::string argument(url);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(argument.c_str()),
                    nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH for the program and returns the error number itself, which is why
    // rc and not errno goes to strerror.
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("Cannot start '" + program_ + "' to open '" + Log::Printable(argument) +
                   "': " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

// WNOHANG makes waitpid return 0 for a child that is still running, so neither OpenUrl nor the
// destructor ever blocks on one.
void SystemUrlOpener::ReapFinished() {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        const pid_t done = waitpid(children_[i], &status, WNOHANG);
        // ECHILD means there is no such child left to wait for; the entry is dropped without a
        // warning, as its status is unknown.
        if (done == children_[i] || (done < 0 && errno == ECHILD)) {
            if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                Log::Warning("'" + program_ + "' could not open an address (it ended with status " +
                             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
            // The last entry fills the gap, and i stays put so that the moved entry is checked
            // next.
            children_[i] = children_.back();
            children_.pop_back();
        } else {
            ++i;
        }
    }
}

std::string SystemUrlOpener::DeviceIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    DirectoryDataFiles files(dataDirectory_);
    if (const auto bytes = files.ReadAll(kDeviceIdFile)) {
        std::string text(bytes->begin(), bytes->end());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (IsDeviceId(text)) return deviceId_ = text;
        Log::Warning("The device id file is malformed; making a new id");
    }
    deviceId_ = NewDeviceId();
    const std::string line = deviceId_ + "\n";
    if (!files.WriteAll(kDeviceIdFile,
                        std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size())))
        Log::Warning("The device id cannot be stored; it holds for this run only");
    return deviceId_;
}

}  // namespace lm
