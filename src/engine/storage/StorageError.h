#pragma once
#include "engine/core/GameError.h"

namespace fern::engine {

/// A file or folder operation of the storage layer failed; the message names the path and the
/// system's reason.
class StorageError : public GameError {
public:
    using GameError::GameError;
};

} // namespace fern::engine
