#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fern {

/// The save document held by the text of a file to import (named `file` in messages): the plain
/// document as export writes it, or the enciphered form the game stores. Throws
/// engine::GameError saying why it is not a save document.
std::string ReadImportedSave(const std::string& fileText, const std::filesystem::path& file);

/// `fernmoor save ...`: the player's save as plain JSON, for backups, restores and inspection.
///
///   export [--data-dir D]          the deciphered save document to `out`; reads only, and
///                                  fails (1) when the store or the save in it cannot be read;
///                                  with nothing stored, a new game's document and a note on `err`
///   import FILE [--data-dir D]     checks FILE is a save document, keeps the current save as a
///                                  backup file beside the store, stores FILE enciphered
///   reset --yes [--data-dir D]     keeps the current save as a backup, stores a new game
///
/// `args` are the words after "save". Each command reports what it did in one line on `out`
/// (export: the document itself); failures go to `err` as one line. Returns 0 on success, 1 when
/// the command could not be carried out, 2 for a malformed command line.
int RunSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace fern
