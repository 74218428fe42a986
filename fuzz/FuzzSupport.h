#pragma once
// Shared by the libFuzzer targets: each target feeds one kind of input from outside the program
// to the code that reads it, the way the game reads it. A target fails only on a crash, a hang
// or a sanitizer report; problems the readers report are the expected outcome.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fern::fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// Where scratch folders go: $TMPDIR when set, else memory (/dev/shm) where there is one. A target
/// that rewrites its input file thousands of times a second on a disk-backed /tmp waits for the
/// disk on every run (ext4 flushes a file that is truncated and written again).
inline std::filesystem::path ScratchParent() {
    std::error_code error;
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

/// One folder per fuzzing process, for readers that take a file or a folder; removed when the
/// process ends normally.
inline const std::filesystem::path& ScratchFolder() {
    // Never destroyed: the exit handler runs after function statics are torn down, and with a
    // destroyed path it removed nothing (every fuzzing process left its folder behind).
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (ScratchParent() / "fernmoor-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return new std::filesystem::path(pattern);
    }();
    return *folder;
}

/// Replaces `path` with exactly these bytes (no sync: the file is thrown away).
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// The input cut at NUL bytes: how a command line reaches main.
inline std::vector<std::string> SplitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == '\0') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() || parts.empty()) parts.push_back(current);
    return parts;
}

} // namespace fern::fuzz
