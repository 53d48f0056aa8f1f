// SPDX-FileCopyrightText: 2026 The Velaro developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded mutation loop for the fuzz harnesses when libFuzzer is not available (a build with
// g++). It runs every file of the seed corpus, then a fixed number of mutants of them; the same
// seed gives the same inputs, so a failure found here is found again on the next run. The input
// that made the process die is written out so that it can be kept as a regression case.
//
//   fuzz_x [--runs N] [--seed S] [--max-len L] [--crash-dir DIR] CORPUS_DIR_OR_FILE...

#include "FuzzTarget.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using Bytes = std::vector<uint8_t>;

// The input being run, for the handlers that save it when the process dies.
const uint8_t* g_current = nullptr;
size_t g_currentSize = 0;
char g_crashPath[4096] = "";

void saveCurrentInput() {
    if (!g_crashPath[0] || !g_current) return;
    const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < g_currentSize) {
        const ssize_t n = ::write(fd, g_current + done, g_currentSize - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
    static const char note[] = "fuzz: the failing input was saved to ";
    (void)!::write(2, note, sizeof note - 1);
    (void)!::write(2, g_crashPath, std::strlen(g_crashPath));
    (void)!::write(2, "\n", 1);
}

void onFatalSignal(int sig) {
    saveCurrentInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// xorshift64*: small, fast and the same everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    size_t below(size_t n) { return n ? size_t(next() % n) : 0; }
    bool oneIn(size_t n) { return below(n) == 0; }

private:
    uint64_t state_;
};

// Values that tend to sit on boundaries: sizes, signs, limits of the integer widths.
const int64_t kInteresting[] = {0,     1,          -1,          16,         32,         64,
                                100,   127,        128,         255,        256,        512,
                                1000,  1024,       4096,        32767,      32768,      65535,
                                65536, 2147483647, -2147483648, 0x7FFFFFFF, 0xFFFFFFFF, -128};

void mutate(Bytes& data, const std::vector<Bytes>& corpus, Random& rnd, size_t maxLen) {
    const int steps = 1 + int(rnd.below(4));
    for (int s = 0; s < steps; ++s) {
        switch (rnd.below(9)) {
            case 0:  // flip one bit
                if (!data.empty()) data[rnd.below(data.size())] ^= uint8_t(1u << rnd.below(8));
                break;
            case 1:  // replace a byte
                if (!data.empty()) data[rnd.below(data.size())] = uint8_t(rnd.next());
                break;
            case 2: {  // insert bytes (often a copy of a neighbour, as text repeats)
                const size_t at = rnd.below(data.size() + 1);
                const size_t n = 1 + rnd.below(rnd.oneIn(8) ? 256 : 4);
                const uint8_t value = rnd.oneIn(2) && at > 0 ? data[at - 1] : uint8_t(rnd.next());
                data.insert(data.begin() + std::ptrdiff_t(at), n, value);
                break;
            }
            case 3: {  // delete a run
                if (data.empty()) break;
                const size_t at = rnd.below(data.size());
                const size_t n = std::min(data.size() - at, 1 + rnd.below(16));
                data.erase(data.begin() + std::ptrdiff_t(at),
                           data.begin() + std::ptrdiff_t(at + n));
                break;
            }
            case 4: {  // an interesting value, little or big endian, 1 to 4 bytes
                if (data.empty()) break;
                const int64_t v = kInteresting[rnd.below(std::size(kInteresting))];
                const size_t width = size_t(1) << rnd.below(3);
                const size_t at = rnd.below(data.size());
                const bool big = rnd.oneIn(2);
                for (size_t i = 0; i < width && at + i < data.size(); ++i) {
                    const size_t shift = 8 * (big ? width - 1 - i : i);
                    data[at + i] = uint8_t(uint64_t(v) >> shift);
                }
                break;
            }
            case 5: {  // an interesting value as decimal text (the formats here are text too)
                const std::string text =
                    std::to_string(kInteresting[rnd.below(std::size(kInteresting))]);
                const size_t at = rnd.below(data.size() + 1);
                data.insert(data.begin() + std::ptrdiff_t(at), text.begin(), text.end());
                break;
            }
            case 6: {  // splice: a piece of another corpus entry
                if (corpus.empty()) break;
                const Bytes& other = corpus[rnd.below(corpus.size())];
                if (other.empty()) break;
                const size_t from = rnd.below(other.size());
                const size_t n = std::min(other.size() - from, 1 + rnd.below(64));
                const size_t at = rnd.below(data.size() + 1);
                if (rnd.oneIn(2) && at < data.size()) {
                    const size_t over = std::min(n, data.size() - at);
                    std::copy_n(other.begin() + std::ptrdiff_t(from), over,
                                data.begin() + std::ptrdiff_t(at));
                } else {
                    data.insert(data.begin() + std::ptrdiff_t(at),
                                other.begin() + std::ptrdiff_t(from),
                                other.begin() + std::ptrdiff_t(from + n));
                }
                break;
            }
            case 7:  // truncate
                if (!data.empty()) data.resize(rnd.below(data.size()));
                break;
            case 8: {  // duplicate a block (repeated lines, repeated frames)
                if (data.empty()) break;
                const size_t from = rnd.below(data.size());
                const size_t n = std::min(data.size() - from, 1 + rnd.below(128));
                const Bytes block(data.begin() + std::ptrdiff_t(from),
                                  data.begin() + std::ptrdiff_t(from + n));
                const size_t at = rnd.below(data.size() + 1);
                data.insert(data.begin() + std::ptrdiff_t(at), block.begin(), block.end());
                break;
            }
        }
    }
    if (data.size() > maxLen) data.resize(maxLen);
}

bool readFile(const std::filesystem::path& path, Bytes* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void runOne(const Bytes& input) {
    g_current = input.data();
    g_currentSize = input.size();
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    long long runs = 1000;
    uint64_t seed = 1;
    size_t maxLen = 64 * 1024;
    std::string crashDir = ".";
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fuzz: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--runs")
            runs = std::stoll(value());
        else if (arg == "--seed")
            seed = std::stoull(value());
        else if (arg == "--max-len")
            maxLen = std::stoull(value());
        else if (arg == "--crash-dir")
            crashDir = value();
        else
            inputs.emplace_back(arg);
    }

    std::vector<Bytes> corpus;
    for (const auto& in : inputs) {
        std::error_code ec;
        if (std::filesystem::is_directory(in, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(in))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // the order must not depend on the disk
            for (const auto& f : files) {
                Bytes b;
                if (readFile(f, &b)) corpus.push_back(std::move(b));
            }
        } else {
            Bytes b;
            if (!readFile(in, &b)) {
                std::fprintf(stderr, "fuzz: cannot read %s\n", in.string().c_str());
                return 2;
            }
            corpus.push_back(std::move(b));
        }
    }
    if (corpus.empty()) corpus.emplace_back();

    const std::string program = std::filesystem::path(argv[0]).filename().string();
    std::snprintf(g_crashPath, sizeof g_crashPath, "%s/crash-%s-seed%llu", crashDir.c_str(),
                  program.c_str(), static_cast<unsigned long long>(seed));
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL
#ifdef SIGBUS
                    ,
                    SIGBUS, SIGTRAP
#endif
         })
        std::signal(sig, onFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(saveCurrentInput);

    int dummyArgc = 1;
    char** dummyArgv = argv;
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&dummyArgc, &dummyArgv);

    // Every seed as it is (the regression cases among them), then the mutants.
    const size_t seedCount = corpus.size();
    for (const Bytes& b : corpus) runOne(b);
    Random rnd(seed);
    Bytes work;
    for (long long r = 0; r < runs; ++r) {
        work = corpus[rnd.below(corpus.size())];
        mutate(work, corpus, rnd, maxLen);
        runOne(work);
        // Now and then a mutant joins the pool, so that changes can pile up.
        if (rnd.oneIn(16) && corpus.size() < 4096) corpus.push_back(work);
    }
    std::printf("fuzz: %zu seed inputs and %lld mutants run without a failure (seed %llu)\n",
                seedCount, runs, static_cast<unsigned long long>(seed));
    return 0;
}
