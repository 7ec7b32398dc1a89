// A small stand-in for libFuzzer in the normal builds: runs every file of the given corpus
// directories (or single files) through LLVMFuzzerTestOneInput, then a bounded number of
// inputs mutated from them with a seeded generator, so a run is the same on every machine.
// Should an input crash the process, it is written to fuzz-crash-<target> in the working
// directory first, ready to be replayed: `<target> fuzz-crash-<target>` runs just that file.
//
//   <target> [--runs N] [--seed S] [--max-len BYTES] PATH...
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional hooks of a target and of the sanitizers: present only when linked in.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Input = std::vector<uint8_t>;

// The input being run, kept where a crash handler can reach it without allocating.
std::string g_crashPath;
const Input* g_current = nullptr;

void WriteCurrentInput() {
    if (!g_current || g_crashPath.empty()) return;
    const int fd = ::open(g_crashPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    if (!g_current->empty() &&
        ::write(fd, g_current->data(), g_current->size()) < 0) { /* nothing more to do */
    }
    ::close(fd);
    static const char kNote[] = "fuzz driver: the crashing input was written to ";
    if (::write(2, kNote, sizeof kNote - 1) < 0 ||
        ::write(2, g_crashPath.c_str(), g_crashPath.size()) < 0 || ::write(2, "\n", 1) < 0) {
    }
}

void OnFatalSignal(int signal) {
    WriteCurrentInput();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// splitmix64: small, fast and the same everywhere (the standard distributions are not).
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // In [0, n); n > 0.
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }

  private:
    uint64_t state_;
};

// Bytes that matter to most text formats, tried more often than chance would.
constexpr char kSpecialBytes[] = "{}[]<>\"':,=&;/\\\n\r\t 0123456789-+.eE\x00\x7f\xc3\xff";

void Mutate(Input& data, const std::vector<Input>& corpus, Random& random, size_t maxLen) {
    const size_t steps = 1 + random.Below(4);
    for (size_t step = 0; step < steps; ++step) {
        const size_t pos = data.empty() ? 0 : random.Below(data.size() + 1);
        switch (random.Below(8)) {
            case 0:  // flip a bit
                if (!data.empty())
                    data[random.Below(data.size())] ^= static_cast<uint8_t>(1u << random.Below(8));
                break;
            case 1:  // a random byte
                if (!data.empty())
                    data[random.Below(data.size())] = static_cast<uint8_t>(random.Next());
                break;
            case 2:  // insert a special byte
                data.insert(
                    data.begin() + static_cast<std::ptrdiff_t>(pos),
                    static_cast<uint8_t>(kSpecialBytes[random.Below(sizeof kSpecialBytes - 1)]));
                break;
            case 3:  // erase a run
                if (!data.empty() && pos < data.size()) {
                    const size_t n = 1 + random.Below(std::min<size_t>(16, data.size() - pos));
                    data.erase(data.begin() + static_cast<std::ptrdiff_t>(pos),
                               data.begin() + static_cast<std::ptrdiff_t>(pos + n));
                }
                break;
            case 4:  // repeat a run (deep nesting, long numbers)
                if (!data.empty() && pos < data.size()) {
                    const size_t n = 1 + random.Below(std::min<size_t>(8, data.size() - pos));
                    const Input run(data.begin() + static_cast<std::ptrdiff_t>(pos),
                                    data.begin() + static_cast<std::ptrdiff_t>(pos + n));
                    const size_t times = 1 + random.Below(64);
                    for (size_t t = 0; t < times; ++t)
                        data.insert(data.begin() + static_cast<std::ptrdiff_t>(pos), run.begin(),
                                    run.end());
                }
                break;
            case 5: {  // splice in a piece of another corpus entry
                const Input& other = corpus[random.Below(corpus.size())];
                if (other.empty()) break;
                const size_t from = random.Below(other.size());
                const size_t n = 1 + random.Below(other.size() - from);
                data.insert(data.begin() + static_cast<std::ptrdiff_t>(pos),
                            other.begin() + static_cast<std::ptrdiff_t>(from),
                            other.begin() + static_cast<std::ptrdiff_t>(from + n));
                break;
            }
            case 6:  // cut the tail
                if (pos < data.size()) data.resize(pos);
                break;
            default: {  // a digit run becomes an extreme number
                static const char* const kNumbers[] = {
                    "0",      "-1", "1e999", "-1e999", "2147483648", "18446744073709551616",
                    "1e-320", "NaN"};
                const std::string n = kNumbers[random.Below(std::size(kNumbers))];
                data.insert(data.begin() + static_cast<std::ptrdiff_t>(pos), n.begin(), n.end());
                break;
            }
        }
    }
    if (data.size() > maxLen) data.resize(maxLen);
}

bool ReadFile(const std::filesystem::path& path, Input& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

int Usage(const char* program) {
    std::cerr << "usage: " << program << " [--runs N] [--seed S] [--max-len BYTES] PATH...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    uint64_t runs = 1000;
    uint64_t seed = 1;
    size_t maxLen = 4096;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            runs = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--max-len" && hasValue) {
            maxLen = std::max<size_t>(1, std::strtoull(argv[++i], nullptr, 10));
        } else if (arg.rfind("--", 0) == 0) {
            return Usage(argv[0]);
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty()) return Usage(argv[0]);

    std::vector<Input> corpus;
    for (const auto& path : paths) {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(path, ec))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // the same order everywhere
        } else {
            files.push_back(path);
        }
        for (const auto& file : files) {
            Input data;
            if (!ReadFile(file, data)) {
                std::cerr << "fuzz driver: cannot read " << file << "\n";
                return 1;
            }
            corpus.push_back(std::move(data));
        }
    }
    if (corpus.empty()) {
        std::cerr << "fuzz driver: the corpus is empty\n";
        return 1;
    }

    g_crashPath = "fuzz-crash-" + std::filesystem::path(argv[0]).filename().string();
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(WriteCurrentInput);
    for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(s, OnFatalSignal);

    for (const Input& data : corpus) {
        g_current = &data;
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    Random random(seed);
    Input data;
    for (uint64_t run = 0; run < runs; ++run) {
        data = corpus[random.Below(corpus.size())];
        Mutate(data, corpus, random, maxLen);
        g_current = &data;
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    g_current = nullptr;
    std::cout << "fuzz driver: " << corpus.size() << " corpus inputs and " << runs
              << " mutations (seed " << seed << ") ran cleanly\n";
    return 0;
}
