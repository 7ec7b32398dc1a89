#pragma once
// Files in the game's persistent data directory, by plain file name. A name is accepted only
// when it is a single file name: not empty, not "." or "..", no '/' or '\\', no NUL. Anything
// else (a parent reference, a path, an absolute path) is refused with an error line in the
// log and the operation does nothing, so a name that came from the network cannot reach
// outside the directory. Writes replace the file whole or not at all.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

class DataFiles {
  public:
    virtual ~DataFiles() = default;

    virtual bool Exists(std::string_view name) const = 0;
    // The whole file; nullopt when it is missing, unreadable or the name is refused.
    virtual std::optional<std::vector<uint8_t>> ReadAll(std::string_view name) const = 0;
    // Replaces the file with `bytes`; false (and the old file untouched) on any failure.
    virtual bool WriteAll(std::string_view name, std::span<const uint8_t> bytes) = 0;
    // Moves `from` over `to` in one step (a checked download into its place); false and both
    // untouched on any failure.
    virtual bool Rename(std::string_view from, std::string_view to) = 0;
    // False when the file could not be removed; removing a missing file succeeds.
    virtual bool Remove(std::string_view name) = 0;
    // The file's full path (for players that open a file themselves); "" for a refused name.
    virtual std::string PathOf(std::string_view name) const = 0;

    // True for a plain file name as described above.
    static bool IsPlainFileName(std::string_view name);
    // IsPlainFileName, logging the refusal of a bad name with `operation` ("read", "write").
    static bool CheckFileName(std::string_view name, std::string_view operation);
};

}  // namespace lm
