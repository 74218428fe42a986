#pragma once
#include <filesystem>
#include <iosfwd>

namespace fern {

/// `fernmoor --check-assets`: loads every config asset and reports each problem on its own line
/// as "file: field: reason". Returns the exit code: 0 without problems, 1 with any.
int RunAssetCheck(const std::filesystem::path& assetsRoot, std::ostream& out, std::ostream& err);

} // namespace fern
