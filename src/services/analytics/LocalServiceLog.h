#pragma once
// Where the platform services' local forms record what they are asked: one file per service in
// the player's data folder, one JSON object per line, so tools and tests can read it back.
#include <filesystem>
#include <string>
#include <vector>

namespace fern {

class LocalServiceLog {
public:
    /// No folder: nothing is written (tests, the one-level bot); the lines are still kept.
    explicit LocalServiceLog(std::string fileName) : fileName(std::move(fileName)) {}

    /// The folder the file goes to; empty turns writing off.
    void UseFolder(std::filesystem::path folder) { this->folder = std::move(folder); }
    std::filesystem::path Path() const { return folder.empty() ? std::filesystem::path() : folder / fileName; }

    /// Appends {"seq":N,"time":"<stored time text>","what":"<what>",<extraMembers>} (N counts
    /// the lines of every service in this run, so their order can be told apart) to the file (a write
    /// that fails is logged as a warning: a missing record must not stop the game).
    /// `extraMembers` is a JSON object's members without braces, or "".
    void Write(const std::string& what, const std::string& extraMembers = "");
    /// The lines written in this run, oldest first.
    const std::vector<std::string>& Lines() const { return lines; }

    /// `text` as a JSON string literal, quotes included.
    static std::string Quote(const std::string& text);
    /// The "seq" of a line written by Write; -1 when it has none.
    static int SequenceOf(const std::string& line);

private:
    std::string fileName;
    std::filesystem::path folder;
    std::vector<std::string> lines;
    static inline int nextSequence = 0;
};

} // namespace fern
